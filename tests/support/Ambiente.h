#pragma once
// A temporary program folder for one test: INI, a new database from the schema,
// a temporary home for per-user settings (one per test process: Qt reads its
// location once), scripted dialogs and a test-mode "End".
#include <QString>
#include <QTemporaryDir>

class Ambiente {
public:
    // `ini` is the INI text, one line per "\n" (written with CR LF); empty: a
    // default INI for a StandAlone SERVER installation with the new database.
    explicit Ambiente(const QString& ini = QString(), bool creaDB = true);
    ~Ambiente();

    QString cartella() const;          // ends with "/"
    QString percorso(const QString& nome) const;
    QString percorsoDB() const;

    // Opens CorsiDB in the installation's mode and re-binds the commands.
    void apriDB();
    // Opens CorsiDB again as a Multiutenza installation does, shared with the other
    // workstations (ScritturaAltrui), and re-binds the commands.
    void apriDBCondiviso();
    // Copies the print templates the program ships into the program folder.
    void copiaModelliStampa() const;
    // Runs a statement on CorsiDB (fixture rows).
    void esegui(const QString& sql, const QVariantList& parametri = {});
    // The bytes of a consistent copy of the database open on CorsiDB, as a backup
    // holds it.
    QByteArray copiaBaseDati() const;

    static QString iniPredefinito();
    // Removes every per-user setting of the program (application "QN").
    static void azzeraImpostazioniUtente();

private:
    QTemporaryDir dir_;
};
