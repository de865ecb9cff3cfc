#pragma once
// The course rows of CorsiProp as the course form stores, numbers, counts and deletes
// them, and the iter hours its validation totals. Every value is a bound parameter;
// a row is named by its key alone, so the last store of a course wins.
#include "ChiaveCorso.h"

#include <QString>
#include <QVariantList>

// Deletes one course; its iter, tools and answer rows go with it (the schema's cascade).
void EliminaCorso(const ChiaveCorso& chiave);

// True when CorsiProp holds more than one course of the current application, seat and
// plan. Reads through rsCorsiProp, left closed and unfiltered; a failure shows the
// standard error box "CountCorsi".
bool CountCorsi();

// The theory, practice and distance-learning hours of a course's iter rows, whatever
// their plan code; an empty hour counts as 0.
struct OreIter {
    double teoria = 0;
    double pratica = 0;
    double fad = 0;
    double totale() const { return teoria + pratica + fad; }
};
OreIter SommeOreIter(std::int32_t numDoma, qint64 sede, const QString& corso);
