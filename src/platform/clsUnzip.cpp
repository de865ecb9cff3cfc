/*
 * Unpacks the plain files of an archive into one existing folder, in two passes. The first copies
 * the wanted entries into temporary files in that folder; the second renames them to their own
 * names. An entry that cannot be copied ends the run during the first pass, before any file has
 * taken its final name. Names passed over go to ignorate_, names put in place to estratti_, and
 * the reason for a failure to errore_.
 */
#include "clsUnzip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr qint64 DimensioneBlocco = 64 * 1024;

bool nomeSenzaCartella(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    // Both separators are refused, so "a/b.txt" and "a\b.txt" fail while "b.txt" passes; control
    // characters are refused too.
    for (const QChar c : nome)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// A regular file by its recorded attributes; archives made elsewhere often record none.
bool voceFileNormale(zip_t* archivio, zip_uint64_t indice)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) != 0)
        return false;
    if (sistema != ZIP_OPSYS_UNIX)
        return true;
    // A Unix archive keeps the file mode in the upper 16 bits: 0x81A40000 gives 0100644, whose
    // type is S_IFREG, while a symbolic link (0120777) is turned down.
    const mode_t tipo = (attributi >> 16) & S_IFMT;
    return tipo == 0 || tipo == S_IFREG;
}

// An unreadable name comes back empty, which nomeSenzaCartella refuses, so the entry is skipped.
QString nomeVoce(zip_t* archivio, zip_uint64_t indice)
{
    const char* nome = zip_get_name(archivio, indice, ZIP_FL_ENC_GUESS);
    return nome ? QString::fromUtf8(nome) : QString();
}

QString testoCodiceZip(int codice)
{
    zip_error_t errore;
    zip_error_init_with_code(&errore, codice);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    const QString testo = QString::fromUtf8(zip_error_strerror(&errore));
    zip_error_fini(&errore);
    return testo;
}

// Copies an entry's content into the file; returns why it failed, or nothing. A
// damaged entry fails here, at its checksum.
QString copiaVoce(zip_t* archivio, zip_uint64_t indice, QFile& destinazione)
{
    zip_file_t* voce = zip_fopen_index(archivio, indice, 0);
    if (!voce)
        return QString::fromUtf8(zip_strerror(archivio));
    QByteArray blocco(DimensioneBlocco, Qt::Uninitialized);
    QString motivo;
    zip_int64_t letti = 0;
    // The reason is tested before reading, so a failed write ends the loop with letti still
    // positive and is not taken for a read error below.
    while (motivo.isEmpty() && (letti = zip_fread(voce, blocco.data(), zip_uint64_t(blocco.size()))) > 0)
        if (destinazione.write(blocco.constData(), letti) != letti)
            motivo = destinazione.errorString();
    if (motivo.isEmpty() && letti < 0)
        motivo = QString::fromUtf8(zip_file_strerror(voce));
    // The entry is closed after a failure too, but the first reason found is the one kept.
    const int chiusura = zip_fclose(voce);
    if (motivo.isEmpty() && chiusura != 0)
        motivo = testoCodiceZip(chiusura);
    // QFile buffers its writes, so a full disk may show only here; the file is also renamed while
    // still open, so its bytes must have gone out by then.
    if (motivo.isEmpty() && !destinazione.flush())
        motivo = destinazione.errorString();
    return motivo;
}

// A taken entry, written whole under a temporary name in the destination folder.
struct FileInAttesa {
    QString nome;
    std::unique_ptr<QTemporaryFile> file;
};

} // namespace

bool clsUnzip::fallito(const QString& descrizione)
{
    errore_ = descrizione;
    return false;
}

bool clsUnzip::UnZip()
{
    estratti_.clear();
    ignorate_.clear();
    errore_.clear();

    const QDir destinazione(PercorsoDiDestinazione);
    // The empty path is tested apart because QDir takes it as the current folder, which exists.
    if (PercorsoDiDestinazione.isEmpty() || !destinazione.exists())
        return fallito(QStringLiteral("La cartella '%1' non esiste.").arg(PercorsoDiDestinazione));
    const QString percorso = QDir(PercorsoDelloZIP).filePath(NomeDelloZIP);

    int codice = 0;
    zip_t* aperto = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!aperto)
        return fallito(QStringLiteral("Impossibile leggere l'archivio '%1': %2").arg(percorso, testoCodiceZip(codice)));
    // Discarding closes the archive without writing to it, on every way out of the method.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archivio(aperto, zip_discard);

    std::vector<FileInAttesa> presi;
    const zip_int64_t voci = zip_get_num_entries(archivio.get(), 0);
    for (zip_uint64_t i = 0; i < zip_uint64_t(voci); ++i) {
        const QString nome = nomeVoce(archivio.get(), i);
        // Of two entries with the same name the first accepted one wins, and the later one is
        // listed as ignored.
        const bool giaPreso = std::any_of(presi.begin(), presi.end(),
                                          [&](const FileInAttesa& p) { return p.nome == nome; });
        if (!nomeSenzaCartella(nome) || !voceFileNormale(archivio.get(), i) || giaPreso
            || (!FileDaEstrarre.isEmpty() && !FileDaEstrarre.contains(nome))) {
            ignorate_ << nome;
            continue;
        }
        // Being in the destination folder keeps the later rename within one folder. On an early
        // return the temporary files remove themselves.
        auto file = std::make_unique<QTemporaryFile>(destinazione.filePath(QStringLiteral(".estrazione-XXXXXX.tmp")));
        if (!file->open())
            return fallito(QStringLiteral("Impossibile scrivere nella cartella '%1'.").arg(PercorsoDiDestinazione));
        const QString motivo = copiaVoce(archivio.get(), i, *file);
        if (!motivo.isEmpty())
            return fallito(QStringLiteral("Impossibile estrarre '%1': %2").arg(nome, motivo));
        presi.push_back({nome, std::move(file)});
    }

    for (FileInAttesa& p : presi) {
        const QString finale = destinazione.filePath(p.nome);
        // The rename replaces a file already standing at the final name. If one fails, the entries
        // renamed before it stay in place and are listed in estratti_.
        if (std::rename(QFile::encodeName(p.file->fileName()).constData(), QFile::encodeName(finale).constData()) != 0)
            return fallito(QStringLiteral("Impossibile scrivere il file '%1'.").arg(finale));
        // The temporary name is gone after the rename, so the object must no longer try to delete
        // it.
        p.file->setAutoRemove(false);
        estratti_ << p.nome;
    }
    return true;
}
