#pragma once
// The loaders of the operator and seat files that the operator download leaves in the
// program folder, oper.tx1 and compo.tx1: one '#'-record per line, no header. Every
// operator and every seat is also recorded in the registry of promoting and supporting
// subjects (PromotoriSostenitori_Oper / _Compo), where an existing row keeps the columns
// the files do not carry.
//
// The fields follow the registry rules of RegoleAnagrafiche.h.
//
// A blank line is no record and is passed over. Each loader writes its file in one
// transaction, or in a savepoint of the transaction its caller holds (the first-run
// installation loads operators, seats and correspondence together). On any failure it
// shows its message with the standard text of the error's number, rolls its own writes
// back and ends the program: it never returns from a failure. Run alone it also empties CorsiOper, so that the next start
// installs again; inside the caller's transaction the end of the program rolls back the
// caller's whole.
#include <QString>

// Loads every line of `file` (oper.tx1) into `tabella` (CorsiOper): the 15 columns of the
// record, Corrispondenza 0, the six payment columns empty. The progress labels of the
// start-up form show the file, the table and the records loaded.
void CaricaOperatori(const QString& file, const QString& tabella);

// The same for the seats of `file` (compo.tx1) into `tabella` (CorsiCompo), with Email
// and Riferimento empty. An empty file also empties CorsiOper.
void CaricaComponenti(const QString& file, const QString& tabella);
