#pragma once
// The run of the operators' registry update, on a SERVER, once the operator chooser has
// downloaded the registry files of the chosen operators into the program folder:
//   - refused on a CLIENT (the main menu's caption says which the workstation is);
//   - the database is reopened exclusively (its failure ends the program) and stays so;
//   - the decoding tables are reloaded when a flag file asks for it;
//   - with oper.tx1 present: oper.tx1 and compo.tx1 must both be there, sediocc.tx1 and
//     sediutil.tx1 both or neither; a copy of the database is taken (QZ41VMK.db_BAK);
//     the four stages run in one transaction, in order, each only after the one before
//     succeeded: operators, seats, correspondence seats, applications. All four: the
//     transaction is committed, the copy deleted, and a log AggiornaDB.LOG with lines is
//     offered to the user (an empty one is deleted). One failed: the transaction is
//     rolled back, the copy put back, the log deleted;
//   - the four files are then moved to Car/oper.car, compo.car, sediocc.car and
//     sediutil.car after success, to BAD/... after failure.
// Every refusal and failure shows its message and gives false. Errors outside the stages
// (a file that cannot be moved) reach the caller.
#include <QString>

// True only when the stages ran and all succeeded.
bool AggiornaBaseDati();

// The update log in the program folder: AggiornaDB.LOG.
QString FileLogAggiornamento();
