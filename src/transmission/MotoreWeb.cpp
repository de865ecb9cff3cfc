#include "MotoreWeb.h"

#include "ErroreVB.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

namespace {

const QString NomeProcessoMotore = QStringLiteral("QtWebEngineProcess");

// Where the engine looks for its helper program, in its order: only the path that
// QTWEBENGINEPROCESS_PATH names when it is set, otherwise Qt's folder of helper programs
// and then the program's own folder.
QStringList percorsiProcessoMotore()
{
    const QString indicato = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!indicato.isEmpty())
        return {indicato};
    return {QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(NomeProcessoMotore),
            QDir(QCoreApplication::applicationDirPath()).filePath(NomeProcessoMotore)};
}

} // namespace

void PreparaMotoreWeb()
{
    // Chromium refuses to start its sandbox as root (as the test machines run) and the
    // engine then ends the program; every other account keeps the sandbox.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A program linked with the engine gets the shared context when its application
    // object is made; the program, which loads the engine only with this window, makes
    // it now, before the engine's first page.
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
}

void VerificaMotoreWeb()
{
    const QStringList percorsi = percorsiProcessoMotore();
    if (std::none_of(percorsi.begin(), percorsi.end(), [](const QString& p) { return QFileInfo::exists(p); }))
        throw ErroreStandard(ErrFileNonTrovato, percorsi.join(QStringLiteral(", ")));
}
