/*
 * Sets up, and takes down, the process-wide state that the program's code reads: Stato, the INI
 * file, the test mode, the scripted dialogs and the database, all pointed at a temporary folder.
 * The constructor prepares the files and paths; opening CorsiDB is left to apriDB or
 * apriDBCondiviso, which come before esegui and copiaBaseDati. As this state is shared by the
 * whole process, two environments must not be alive together.
 */
#include "Ambiente.h"

#include "BaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FileSostitutivo.h"
#include "Programma.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "clsFileINI.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

namespace {

// The per-user settings of a test process live in a home of its own, set before
// anything can read Qt's standard locations (Qt reads them once, and a test may touch a
// setting before its first Ambiente): test processes running side by side never share
// them, and the user's own settings are never touched.
const bool casaDiProva = [] {
    // Static, so the folder lasts until the process ends and not just until this function returns.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    return true;
}();

} // namespace

Ambiente::Ambiente(const QString& ini, bool creaDB)
{
    // On failure QVERIFY2 returns from the constructor, and none of the setup below is done.
    QVERIFY2(dir_.isValid(), "cartella temporanea");

    DE().reset();
    // Comes before the assignments to Stato below, which it would otherwise undo.
    Stato::reset();
    CollegaAccessoInstallazione();
    Stato::CartellaProgramma = cartella();
    ImpostaCartellaINI(cartella());
    FileINI().setNomeFile(cartella() + "QZ41VMK.INI");
    Programma::impostaModoTest(true);
    DialoghiScriptati::attiva();
    DialoghiScriptati::pulisci();

    const QString testo = ini.isEmpty() ? iniPredefinito() : ini;
    ScriviRigheFile(percorso("QZ41VMK.INI"), QString(testo).replace("@CARTELLA@", cartella()).split('\n'));

    Stato::PercorsoDB = percorsoDB();
    Stato::NomeFileDB = QStringLiteral("QZ41VMK.db");
    Stato::TipoInstallazione = QStringLiteral("StandAlone");
    if (creaDB)
        CreaBaseDati(percorsoDB(), SchemaBaseDati());
}

Ambiente::~Ambiente()
{
    // Closed here because dir_ is destroyed after this body, and removes the folder with the
    // database in it.
    CorsiDB().Close();
    ImpostaInizializza(nullptr);
    DialoghiScriptati::pulisci();
}

QString Ambiente::cartella() const
{
    return dir_.path() + "/";
}

QString Ambiente::percorso(const QString& nome) const
{
    return cartella() + nome;
}

QString Ambiente::percorsoDB() const
{
    return percorso(QStringLiteral("QZ41VMK.db"));
}

void Ambiente::apriDB()
{
    ApriDB();
}

void Ambiente::apriDBCondiviso()
{
    CorsiDB().Close();
    // Set between closing and opening, so that ApriDB finds the new type.
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    ApriDB();
}

void Ambiente::copiaModelliStampa() const
{
    const QDir modelli(qEnvironmentVariable("QZ_MODELLI_DIR"));
    const QStringList file = modelli.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Stops a test whose QZ_MODELLI_DIR leads to no templates, instead of copying nothing in
    // silence.
    QVERIFY2(!file.isEmpty(), "modelli di stampa");
    // QFile::copy doesn't overwrite, so a second call in the same folder fails.
    for (const QString& f : file)
        QVERIFY(QFile::copy(modelli.filePath(f), percorso(f)));
}

void Ambiente::esegui(const QString& sql, const QVariantList& parametri)
{
    CorsiDB().Execute(sql, parametri);
}

QByteArray Ambiente::copiaBaseDati() const
{
    const QString copia = percorso(QStringLiteral("copia.tmp"));
    FileSostitutivo nuova(copia);
    CorsiDB().CopiaNelFile(nuova);
    // Confirmed before the file is read back under its final name.
    nuova.conferma();
    const QByteArray dati = leggiFile(copia);
    QFile::remove(copia);
    return dati;
}

void Ambiente::azzeraImpostazioniUtente()
{
    // Must use the same format, scope and name as the settings to be removed. sync() writes the
    // clearing to the file at once.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QN"));
    s.clear();
    s.sync();
}

QString Ambiente::iniPredefinito()
{
    return QStringLiteral("[Installazione]\n"
                          "Tipo=StandAlone\n"
                          "Versione=SERVER\n"
                          "PROVIDER=SQLCipher\n"
                          "[BaseDati]\n"
                          "Database=@CARTELLA@QZ41VMK.db\n"
                          "NFileDB=QZ41VMK.db\n"
                          "NumDoma=0\n"
                          "[Help]\n"
                          "FILEHELP=QZ41VMK.html");
}
