/*
 * Turns error numbers into Italian phrases through two switches, one for errno values and one for
 * libzip codes. The overload that takes a zip_error_t joins the two: the libzip phrase first, then
 * the system's reason when there is one. Numbers without a phrase of their own still give a text
 * that shows the number, so a failure can be traced.
 */
#include "ErroriZip.h"

#include <cerrno>

QString DescrizioneErroreSistema(int errore)
{
    switch (errore) {
    // An exhausted user quota reads like a full disk, even though the disk itself may still have
    // room.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("spazio su disco esaurito");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case ENOENT:
        return QStringLiteral("file o cartella inesistente");
    case EROFS:
        return QStringLiteral("disco in sola lettura");
    case EFBIG:
        return QStringLiteral("file troppo grande");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case EISDIR:
        return QStringLiteral("il percorso indica una cartella");
    default:
        return QStringLiteral("errore di sistema %1").arg(errore);
    }
}

namespace {

QString testoCodice(int codiceZip)
{
    // ZIP_ER_OK has no case and would read as an error with "codice 0", so a text is to be asked
    // for only after a failure.
    switch (codiceZip) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("il file non è un archivio zip");
    case ZIP_ER_NOENT:
        return QStringLiteral("archivio non trovato");
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("impossibile aprire il file");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("errore di lettura dell'archivio");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        return QStringLiteral("errore di scrittura dell'archivio");
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("l'archivio è danneggiato: i dati non corrispondono al controllo di integrità");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("l'archivio è danneggiato o incompleto");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("gli archivi divisi in più parti non sono gestiti");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("metodo di compressione non gestito");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("gli archivi protetti da password non sono gestiti");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memoria insufficiente");
    case ZIP_ER_EXISTS:
        return QStringLiteral("il file esiste già");
    case ZIP_ER_RDONLY:
        return QStringLiteral("l'archivio è in sola lettura");
    default:
        return QStringLiteral("errore dell'archivio zip (codice %1)").arg(codiceZip);
    }
}

} // namespace

// A bare code carries no system error number, so no reason can be added here.
QString DescrizioneErroreZip(int codiceZip)
{
    return testoCodice(codiceZip);
}

QString DescrizioneErroreZip(const zip_error_t* errore)
{
    const QString testo = testoCodice(zip_error_code_zip(errore));
    const int sistema = zip_error_code_system(errore);
    // The second number is an errno only for the type ZIP_ET_SYS; for a zlib error it is zlib's
    // own code and would give a wrong reason. A failed write on a full disk gives "errore di
    // scrittura dell'archivio: spazio su disco esaurito".
    if (sistema == 0 || zip_error_system_type(errore) != ZIP_ET_SYS)
        return testo;
    return testo + ": " + DescrizioneErroreSistema(sistema);
}
