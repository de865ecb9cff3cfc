#pragma once
// The course rows of CorsiProp as the course form stores, numbers, counts and deletes
// them, and the iter hours its validation totals. Every value is a bound parameter;
// a row is named by its key alone, so the last store of a course wins. The writes
// raise DomandaGiaStampata, writing nothing, when the application is printed in final
// form.
#include "ChiaveCorso.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The next course code of the current application, seat and plan (TLRCorrente):
// the highest code plus one, four digits with leading zeros; "0001" for the first.
// The seat's 9999th course is followed by "10000", which no course may take.
// It reads through rsCorsiProp, which it leaves closed and unfiltered. A failure shows
// the standard error box "ProgrCorso": Retry repeats, Cancel ends the program.
QString ProgrCorso();

// A code that a course row may hold: exactly four digits.
bool CodiceCorsoAmmesso(const QString& codice);

// Stores a new course: its code from ProgrCorso and its row (the columns of
// ColonneScritte, the code put in place of Corso) in one BEGIN IMMEDIATE transaction,
// so that two workstations never take the same code. Returns the code; "" when the
// seat already has course 9999, and then nothing is written. Inside a transaction
// already open it joins it, and a failure of the numbering goes to the transaction's
// owner instead of its own error box.
QString InserisciNuovoCorso(QVariantList colonne);

// Inserts a row under the code it carries (a course that another workstation deleted).
void InserisciRigaCorso(const QVariantList& colonne);

// Rewrites the row with the key the columns carry. A row that is no longer there
// raises 0x80040E38.
void AggiornaRigaCorso(const QVariantList& colonne);

// Deletes one course by its key in one statement; its iter, tools and answer rows go
// with it (the schema's cascade). False when there was no such row.
bool EliminaCorso(const ChiaveCorso& chiave);

// True when CorsiProp holds more than one course of the current application, seat and
// plan, those stored meanwhile by other workstations included. A failure shows the
// standard error box "CountCorsi".
bool CountCorsi();

// The items of the course pick-list: each course of the current application, seat and
// plan in code order, as its code, one blank and its name (a null name gives the empty
// text). Reads through rsCorsiProp, left closed and unfiltered.
QStringList VociCorsiDellaSede();

// The theory, practice and distance-learning hours of a course's iter rows, whatever
// their plan code; an empty hour counts as 0.
struct OreIter {
    double teoria = 0;
    double pratica = 0;
    double fad = 0;
    double totale() const { return teoria + pratica + fad; }
};
OreIter SommeOreIter(std::int32_t numDoma, qint64 sede, const QString& corso);
