#pragma once
// Figures of the current application (NumDomaCorrente) over its courses, all of them
// or those of one training plan, and small questions on the application and its
// temporary grouping. Each reads the database at the moment it is called and traps
// nothing: a null in a column a total reads raises ErroreVB 94.
// Counts and integer sums are 64-bit; an integer sum rounds its running value half
// to even after every course, so fractional rows written by other means add up as
// they always did. The cost sums are never rounded.
#include <QString>
#include <QtGlobal>
#include <cstdint>

// Number of courses.
qint64 ContaCorsi();
qint64 ContaCorsiTLR(const QString& piano);
qint64 ContaCorsiBis();

// Sum of the trainees (NumAll).
qint64 TotaleAllievi();
qint64 TotaleAllieviTLR(const QString& piano);
qint64 TotaleAllieviBis();

// Sum of duration (DurataAnnOre) times trainees.
qint64 TotaleOreAllievo();
qint64 TotaleOreAllievoTLR(const QString& piano);
qint64 TotaleOreAllievoBis();

// Sum of the estimate: parameter A times hours times trainees, plus the travel amount.
double CalcolaCostoDomanda();
double CalcolaCostoTLR(const QString& piano);
double CalcolaCostoDomandaBis();

// Sum of parameter A times hours times trainees, without travel.
double CalcolaCostoParametrico();
double CalcolaCostoParametricoTLR(const QString& piano);

// Sum of the travel amounts (Spesa1_10euro).
double TotaleSpesa110();
double TotaleSpesa110TLR(const QString& piano);

// Sum of the stored course totals (CostoTotale).
double TotaleCostoCorsi();

// Axis, measure and action of the application's courses joined by "." (a missing
// part counts as empty); "" without courses.
QString PrimaAzioneDomanda();

// The application's ATS flag. Raises 3021 when the application has no row.
bool DomandaConATS();

// Tests on the members of the application's grouping (CorsiOperAtt): exactly one lead
// member; at least one member besides the lead; any member at all.
bool ContaCapofila();
bool ContaNonCapofila();
bool ContaComponentiATS();
// True when every member of the given application has a kind of delivery
// (TipoErogazione neither empty nor null).
bool ContaSenzaErogazione(std::int32_t numDoma);
