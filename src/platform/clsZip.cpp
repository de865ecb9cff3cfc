#include "clsZip.h"

#include "AccessoInstallazione.h"
#include "ErroriZip.h"
#include "FileSostitutivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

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
        zip_source_t* sorgente = zip_source_file(archivio, QFile::encodeName(fi.absoluteFilePath()).constData(), 0, -1);
        if (!sorgente || zip_file_add(archivio, fi.fileName().toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8) < 0) {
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
