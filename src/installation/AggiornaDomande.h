#pragma once
// The registry update's last stage: every application keeps its own copy of its
// operator's data and of its legal seat's, and receives the new data of oper.tx1 and
// compo.tx1 (in the program folder) unless it is printed in final form; such an
// application is left as it is and named instead in the update log, one line per record
// that would have changed it:
//   - Proposta N. <NumDoma> dell'Operatore <group>-<number as in the file> non
//     aggiornata perchè bloccata (stampata in definitivo)
//   - Dati relativi alla sede legale della Proposta N. <NumDoma> dell'Operatore
//     <group>-<number> non aggiornati perchè bloccati (proposta sostituita o stampata
//     in definitivo)
// (each on one line), in the order of the files and, within a record, of the application
// numbers; appended to the log in Windows-1252, each line ended by CR LF.
//
// Operator data: name, type and tax code always; the legal representative's, birth and
// chamber-of-commerce columns only where the application's are empty, the economic
// activity only where it is missing. Legal-seat data, for the applications whose seat
// (Componente) is the record's: seat number, type and name always; municipality,
// address, district, foreign state and city where the file's is not empty; postal code,
// telephone and fax only where the application's are empty, the telephone and fax as
// the file's first 10 characters of "prefix/number".
//
// It writes in one transaction (a savepoint of the update's), never ends the program and
// returns false after its box (title "Aggiornamento Base Dati - AggDomandeOper"). Files
// without records change nothing.
#include <QString>

bool AggDomandeOper(const QString& PercorsoLog);
