// The INI reader on any file: it must never crash, every value it gives is at most 254
// characters, and a key written into any file is then read back as written.
#include "clsFileINI.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kValore = QStringLiteral("valore scritto");
constexpr qsizetype kLunghezzaMassima = 254;

void verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("QZ41VMK.INI"));
    QFile file(percorso);
    verifica(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(quanti));
    file.close();

    clsFileINI ini;
    ini.setNomeFile(percorso);
    for (const char* sezione : {"Installazione", "BaseDati", "CONNESSIONE", "Help"}) {
        ini.setSezione(QString::fromLatin1(sezione));
        for (const char* chiave : {"Tipo", "Database", "NumDoma", "PWD", "NREG", "FILEHELP"})
            verifica(ini.Leggi(QString::fromLatin1(chiave), QString()).size() <= kLunghezzaMassima);
    }

    ini.setSezione(QStringLiteral("BaseDati"));
    verifica(ini.Scrivi(QStringLiteral("NumDoma"), kValore) != 0);
    verifica(ini.Leggi(QStringLiteral("numdoma"), QString()) == kValore);
    return 0;
}
