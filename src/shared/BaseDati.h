#pragma once
// Opening of the connection `CorsiDB`, its exclusive reopening, the copy of the
// database taken before a registry update and its restore, the handler of the
// connection's notices, and the access of the installation's files.
#include "BloccoBaseDati.h"
#include "ErroreVB.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Opens CorsiDB on PercorsoDB in the installation's mode (share-exclusive for
// "StandAlone", read/write otherwise), gives the database's files the installation's
// access (ImpostaAccessoFileBaseDati) and re-binds every command. Throws ErroreVB.
// From then on the engine's text of a failure described in Italian goes to the log
// BaseDati.log in the program folder.
void ApriDB();

// Reopens CorsiDB share-exclusive and re-binds the commands. On failure returns false
// with the connection closed, after the exclusive-access message when asked.
bool ApriDBEsclusivo(bool mostraMessaggio);

void RicollegaComandiDE();

// From now on the folders and files made in the program folder take the access of the
// installation's type (AccessoInstallazione), as the database's files do: shared with
// the folder's group on a Multiutenza installation. Wherever the program folder is
// shared by its own access or owners, the files read at the program's own names are
// never read through a link (LetturaLimitata). Called once, at start.
void CollegaAccessoInstallazione();

// Closes CorsiDB keeping its lock, in its mode, for as long as the result lives; when
// the connection is closed already, takes the lock in the installation's mode. No other
// workstation can then take the database from this one while it is closed. Throws
// ErroreVB (ErrBaseDatiBloccata) when the lock cannot be had.
BloccoBaseDati ChiudiTenendoBlocco();

// Copies the database to percorso + "_BAK" (replacing an older copy). Returns false
// after a message when the copy fails; the database is left as it was.
bool Crea_DB_Backup(const QString& percorso);
// Where Crea_DB_Backup puts the copy, written first as FileSostitutivo's new file beside
// it. Only a registry update makes it, holding the database exclusively until it has
// deleted the copy or put it back.
QString PercorsoCopiaDB(const QString& percorso);

// The copies of the database that a SERVER workstation's exit writes in turn in the
// program folder: backup.001, backup.002, backup.003.
QStringList NomiCopieDiRiserva();

// Puts percorso + "_BAK" back in place of the database in one rename, holding the
// database share-exclusive from before the connection closes until it has been opened
// again. Only the copy this process's Crea_DB_Backup made, held open since, goes back,
// and only while its name still leads to it: another file at that name (another
// account's swap in a shared folder) is never put in the database's place. A missing
// copy, another workstation connected or a failed rename leave the database untouched
// and return false after a message.
bool Ripristina_DB_Backup(const QString& percorso);
// Removes the copy once the update no longer needs it: only the copy Crea_DB_Backup made
// and still holds, while its name leads to it; anything else at the name stays.
void Elimina_DB_Backup(const QString& percorso);

// The connection's notices. A journal rolled back after a crash is recovery at work:
// it is written to the log BaseDati.log in the program folder and the program goes on.
// Any other notice is shown, one box each, and the program ends.
void CorsiDB_InfoMessage(const QList<ErroreVB>& errori);

// The start-up routine that rereads the settings and reopens the connection, run
// again after a restore; start-up installs its own. Until then a plain ApriDB.
void ImpostaInizializza(std::function<void()> inizializza);
void EseguiInizializza();
