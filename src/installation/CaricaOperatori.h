#pragma once
// The loaders of the operator and seat files that the operator download leaves in the
// program folder, oper.tx1 and compo.tx1: one '#'-record per line, no header. Every
// operator and every seat is also recorded in the registry of promoting and supporting
// subjects (PromotoriSostenitori_Oper / _Compo), where an existing row keeps the columns
// the files do not carry.
//
// Field rules: a text column of width n takes the first n characters of its field and
// then loses the spaces at both ends (so leading spaces count against the width); a
// strict number reads the field the Italian way, and anything else, the empty text
// included, stops the load with error 13; a leading value is the number the field
// begins with (0 when none), never an error. Numbers are rounded into 32 bits (error 6
// beyond).
//
// A blank line is no record and is passed over. Each loader writes its file in one
// transaction, or in a savepoint of the transaction its caller holds (the first-run
// installation loads operators, seats and correspondence together, the registry update
// several files as one whole). On any failure it shows its message with the standard
// text of the error's number, rolls its own writes back and ends the program: it never
// returns from a failure. Run alone it also empties CorsiOper, so that the next start
// installs again; inside the caller's transaction the end of the program rolls back the
// caller's whole.
#include <QString>

// The number part of a telephone or fax field written "prefix/number": what follows the
// last "/", without the blanks at both ends; the whole text without them when there is
// no "/". A "/" beyond the 255th character raises error 6.
QString EstraiDopoBarra(const QString& testo);

// Loads every line of `file` (oper.tx1) into `tabella` (CorsiOper): the 15 columns of the
// record, Corrispondenza 0, the six payment columns empty. The progress labels of the
// start-up form show the file, the table and the records loaded.
void CaricaOperatori(const QString& file, const QString& tabella);

// The same for the seats of `file` (compo.tx1) into `tabella` (CorsiCompo), with Email
// and Riferimento empty. An empty file also empties CorsiOper.
void CaricaComponenti(const QString& file, const QString& tabella);
