/*
 * Writes a one-screen configuration file for Qt's offscreen platform and points QT_QPA_PLATFORM at
 * it, so it takes effect only if it runs before the QApplication is built.
 */
#include "SchermoPiccolo.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const char* const Offscreen = "offscreen";

} // namespace

void UsaSchermoPiccolo()
{
    const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
    // Only an unset variable or the bare word "offscreen" goes on. A value with options of its
    // own, such as "offscreen:configfile=...", differs from it and is kept.
    if (!piattaforma.isEmpty() && piattaforma != Offscreen)
        return;
    // The platform reads its configuration once, as the application object is made.
    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("schermo.json"));
    QFile configurazione(percorso);
    if (!configurazione.open(QIODevice::WriteOnly))
        qFatal("configurazione dello schermo non scritta: %s", qPrintable(percorso));
    configurazione.write(QStringLiteral("{\"screens\": [{\"name\": \"piccolo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                        "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                             .arg(SchermoPiccolo.width())
                             .arg(SchermoPiccolo.height())
                             .toUtf8());
    configurazione.close();
    qputenv("QT_QPA_PLATFORM", QByteArray(Offscreen) + ":configfile=" + QFile::encodeName(percorso));
}
