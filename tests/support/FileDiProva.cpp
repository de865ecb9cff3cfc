/*
 * Makes, spoils, ages and reads back the files that tests work on. The plain helpers go through
 * Qt, with system calls for inodes, modes and times. Archives come in two ways: libzip writes the
 * honest ones, while those with a false size are put together from accoda's little-endian fields
 * and crc32, then written by scriviFile. The writers check with QtTest macros, which on failure
 * return from the helper alone, so the calling test goes on unless it looks at the result itself.
 */
#include "FileDiProva.h"

#include "TestoWin1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// The width written is that of T, so callers name it: a bare 0 would be an int and add four bytes
// where a header field has two.
template <typename T>
void accoda(QByteArray& b, T valore)
{
    const T le = qToLittleEndian(valore);
    b.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// The CRC-32 that zip uses, one bit at a time. 0U - (crc & 1U) is all ones when the lowest bit is
// set and zero otherwise, so the polynomial is applied only in the first case. Empty input gives
// ~0xffffffff = 0.
quint32 crc32(const QByteArray& b)
{
    quint32 crc = 0xffffffffU;
    for (const char c : b) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

} // namespace

QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray byteCasuali(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

void scriviFile(const QString& percorso, const QByteArray& byte)
{
    // Its result is not looked at: if the folder could not be made, the open below fails and
    // reports the path.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(percorso));
    QCOMPARE(f.write(byte), byte.size());
}

ino_t inodeDi(const QString& percorso)
{
    struct stat st{};
    // stat follows a link, so the inode is that of its target.
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

namespace {

// The reading process's own memory: it opens, but reading it from offset 0 (an address
// never mapped) fails.
const QString MemoriaPropria = QStringLiteral("/proc/self/mem");
// Qt has separate flags for owner and user, and either one keeps the owner's read bit on: both
// must be cleared.
constexpr QFileDevice::Permissions PermessiLettura =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

void righeIllegibili()
{
    QTest::addColumn<Illeggibile>("modo");
    QTest::newRow("senza permesso di lettura") << Illeggibile::SenzaPermessi;
    QTest::newRow("lettura fallita") << Illeggibile::LetturaFallita;
}

bool rendiIllegibile(const QString& percorso, Illeggibile modo)
{
    if (modo == Illeggibile::LetturaFallita)
        return QFile::remove(percorso) && QFile::link(MemoriaPropria, percorso);
    const QFileDevice::Permissions permessi = QFile::permissions(percorso);
    if (!QFile::setPermissions(percorso, permessi & ~PermessiLettura))
        return false;
    // The permissions alone do not tell: root opens the file all the same. Only a refused open
    // counts; otherwise the old permissions are put back.
    QFile prova(percorso);
    if (!prova.open(QIODevice::ReadOnly))
        return true;
    QFile::setPermissions(percorso, permessi);
    return false;
}

QByteArray statoIllegibile(const QString& percorso)
{
    const QFileInfo info(percorso);
    // Links come first: the permission calls below would act on the target, not on the link.
    if (info.isSymLink())
        return "->" + QFile::encodeName(info.symLinkTarget());
    const QFileDevice::Permissions permessi = QFile::permissions(percorso);
    // Only the owner's read permission is added for the reading, and the exact earlier permissions
    // are put back, so that looking at the file leaves its mode as it was.
    QFile::setPermissions(percorso, permessi | QFileDevice::ReadOwner);
    const QByteArray byte = leggiFile(percorso);
    QFile::setPermissions(percorso, permessi);
    return byte;
}

bool rendiCondivisa(const QString& cartella, bool condivisa)
{
    return ::chmod(QFile::encodeName(cartella).constData(), condivisa ? 0770 : 0700) == 0;
}

QByteArray righeCrLf(const QStringList& righe)
{
    QByteArray byte;
    // The last line gets its CR LF too; an empty list gives no bytes.
    for (const QString& riga : righe)
        byte += Win1252::codifica(riga) + "\r\n";
    return byte;
}

QStringList contenutoCartella(const QString& cartella)
{
    // QDir leaves out pipes, sockets and broken links unless System is asked for, and names that
    // begin with a dot unless Hidden is.
    QStringList nomi = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nomi.sort();
    return nomi;
}

void rimuovi(const QString& percorso)
{
    // Tried first because it takes away a link to a folder as a link; removeRecursively would go
    // through it and empty the target. On a real folder it fails and the second call does the
    // work.
    if (!QFile::remove(percorso))
        QDir(percorso).removeRecursively();
}

QStringList fileDiPagina(const QString& cartella)
{
    // The whole name must match: Pagina12.tmp does, Pagina.tmp and Pagina1.tmp.bak do not. The
    // order is that of text, so Pagina10.tmp comes before Pagina2.tmp.
    return contenutoCartella(cartella).filter(QRegularExpression(QStringLiteral("^Pagina\\d+\\.tmp$")));
}

void invecchia(const QString& percorso, int secondi)
{
    // The first time is the last access, the second the last change; both are moved. A wait of
    // 7200 seconds is had by setting the clock of the file two hours back.
    const struct timespec tempi[2] = {{::time(nullptr) - secondi, 0}, {::time(nullptr) - secondi, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), tempi, AT_SYMLINK_NOFOLLOW), 0);
}

void creaArchivio(const QString& percorso, const QList<VoceArchivio>& voci)
{
    int codice = 0;
    zip_t* a = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    QVERIFY(a);
    for (const VoceArchivio& v : voci) {
        // With 0 as last argument libzip neither copies nor frees the bytes; it reads them at
        // zip_close, so voci must live until then.
        zip_source_t* s = zip_source_buffer(a, v.contenuto.constData(), zip_uint64_t(v.contenuto.size()), 0);
        const zip_int64_t i = zip_file_add(a, v.nome.constData(), s, 0);
        QVERIFY(i >= 0);
        zip_set_file_compression(a, zip_uint64_t(i), ZIP_CM_STORE, 0);
        // Unix keeps the mode, file type included, in the upper 16 bits: S_IFREG | 0644 is 0x81A4
        // and becomes 0x81A40000. This is how an entry can be a link or another type.
        zip_file_set_external_attributes(a, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(v.modo) << 16);
    }
    // The archive is written here, so errors in writing show up only now.
    QCOMPARE(zip_close(a), 0);
}

// Written byte by byte: no zip library writes headers that lie. The content is one
// stored deflate block, so it decompresses to itself.
void creaArchivioConDimensioneDichiarata(const QString& percorso, const QByteArray& nome, const QByteArray& contenuto,
                                         quint64 dimensioneDichiarata)
{
    // A stored block gives its length in 16 bits, so the content must fit in one.
    QVERIFY(contenuto.size() < 0xffff);
    QByteArray dati;
    // One byte for "last block, stored", then the length and its complement. Five bytes of content
    // give 5 and 0xfffa, and dati is 10 bytes long.
    accoda<quint8>(dati, 1);
    accoda<quint16>(dati, quint16(contenuto.size()));
    accoda<quint16>(dati, quint16(~contenuto.size()));
    dati += contenuto;
    const quint32 crc = crc32(contenuto);
    // 0xffffffff itself already means "see the zip64 field", so that size needs the long form too.
    const bool zip64 = dimensioneDichiarata >= 0xffffffffULL;
    QByteArray extra;
    if (zip64) {
        // Field number 1, then 16 bytes of data: the declared size first and the true compressed
        // size second, the order the format requires.
        accoda<quint16>(extra, 1);
        accoda<quint16>(extra, 16);
        accoda<quint64>(extra, dimensioneDichiarata);
        accoda<quint64>(extra, quint64(dati.size()));
    }
    const quint32 compressa = zip64 ? 0xffffffffU : quint32(dati.size());
    const quint32 dichiarata = zip64 ? 0xffffffffU : quint32(dimensioneDichiarata);
    const quint16 versione = zip64 ? 45 : 20;
    // The 26 bytes that the local and the central header have in common. Written from one place,
    // they tell the same false size in both, so a reader finds no disagreement between them.
    const auto comune = [&](QByteArray& b) {
        accoda<quint16>(b, versione);
        accoda<quint16>(b, 0);     // flags
        accoda<quint16>(b, 8);     // deflate
        accoda<quint16>(b, 0);     // time
        accoda<quint16>(b, 0x21);  // date: 1 January 1980
        accoda<quint32>(b, crc);
        accoda<quint32>(b, compressa);
        accoda<quint32>(b, dichiarata);
        accoda<quint16>(b, quint16(nome.size()));
        accoda<quint16>(b, quint16(extra.size()));
    };
    QByteArray archivio;
    accoda<quint32>(archivio, 0x04034b50);
    comune(archivio);
    archivio += nome + extra + dati;

    QByteArray centrale;
    accoda<quint32>(centrale, 0x02014b50);
    // The upper byte 3 says the entry was made on Unix, so that the attributes below are read as a
    // Unix mode; version 20 gives 0x0314.
    accoda<quint16>(centrale, quint16(3 << 8 | versione));
    comune(centrale);
    accoda<quint16>(centrale, 0);  // comment
    accoda<quint16>(centrale, 0);  // disk
    accoda<quint16>(centrale, 0);  // internal attributes
    accoda<quint32>(centrale, quint32(S_IFREG | 0644) << 16);
    accoda<quint32>(centrale, 0);  // offset of the local header
    centrale += nome + extra;

    // The closing record, by which readers find the rest: one entry on this disk and in all, the
    // size of the central directory, and its offset. The directory starts where archivio ends: a
    // one-letter name with five bytes of content and no zip64 gives 30 + 1 + 10 = 41.
    QByteArray fine;
    accoda<quint32>(fine, 0x06054b50);
    accoda<quint16>(fine, 0);
    accoda<quint16>(fine, 0);
    accoda<quint16>(fine, 1);
    accoda<quint16>(fine, 1);
    accoda<quint32>(fine, quint32(centrale.size()));
    accoda<quint32>(fine, quint32(archivio.size()));
    accoda<quint16>(fine, 0);
    scriviFile(percorso, archivio + centrale + fine);
}

QStringList vociArchivio(const QString& percorso)
{
    zip_t* a = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, nullptr);
    if (!a)
        return {QStringLiteral("<illeggibile>")};
    QStringList nomi;
    for (zip_int64_t i = 0; i < zip_get_num_entries(a, 0); ++i)
        nomi << QString::fromUtf8(zip_get_name(a, zip_uint64_t(i), 0));
    // Closes without writing anything, as the archive was only read; the names were copied into
    // QString before this frees them.
    zip_discard(a);
    return nomi;
}
