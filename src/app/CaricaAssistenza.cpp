#include "CaricaAssistenza.h"

#include "Browser.h"
#include "ErroreImprevisto.h"
#include "ErroreVB.h"
#include "SilenzioMotoreWeb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// A library that is not there is named by its path: QLibrary would go on to try other
// names for it, and report the last one, a file the user never had.
QString motivo(const QLibrary& libreria)
{
    return QFileInfo::exists(libreria.fileName()) ? libreria.errorString() : libreria.fileName();
}

} // namespace

void CaricaEMostraBrowser()
{
    const SilenzioMotoreWeb silenzio;
    QLibrary libreria(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libassistenza.so")));
    libreria.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto mostra = reinterpret_cast<void (*)()>(libreria.resolve("MostraBrowser"));
    if (!mostra) {
        MostraErroreImprevisto(ErroreStandard(ErrCaricamentoDLL, motivo(libreria)), TitoloErroreBrowser);
        return;
    }
    mostra();
}
