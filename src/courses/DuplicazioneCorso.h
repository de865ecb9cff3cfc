#pragma once
// The copy of a course: a new course of the same seat under the seat's next code, with
// the columns and answers the form shows and copies of the source course's iter and
// tools rows, made through the copy buffers CorsiIter_App and CorsiStrum_App. All of it
// is one transaction: it is stored whole, or nothing is (the buffers included).
#include "RisposteCorso.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The next Progre among the buffer rows of `tabella` (CorsiIter_App or CorsiStrum_App)
// of course `corso` of the current application and seat, whatever their plan code: the
// highest plus one, 1 for the first.
qint64 ProssimoProgre(const QString& tabella, const QString& corso);

// Stores the copy of course `sorgente` of the current application and seat: the row
// (`colonne`, ColonneScritte's values, whose code it sets), the answers of the province
// `prov`, then the iter and tools rows of the source, whatever their plan code, in their
// order: first into the buffers under the new code (emptied of it before and after),
// then from there to the course. Returns the new code; "" when the seat already has
// course 9999, and then nothing is written. Throws ErroreVB after undoing everything,
// DomandaGiaStampata, writing nothing, when the application is printed in final form.
QString DuplicaCorso(const QVariantList& colonne, const QString& sorgente, const QString& prov,
                     const QList<Risposta>& risposte);
