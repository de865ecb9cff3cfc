#pragma once
// Italian numbers as the program shows and reads them: "." groups thousands,
// "," separates decimals. The transmission file's "." form is separate.
#include <QString>
#include <cstdint>
#include <optional>

namespace NumeriIt {

// VB's Format with a numeric pattern: "#" optional digit, "0" required digit, ","
// thousands grouping, "." decimal point; shown with "." for thousands and "," for
// decimals. Rounds half away from zero, as Format does, on the value's 15 significant
// digits (2.675 gives "2,68"). A value that rounds to zero has no "-". With no "0" before
// the point a zero integer part prints nothing: "#,###" shows 0 as "". Characters other
// than "#", "0", "," and "." have no meaning here. A value that is not finite gives "".
// Patterns used: "##,##0.00", "#,###,##0", "###,##0", "#,###", "0.00", "0" and the like.
QString Formatta(double valore, const QString& modello);

// The same pattern with "." as decimal point and no grouping, for files
// ("###########0.00").
QString FormattaPerFile(double valore, const QString& modello);

// Reads a number typed the Italian way: optional sign, digits with optional "."
// thousands separators, optional "," and decimals. Blanks at both ends are ignored.
// With "." the first group has one to three digits and every later one three ("1.234,5"):
// "1.23", "1234.567" and ".5" are not numbers, nor is an exponent; ",5" and "5," are.
// "" is not a number.
std::optional<double> Leggi(const QString& testo);

// VB's Val: blanks, tabs and line feeds are ignored wherever they are (" 1 2" is 12),
// then the longest prefix that is a number with "." as decimal point and an optional
// exponent ("1e3", "1D3"); 0 when there is none. Beyond the double range it gives an
// infinity, where VB stopped with Overflow.
double Val(const QString& testo);

// VB's CInt/CLng/CCur-style rounding: half to even (banker's rounding).
double ArrotondaBanche(double valore);

// CInt and CLng require the rounded value to fit VB's Integer (-32768..32767) and Long
// (-2147483648..2147483647): VB stopped with Overflow there, so callers that may get a
// larger value check it first with the Sicuro forms, which give no value outside.
std::int64_t CLng(double valore);
int CInt(double valore);
std::optional<std::int64_t> CLngSicuro(double valore);
std::optional<int> CIntSicuro(double valore);

} // namespace NumeriIt
