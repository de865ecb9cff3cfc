#pragma once
// Small text and value helpers of the forms, and the province look-ups.
#include <QString>
#include <QVariant>
#include <cstdint>

// Null: "". Text: unchanged. A number: its plain text with "." as decimal point.
QString NonNull_Str(const QVariant& valore);
// Null: 0. A number (or a text that reads as one): rounded half to even into 32 bits
// (error 6 beyond). Anything else: 0, with a debug box under the DEBUG switch.
std::int32_t NonNull_Num(const QVariant& valore);

// DesProv / SigProv of a province code; "" when there is none.
QString RecuperaDesProv(const QString& codice);
QString RecuperaSigProv(const QString& codice);
