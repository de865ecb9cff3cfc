#pragma once
// The accredited seats of an area plan of the current application
// (SchedeTLR_SediAccreditate), shown with their registry data through
// rsQrySchedeTLR_SediAccreditate in ascending seat code. Nothing here traps.
#include "Stato.h"

#include <QString>

class Recordset;

// rsQrySchedeTLR_SediAccreditate on the plan's seats, open, for its grid.
Recordset& ApriSediAccreditate(const QString& piano);

// Whether the plan lists the seat already (the picker's duplicate test).
bool SedeAccreditataInElenco(const QString& piano, const Stato::SedeAccreditata& sede);
void AggiungiSedeAccreditata(const QString& piano, const Stato::SedeAccreditata& sede);
void EliminaSedeAccreditata(const QString& piano, const Stato::SedeAccreditata& sede);
