#pragma once
// The load of a subjects download: the promoting and supporting subjects of
// Operatori.txt (one '#'-record per line: group, number, name, type, tax code) into
// PromotoriSostenitori_Oper, then their seats of Componenti.txt into
// PromotoriSostenitori_Compo (AggCorsiCompo). A failing record ends the load of its file
// and keeps the records stored before it; a file stored whole is moved to
// Car/Operatori.txt or Car/Componenti.txt, one that failed stays in the program folder
// (and failing subjects leave the seats unloaded).
#include <QString>
#include <QStringList>

// Loads both files and says how it went ("Aggiornamento 'Soggetti Proponenti /
// Sostenitori' effettuato con successo." or the advice to try again); a failed move has
// its own box.
void CaricaAziende();

// A keyed load of `file` into `tabella`: each record rewrites the row of its key, or
// becomes a new row, with GrupOpe, Operatore, Denominazione, TipoOper and CodFisc from
// its fields 0 to 4, stored as written. `chiavi` pairs with the fields from 0 on and ends
// at its first empty entry: each names a key column followed by "=", and by "'" when the
// key is a text ("GrupOpe='", "Operatore="); a number key that is no number fails with
// error 13. The main menu's LblCont shows the records stored while it runs. One
// transaction (a savepoint of the caller's), committed with the records before a failing
// one. False when the file is missing (nothing is shown) or after the box of a failure,
// which names the record; under the command line "DEBUG" a failing record is tried again
// after its box, three attempts in all.
bool CaricaTabellaChiavi(const QString& file, const QString& tabella, const QStringList& chiavi);
