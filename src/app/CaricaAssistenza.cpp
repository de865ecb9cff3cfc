#include "CaricaAssistenza.h"

#include "Browser.h"
#include "ErroreImprevisto.h"
#include "ErroreVB.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

void CaricaEMostraBrowser()
{
    QLibrary libreria(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libassistenza.so")));
    libreria.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto mostra = reinterpret_cast<void (*)()>(libreria.resolve("MostraBrowser"));
    if (!mostra) {
        MostraErroreImprevisto(ErroreStandard(ErrCaricamentoDLL, libreria.errorString()), TitoloErroreBrowser);
        return;
    }
    mostra();
}
