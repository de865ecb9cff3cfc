// creadb FOLDER [SEED_FOLDER]: makes a new installation's database and its key file in
// FOLDER. With SEED_FOLDER it also fills the reference tables that no start-up file
// loads, from "<Table>.txt" files in the decoding tables' '#'-record format; a seed that
// fails to load leaves no database behind.
#include "Connessione.h"
#include "DataEnvironment.h"
#include "TabelleDecodifica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString NomeFileDB = QStringLiteral("QZ41VMK.db");

VoceTabellaDecodifica seme(const QString& tabella, int n, const QStringList& chiavi)
{
    return {tabella, tabella + QStringLiteral(".txt"), n, chiavi};
}

// Every column of each table, its primary key as key columns.
const QList<VoceTabellaDecodifica>& vociSeme()
{
    static const QList<VoceTabellaDecodifica> voci = {
        seme("DB_T_ATECO_2007", 5, {"ID_ATECO"}),
        seme("Finalita", 2, {"CodFin"}),
        seme("T_AreaProfessionale", 2, {"CodAreaProf"}),
        seme("T_SottoAreaProfessionale", 3, {"CodAreaProf", "CodSottAreaProf"}),
        seme("T_AreaSottoarea", 3, {"ID_AREA_PROFESSIONALE", "ID_SOTTOAREA"}),
        seme("ParamTLR", 3, {"SIGPROV"}),
        seme("AreeTerritoriali", 2, {"CodAreaTerr"}),
    };
    return voci;
}

// A seed without one of its files would make a database in which courses cannot be
// entered; it is refused before anything is made.
QStringList fileSemeMancanti(const QDir& cartellaSeme)
{
    QStringList mancanti;
    for (const VoceTabellaDecodifica& voce : vociSeme())
        if (!QFileInfo(cartellaSeme.filePath(voce.file)).isFile())
            mancanti << voce.file;
    return mancanti;
}

void caricaSeme(const QString& percorsoDB, const QDir& cartellaSeme)
{
    try {
        CorsiDB().Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
        CaricaTabelleDecodifica(vociSeme(), cartellaSeme.absolutePath() + u'/');
        CorsiDB().Close();
    } catch (const ErroreVB&) {
        CorsiDB().Close();
        for (const QString& file : {percorsoDB, PercorsoFileChiave(percorsoDB), PercorsoFileBlocco(percorsoDB)})
            QFile::remove(file);
        throw;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList argomenti = app.arguments().mid(1);
    if (argomenti.isEmpty() || argomenti.size() > 2) {
        err << "uso: creadb CARTELLA [CARTELLA_SEME]\n";
        return 2;
    }
    for (const QString& cartella : argomenti) {
        if (!QDir(cartella).exists()) {
            err << "creadb: la cartella " << cartella << " non esiste\n";
            return 1;
        }
    }
    if (argomenti.size() == 2) {
        const QStringList mancanti = fileSemeMancanti(QDir(argomenti.at(1)));
        if (!mancanti.isEmpty()) {
            err << "creadb: mancano nella cartella del seme: " << mancanti.join(", ") << "\n";
            return 1;
        }
    }
    const QString percorso = QDir(argomenti.first()).absoluteFilePath(NomeFileDB);
    try {
        CreaBaseDati(percorso, SchemaBaseDati());
        if (argomenti.size() == 2)
            caricaSeme(percorso, QDir(argomenti.at(1)));
    } catch (const ErroreVB& e) {
        err << "creadb: " << e.Description() << "\n";
        return 1;
    }
    QTextStream(stdout) << percorso << "\n";
    return 0;
}
