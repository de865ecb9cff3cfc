#pragma once
// Small text and value helpers of the forms, and the province look-ups.
// Apart from the look-ups they trap nothing: an invalid argument raises ErroreVB 5,
// an overflow 6, an index out of range 9 and a null where text is needed 94.
//
// "The text of a value" below is the value as the Italian locale writes it: a text
// unchanged, a number with "," as decimal point; a null raises 94.
#include <QString>
#include <QVariant>
#include <cstdint>

// (width - length) spaces with the text: after them for side "dx" (right-aligned),
// before them for "sx" (left-aligned); "" for any other side (compared exactly).
// A text longer than the width raises 5.
QString AllineaStringa(const QString& testo, int larghezza, const QString& lato);

// "." when the text is longer than the width (the shown name is cut), else " ".
QString SegnoTroncamento(const QString& testo, int larghezza);

// The text of the value with blanks (RiempiSpazi) or "0" (RiempiZeri) put in front up
// to the width. A text already as long as the width, or longer, comes back unchanged.
QString RiempiSpazi(const QVariant& valore, int larghezza);
QString RiempiZeri(const QVariant& valore, int larghezza);

// The text with every "'" written twice, for SQL literals.
QString RaddoppiaApici(const QVariant& valore);
QString RaddoppiaApiciStr(const QString& testo);

// (width - length of the text without its outer blanks) spaces, then the text as it
// is. A trimmed text longer than the width raises 5.
QString AllineaSpazi(const QString& testo, int larghezza);

// What follows the first "-" and the character after it, without outer blanks:
// "A - B" gives "B". Without a "-" the first character is dropped. "" for "".
// A "-" as last character raises 5.
QString DescrizioneDopoTrattino(const QVariant& valore);

// Piece `indice` (from 0) of the text split at every separator, without outer
// blanks; "" for an empty text. An index outside the pieces raises 9.
QString EstraiElemento(const QString& testo, const QVariant& separatore, int indice);

// Null: "". Text: unchanged. A number: its plain text with "." as decimal point.
QString NonNull_Str(const QVariant& valore);
// Null: 0. A number (or a text that reads as an Italian number): rounded half to even
// into 32 bits (error 6 beyond). Anything else: 0, with a box under the DEBUG switch.
std::int32_t NonNull_Num(const QVariant& valore);

// DesProv / SigProv of a province code; "" when there is none. Errors are shown in a
// box and give the result reached so far.
QString RecuperaDesProv(const QString& codice);
QString RecuperaSigProv(const QString& codice);
