#pragma once
// The '#'-record: one line of an exchanged text file, each field enclosed in "#",
// fields separated by exactly one character (written ",", read as any character),
// no escaping (no field can hold "#"), at most 51 fields.
#include "Stato.h"

#include <QString>

// The fields of one record, numbered 0 to 50; the fields a line does not hold are empty.
using RecordCancelletto = decltype(Stato::CampiRecord);

// Replaces Stato::CampiRecord with the fields of `riga`. The line is not trimmed: its
// first character is taken as the opening "#" of field 0 whatever it is; the character
// after each closing "#" is skipped as the separator; a last field without its closing
// "#" holds the rest of the line. A non-empty field beyond the 51st raises error 9,
// leaving the fields split so far in CampiRecord; empty fields beyond it pass.
void SeparaCampi(const QString& riga);
