#include "FileDiProva.h"

#include "TestoWin1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <zip.h>

QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scriviFile(const QString& percorso, const QByteArray& byte)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(percorso));
    QCOMPARE(f.write(byte), byte.size());
}

QByteArray righeCrLf(const QStringList& righe)
{
    QByteArray byte;
    for (const QString& riga : righe)
        byte += Win1252::codifica(riga) + "\r\n";
    return byte;
}

QStringList contenutoCartella(const QString& cartella)
{
    QStringList nomi = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nomi.sort();
    return nomi;
}

void creaArchivio(const QString& percorso, const QList<VoceArchivio>& voci)
{
    int codice = 0;
    zip_t* a = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    QVERIFY(a);
    for (const VoceArchivio& v : voci) {
        zip_source_t* s = zip_source_buffer(a, v.contenuto.constData(), zip_uint64_t(v.contenuto.size()), 0);
        const zip_int64_t i = zip_file_add(a, v.nome.constData(), s, 0);
        QVERIFY(i >= 0);
        zip_set_file_compression(a, zip_uint64_t(i), ZIP_CM_STORE, 0);
        zip_file_set_external_attributes(a, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(v.modo) << 16);
    }
    QCOMPARE(zip_close(a), 0);
}

QStringList vociArchivio(const QString& percorso)
{
    zip_t* a = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, nullptr);
    if (!a)
        return {QStringLiteral("<illeggibile>")};
    QStringList nomi;
    for (zip_int64_t i = 0; i < zip_get_num_entries(a, 0); ++i)
        nomi << QString::fromUtf8(zip_get_name(a, zip_uint64_t(i), 0));
    zip_discard(a);
    return nomi;
}
