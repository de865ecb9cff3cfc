#include "SilenzioMotoreWeb.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>

namespace {

QLoggingCategory::CategoryFilter filtroPrecedente = nullptr;

bool delMotore(const char* categoria)
{
    return qstrcmp(categoria, "default") == 0 || qstrncmp(categoria, "qt.webengine", 12) == 0;
}

// Called at once for every category while it is being installed, before the filter it
// replaces is known: the categories keep then what that filter gave them.
void filtroSilenzioso(QLoggingCategory* categoria)
{
    if (filtroPrecedente)
        filtroPrecedente(categoria);
    if (delMotore(categoria->categoryName())) {
        for (QtMsgType tipo : {QtDebugMsg, QtInfoMsg, QtWarningMsg})
            categoria->setEnabled(tipo, false);
    }
}

} // namespace

SilenzioMotoreWeb::SilenzioMotoreWeb() : attivo_(!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
    if (attivo_)
        filtroPrecedente = QLoggingCategory::installFilter(filtroSilenzioso);
}

// Putting the filter back sets every category as it was.
SilenzioMotoreWeb::~SilenzioMotoreWeb()
{
    if (attivo_)
        QLoggingCategory::installFilter(filtroPrecedente);
}
