#pragma once
// The entries of the look-up lists of the course form and of the area plan's
// classification: the code, two blanks, the description. What a record keeps of an
// entry: its code before the two blanks, or its first characters as a numeric code.
#include <QString>
#include <QVariant>
#include <optional>

// A null code or description counts as the empty text.
QString Voce(const QVariant& codice, const QVariant& descrizione);

// The text before the first two blanks, without outer blanks; "" for "".
QString CodiceVoce(const QString& voce);

// The first `caratteri` characters without trailing blanks.
QString InizioVoce(const QString& voce, int caratteri);

// The number that the digits at the start of the text form, blanks skipped, up to the
// first other character; none when the text begins with no digit.
std::optional<qint64> NumeroIniziale(const QString& testo);

// The numeric code kept of an entry: the leading number of its first `caratteri`
// characters, trimmed; null for an entry without one (the empty entry).
QVariant CodiceNumerico(const QString& voce, int caratteri);
