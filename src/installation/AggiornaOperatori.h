#pragma once
// The registry update's two stages over the operators' file oper.tx1 (one '#'-record
// per line, the fields of the first-run load): the operators, before the seats, and
// their correspondence seats, after them. Each writes in one transaction (a savepoint of
// the update's), never ends the program and returns false after its box.
#include <QString>

// Every operator of the file into `NomeTabella` (CorsiOper): a new operator gets the 15
// columns of its record; a known one its group, number, name, type and tax code, and
// each of the legal representative's, birth and chamber-of-commerce columns only when
// the file's value is not empty (its economic activity only when the field is not
// empty). Each one is also copied into PromotoriSostenitori_Oper. A file without records
// fails with its box; a new operator without economic activity fails with error 13.
bool AggCorsiOper(const QString& PercorsoFile, const QString& NomeTabella);

// Every operator of the file whose Corrispondenza in `NomeTabella` is 0 or missing gets
// the code of its legal seat (TrovaSedeLegale: 0 when it has none); no other column and
// no other table is written. An operator the table does not hold fails with 3021.
bool AggCorsiOperCorrisp(const QString& PercorsoFile, const QString& NomeTabella);
