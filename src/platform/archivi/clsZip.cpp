#include "clsZip.h"

#include "CartellaAperta.h"
#include "ErroriZip.h"
#include "FileSostitutivo.h"
#include "LetturaLimitata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype BloccoScrittura = 64 * 1024;

struct LiberaSorgente {
    void operator()(zip_source_t* sorgente) const { zip_source_free(sorgente); }
};
using Sorgente = std::unique_ptr<zip_source_t, LiberaSorgente>;

// The file's bytes from its own descriptor, opened as the program opens every file it
// finds at a name (without waiting, a regular file only, not through a link where the
// installation refuses links) or taken from the one the caller holds, and read up to
// the size it had then: a name swapped while the archive is made cannot bring another
// file, a pipe or an endless file into it. Null when the file cannot be opened
// so; the descriptor is taken over. `modi` is narrowed to the file's modes.
zip_source_t* sorgenteDa(zip_t* archivio, int fd, mode_t& modi)
{
    struct stat st{};
    const bool regolare = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    FILE* flusso = regolare ? ::fdopen(fd, "rb") : nullptr;
    modi &= st.st_mode;
    if (!flusso) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    zip_source_t* sorgente = zip_source_filep(archivio, flusso, 0, zip_int64_t(st.st_size));
    if (!sorgente)
        std::fclose(flusso);
    return sorgente;
}

// The finished archive, from the memory it was made in, into the new file.
bool scriviArchivio(zip_source_t* memoria, FileSostitutivo& file)
{
    if (zip_source_open(memoria) < 0)
        return false;
    QByteArray blocco(BloccoScrittura, Qt::Uninitialized);
    zip_int64_t letti = 0;
    bool scritto = true;
    while (scritto && (letti = zip_source_read(memoria, blocco.data(), zip_uint64_t(blocco.size()))) > 0)
        scritto = file.scrivi(blocco.first(qsizetype(letti)));
    zip_source_close(memoria);
    return scritto && letti == 0;
}

} // namespace

bool clsZip::fallito(const QString& descrizione)
{
    errore_ = descrizione;
    return false;
}

// The file open as `fd` stored as `nome`; on failure the archive is discarded.
bool clsZip::aggiungi(zip_t* archivio, const QString& nome, int fd, const QString& file, mode_t& modi)
{
    zip_source_t* sorgente = sorgenteDa(archivio, fd, modi);
    if (!sorgente) {
        zip_discard(archivio);
        return fallito(QStringLiteral("Impossibile leggere il file '%1'.").arg(file));
    }
    if (zip_file_add(archivio, nome.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8) < 0) {
        const QString testo = DescrizioneErroreZip(zip_get_error(archivio));
        zip_source_free(sorgente);
        zip_discard(archivio);
        return fallito(QStringLiteral("Impossibile archiviare il file '%1': %2").arg(file, testo));
    }
    return true;
}

bool clsZip::Zip()
{
    errore_.clear();
    if (NomeDelloZIP.isEmpty() || NomeDelloZIP.contains(u'/'))
        return fallito(QStringLiteral("Nome dell'archivio non valido: '%1'.").arg(NomeDelloZIP));
    if (ElencoDeiFile.isEmpty() && FileTenuti.isEmpty())
        return fallito(QStringLiteral("Nessun file da archiviare."));
    const QDir cartella(PercorsoDiDestinazione);
    if (!cartella.exists())
        return fallito(QStringLiteral("La cartella '%1' non esiste.").arg(PercorsoDiDestinazione));
    const QString destinazione = cartella.absoluteFilePath(NomeDelloZIP);

    // The new file beside the archive; dropped on the way out unless put in place.
    FileSostitutivo nuovo(destinazione);
    if (!nuovo.apri())
        return fallito(QStringLiteral("Impossibile scrivere nella cartella '%1'.").arg(PercorsoDiDestinazione));

    // The archive is made in memory, which no other account can reach, and only then
    // written at its name.
    zip_error_t errore;
    zip_error_init(&errore);
    const Sorgente memoria(zip_source_buffer_create(nullptr, 0, 0, &errore));
    zip_t* archivio = memoria ? zip_open_from_source(memoria.get(), ZIP_TRUNCATE, &errore) : nullptr;
    if (!archivio) {
        const QString testo = DescrizioneErroreZip(&errore);
        zip_error_fini(&errore);
        return fallito(QStringLiteral("Impossibile creare l'archivio '%1': %2").arg(destinazione, testo));
    }
    // Kept past zip_close, which hands the finished archive to it.
    zip_source_keep(memoria.get());

    // An archive is a copy of its files: never readable by more than any of them.
    mode_t modi = 0777;
    QSet<QString> nomi;
    const auto stessoNome = [&](const QString& nome) {
        zip_discard(archivio);
        return fallito(QStringLiteral("Due file con lo stesso nome: '%1'.").arg(nome));
    };
    for (const FileTenuto& tenuto : FileTenuti) {
        const QString nome = QFile::decodeName(tenuto.nome);
        if (nomi.contains(nome))
            return stessoNome(nome);
        nomi.insert(nome);
        if (!aggiungi(archivio, nome, DallInizio(tenuto.fd), nome, modi))
            return false;
    }
    for (const QString& file : ElencoDeiFile) {
        const QFileInfo fi(file);
        if (!fi.isFile()) {
            zip_discard(archivio);
            return fallito(QStringLiteral("Impossibile trovare il file '%1'.").arg(file));
        }
        if (nomi.contains(fi.fileName()))
            return stessoNome(fi.fileName());
        nomi.insert(fi.fileName());
        if (!aggiungi(archivio, fi.fileName(), LetturaLimitata::ApriRegolare(fi.absoluteFilePath(), O_RDONLY), file, modi))
            return false;
    }

    // The files are read and compressed here.
    if (zip_close(archivio) != 0) {
        const QString testo = DescrizioneErroreZip(zip_get_error(archivio));
        zip_discard(archivio);
        return fallito(QStringLiteral("Impossibile scrivere l'archivio '%1': %2").arg(destinazione, testo));
    }
    nuovo.nonOltre(modi);
    if (!scriviArchivio(memoria.get(), nuovo) || !nuovo.conferma())
        return fallito(QStringLiteral("Impossibile scrivere l'archivio '%1'.").arg(destinazione));
    return true;
}
