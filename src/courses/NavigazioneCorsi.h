#pragma once
// Where the course shown stands among the seat's courses, found by probing the
// course cursor's neighbours, for the navigation buttons.
class Recordset;

enum class StatoNavigazione { Disabilitata, PrimoCorso, UltimoCorso, CorsoIntermedio };

// For a cursor of two or more rows standing on a row: one row back, then two forward,
// as far as BOF or EOF tell the position. The cursor ends on the row it stood on.
StatoNavigazione PosizioneCorso(Recordset& rs);
