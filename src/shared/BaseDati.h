#pragma once
// Opening of the connection `CorsiDB`, its exclusive reopening, the copy of the
// database taken before a registry update and its restore.
#include "ErroreVB.h"

#include <QList>
#include <QString>
#include <functional>

// Opens CorsiDB on PercorsoDB in the installation's mode (share-exclusive for
// "StandAlone", read/write otherwise) and re-binds every command. Throws ErroreVB.
void ApriDB();

// Reopens CorsiDB share-exclusive and re-binds the commands. On failure returns false
// with the connection closed, after the exclusive-access message when asked.
bool ApriDBEsclusivo(bool mostraMessaggio);

void RicollegaComandiDE();

// Copies the database to percorso + "_BAK" (replacing an older copy). Returns false
// after a message when the copy fails; the database is left as it was.
bool Crea_DB_Backup(const QString& percorso);

// Puts percorso + "_BAK" back in place of the database in one rename. A missing copy
// leaves the database untouched and returns false.
bool Ripristina_DB_Backup(const QString& percorso);

// The connection's informational messages: one box per error, then the program ends.
[[noreturn]] void CorsiDB_InfoMessage(const QList<ErroreVB>& errori);

// The start-up routine that rereads the settings and reopens the connection, run
// again after a restore; start-up installs its own. Until then a plain ApriDB.
void ImpostaInizializza(std::function<void()> inizializza);
void EseguiInizializza();
