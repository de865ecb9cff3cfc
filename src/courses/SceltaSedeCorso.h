#pragma once
// The seats of the current application's operator as the seat picker lists them, and
// the seat a confirmed item hands to the course form. Nothing here traps errors.
#include <QString>
#include <QStringList>
#include <QVariant>

// The items of the operator's seats (GrupOpeDomanda, OperatoreDomanda) in the order
// group, operator, seat code, read through rsQryCompo, left closed and unfiltered.
QStringList VociSediOperatore();

// The item of the operator's first seat, the one with the lowest code, read through
// rsCorsiCompo, left closed and unfiltered; the empty text when the operator has none.
QString VoceSedePredefinita();

// Iter, tools and answer rows take TLRSelezionato, their course TLRCorrente, and the
// rows are tied to their course by all four key columns: the two must be the same plan.
// Error 5 when they are not.
void ControllaPianoCorsi();
