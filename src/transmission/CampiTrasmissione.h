#pragma once
// The forms in which the values of an application go into the fields of its
// transmission file, and the '#'-record that holds them. The region's systems read the
// file, so each form is fixed. Each raises ErroreVB where the value cannot take it:
// 94 for a null, 13 for a text that is not a number, 6 beyond an integer's width, 5 for
// a text that would break the record.
#include <QString>
#include <QStringList>
#include <QVariant>

struct TestoTrasmesso;

// A stored text as a field (TestoNelRecord): refused (error 5, naming the column) when it
// holds "#", CR or LF, which the record cannot carry; any other control character (tab,
// VT, FF, RS, ..., DEL, the C1 controls) is written as one blank, since many readers end
// a record at some of them.
QString TestoDelCampo(const QString& testo, const QString& colonna);

// The column's value as the database holds it: Null gives "", a text as TestoDelCampo
// writes it, a number is written as NonNull_Str writes it.
QString ComeMemorizzato(const QVariant& valore, const QString& colonna);

// A text of the lists of the texts sent (TestiTrasmessi), its value as the database holds
// it: as ComeMemorizzato writes it, but a text no window lets the user edit is written
// on one line, each "#" as one blank too (SuUnaRigaSenzaCancelletto), and never refused.
QString TestoTrasmessoNelCampo(const QVariant& valore, const TestoTrasmesso& testo);

// The value as a 16-bit or 32-bit whole number in decimal digits: a number is rounded
// half to even, a text is read as an Italian number.
QString Intero16(const QVariant& valore);
QString Intero32(const QVariant& valore);

// The value as a double: a number as it is, a text read as an Italian number.
double Numero(const QVariant& valore);

// Two decimals, "." as decimal point, no grouping, at least one integer digit, halves
// away from zero: 3325 is "3325.00", -2.5 is "-2.50".
QString Importo(double valore);

// "S" when the column holds True (any non-zero number), otherwise "N", Null included.
QString BoolSN(const QVariant& valore);

// Year, month and day joined, a one-character day or month with a "0" in front; ""
// when the result is not exactly eight characters long.
QString DataAAAAMMGG(const QString& giorno, const QString& mese, const QString& anno);

// The '#'-record of the fields: "#" + the fields joined by "#,#" + "#".
QString ComponiRecord(const QStringList& campi);
