#pragma once
// Every operator must have a legal seat: its CorsiCompo row with TipoCompo "SL".
// Neither routine traps database errors.
#include <QString>
#include <cstdint>

// The Componente of the operator's legal seat as text (the lowest-numbered when there
// are several), or "0" when it has none. In the context "Installazione" (exactly) a
// missing seat is fatal: a message, the loaded operators are removed (DELETE FROM
// CorsiOper, after abandoning any pending transaction so that the removal holds),
// and the program ends, so the next start installs again.
// Leaves the shared seat recordset closed and unfiltered.
QString TrovaSedeLegale(const QString& gruppo, std::int32_t operatore, const QString& contesto);

// Makes each operator's legal seat its correspondence seat, in CorsiOper and in its
// PromotoriSostenitori_Oper row, all in one transaction. An operator without a
// registry row raises 3021 and changes nothing.
void AggiornaCorrispondenza(const QString& contesto);
