#pragma once
// Where the course shown stands among the seat's courses, found by probing the course
// cursor's neighbours, for the navigation buttons; the moves between courses; and the
// scan that finds a course again in the list.
#include "ChiaveCorso.h"

#include <optional>

class Recordset;

enum class StatoNavigazione { Disabilitata, PrimoCorso, UltimoCorso, CorsoIntermedio };

// For a cursor of two or more rows standing on a row: one row back, then two forward,
// as far as BOF or EOF tell the position. The cursor ends on the row it stood on.
StatoNavigazione PosizioneCorso(Recordset& rs);

enum class ModoSpostamento { Primo, Precedente, Successivo, Ultimo };

// Moves a cursor of two or more rows standing on a row: to the first or the last row,
// or one row back or forward by a double step, whose BOF or EOF tells that the row
// reached is the first or the last. The answer is the navigation state of the row
// reached.
StatoNavigazione SpostaCursore(Recordset& rs, ModoSpostamento modo);

// The key of the cursor's current row (application, plan, seat, code).
ChiaveCorso ChiaveRiga(const Recordset& rs);

// From the first row, steps forward to the row of the course (application, seat and
// code; the list holds one plan); true when found, false at the end of the rows.
bool TrovaCorso(Recordset& rs, const ChiaveCorso& corso);

// The course to show once `corso`, the current row, is deleted: the next row, or the
// previous one when it is the last; none when it is the only one. The cursor ends on
// the course found.
std::optional<ChiaveCorso> CorsoVicino(Recordset& rs, const ChiaveCorso& corso);
