#include "clsZip.h"

#include "AccessoInstallazione.h"
#include "ErroriZip.h"
#include "FileSostitutivo.h"
#include "LetturaLimitata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's bytes from its own descriptor, opened as the program opens every file it
// finds at a name (without waiting, a regular file only, not through a link where the
// installation refuses links) and read up to the size it had then: a name swapped while
// the archive is made cannot bring another file, a pipe or an endless file into it.
// Null when the file cannot be opened so.
zip_source_t* sorgenteDa(zip_t* archivio, const QString& file)
{
    const int fd = LetturaLimitata::ApriRegolare(file, O_RDONLY);
    struct stat st{};
    FILE* flusso = fd >= 0 && ::fstat(fd, &st) == 0 ? ::fdopen(fd, "rb") : nullptr;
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

} // namespace

bool clsZip::fallito(const QString& descrizione)
{
    errore_ = descrizione;
    return false;
}

bool clsZip::Zip()
{
    errore_.clear();
    if (NomeDelloZIP.isEmpty() || NomeDelloZIP.contains(u'/'))
        return fallito(QStringLiteral("Nome dell'archivio non valido: '%1'.").arg(NomeDelloZIP));
    if (ElencoDeiFile.isEmpty())
        return fallito(QStringLiteral("Nessun file da archiviare."));
    const QDir cartella(PercorsoDiDestinazione);
    if (!cartella.exists())
        return fallito(QStringLiteral("La cartella '%1' non esiste.").arg(PercorsoDiDestinazione));
    const QString destinazione = cartella.absoluteFilePath(NomeDelloZIP);

    // Reserves a unique, short name beside the archive; removed on the way out unless
    // renamed.
    QTemporaryFile temporaneo(cartella.filePath(QStringLiteral(".archivio-XXXXXX.tmp")));
    if (!temporaneo.open())
        return fallito(QStringLiteral("Impossibile scrivere nella cartella '%1'.").arg(PercorsoDiDestinazione));
    temporaneo.close();
    const QByteArray percorsoTemporaneo = QFile::encodeName(temporaneo.fileName());

    int codice = 0;
    zip_t* archivio = zip_open(percorsoTemporaneo.constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!archivio) {
        return fallito(QStringLiteral("Impossibile creare l'archivio '%1': %2")
                           .arg(destinazione, DescrizioneErroreZip(codice)));
    }

    QSet<QString> nomi;
    for (const QString& file : ElencoDeiFile) {
        const QFileInfo fi(file);
        if (!fi.isFile()) {
            zip_discard(archivio);
            return fallito(QStringLiteral("Impossibile trovare il file '%1'.").arg(file));
        }
        if (nomi.contains(fi.fileName())) {
            zip_discard(archivio);
            return fallito(QStringLiteral("Due file con lo stesso nome: '%1'.").arg(fi.fileName()));
        }
        nomi.insert(fi.fileName());
        zip_source_t* sorgente = sorgenteDa(archivio, fi.absoluteFilePath());
        if (!sorgente) {
            zip_discard(archivio);
            return fallito(QStringLiteral("Impossibile leggere il file '%1'.").arg(file));
        }
        if (zip_file_add(archivio, fi.fileName().toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8) < 0) {
            const QString testo = DescrizioneErroreZip(zip_get_error(archivio));
            zip_source_free(sorgente);
            zip_discard(archivio);
            return fallito(QStringLiteral("Impossibile archiviare il file '%1': %2").arg(file, testo));
        }
    }

    // The files are read and compressed here.
    if (zip_close(archivio) != 0) {
        const QString testo = DescrizioneErroreZip(zip_get_error(archivio));
        zip_discard(archivio);
        return fallito(QStringLiteral("Impossibile scrivere l'archivio '%1': %2").arg(destinazione, testo));
    }
    AccessoInstallazione::Applica(temporaneo.fileName());
    if (!RinominaSopra(temporaneo.fileName(), destinazione))
        return fallito(QStringLiteral("Impossibile scrivere l'archivio '%1'.").arg(destinazione));
    return true;
}
