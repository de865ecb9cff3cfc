// creadb FOLDER: makes a new installation's database and its key file in FOLDER.
#include "Connessione.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {
const QString NomeFileDB = QStringLiteral("QZ41VMK.db");
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList argomenti = app.arguments().mid(1);
    if (argomenti.size() != 1) {
        err << "uso: creadb CARTELLA\n";
        return 2;
    }
    const QDir cartella(argomenti.first());
    if (!cartella.exists()) {
        err << "creadb: la cartella " << cartella.path() << " non esiste\n";
        return 1;
    }
    const QString percorso = cartella.absoluteFilePath(NomeFileDB);
    try {
        CreaBaseDati(percorso, SchemaBaseDati());
    } catch (const ErroreVB& e) {
        err << "creadb: " << e.Description() << "\n";
        return 1;
    }
    QTextStream(stdout) << percorso << "\n";
    return 0;
}
