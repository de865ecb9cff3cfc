/*
 * Each call sets the default locale, while a static flag keeps loaded translations from being
 * installed twice; after a failure the next call tries again.
 */
#include "LinguaItaliana.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// qtbase holds the texts of the widgets, dialogs and standard buttons.
const QString CatalogoQt = QStringLiteral("qtbase");

} // namespace

bool ImpostaLinguaItaliana()
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    static bool caricate = false;
    if (caricate)
        return true;
    auto* traduzioni = new QTranslator(QCoreApplication::instance());
    caricate = traduzioni->load(italiano, CatalogoQt, QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))
               && QCoreApplication::installTranslator(traduzioni);
    // Its parent would otherwise keep one useless translator for each failed call.
    if (!caricate)
        delete traduzioni;
    return caricate;
}
