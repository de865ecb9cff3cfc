#pragma once
// The row of a new application: its number and the operator's identity, the operator
// block copied from the operator's registry row (CorsiOper) and the legal seat from
// its first "SL" seat (CorsiCompo). The registration creates it; section 1.1 writes it
// again for an application that another workstation deleted.
#include <QString>
#include <cstdint>

// Inserts the row with the given number, progressive and province. An operator that
// is not in the registry inserts nothing and raises 3021; a number or progressive
// already taken raises the database's error. Joins a transaction already open.
void InserisciRigaDomanda(std::int32_t numero, const QString& gruppo, qint64 operatore, const QString& provincia,
                          qint64 progressivo);

// The registration's new application, whole or not at all: its progressive is the
// highest of the operator's applications with that province + 1, read in the same
// (immediate) transaction as the insert, so no other workstation can take it meanwhile.
// False, with nothing written, when an application with that number is already there
// (the number is the server's, so the server is at fault, not the database).
[[nodiscard]] bool CreaNuovaDomanda(std::int32_t numero, const QString& gruppo, qint64 operatore, const QString& provincia);
