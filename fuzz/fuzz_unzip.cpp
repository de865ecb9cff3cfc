// The zip reader on any archive: it must never crash, it writes only plain files named
// without a folder, only into the destination folder, and an archive it refuses leaves
// that folder as it was. The destination is a subfolder of a temporary root, so that a
// write beside it is seen too.
#include "clsUnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kArchivio = QStringLiteral("archivio.zip");
const QString kDestinazione = QStringLiteral("destinazione");
constexpr QDir::Filters kTutto = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

void verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

struct Cartelle {
    QTemporaryDir radice;
    QString destinazione = radice.path() + u'/' + kDestinazione;
    Cartelle() { verifica(radice.isValid() && QDir().mkpath(destinazione)); }
};

// Only the archive and the destination beside each other, and in the destination
// exactly the plain files extracted, which it removes for the next input.
void verificaEPulisci(const Cartelle& c, const clsUnzip& unzip, bool riuscito)
{
    verifica(QDir(c.radice.path()).entryList(kTutto) == QStringList({kArchivio, kDestinazione}));
    QDir destinazione(c.destinazione);
    QStringList trovati = destinazione.entryList(kTutto);
    QStringList estratti = unzip.FileEstratti();
    trovati.sort();
    estratti.sort();
    estratti.removeDuplicates();
    verifica(riuscito ? trovati == estratti : trovati.isEmpty());
    for (const QString& nome : trovati) {
        const QFileInfo info(destinazione.filePath(nome));
        verifica(info.isFile() && !info.isSymLink() && !nome.contains(u'/') && !nome.contains(u'\\'));
        verifica(destinazione.remove(nome));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    static Cartelle cartelle;
    QFile archivio(cartelle.radice.filePath(kArchivio));
    verifica(archivio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivio.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(quanti));
    archivio.close();

    clsUnzip unzip;
    unzip.NomeDelloZIP = kArchivio;
    unzip.PercorsoDelloZIP = cartelle.radice.path();
    unzip.PercorsoDiDestinazione = cartelle.destinazione;
    const bool riuscito = unzip.UnZip();
    verificaEPulisci(cartelle, unzip, riuscito);
    return 0;
}
