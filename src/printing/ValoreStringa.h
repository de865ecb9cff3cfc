#pragma once
// Field values as the printed pages write them.
#include <QString>
#include <QVariant>

// A null gives the empty text, a text comes back as it is, a number gets the
// number-to-text form that keeps a place for the sign (a blank before a number that is
// not negative; "." as decimal point, no leading zero before it: 7 gives " 7", -3 "-3",
// 0.5 " .5", 13.3 " 13.3").
QString ValoreStringa(const QVariant& valore);

// The plain text of a value: a null gives the empty text, a text comes back as it is, a
// number has no blank before it and "," as decimal point (7 gives "7", 1.5 "1,5").
QString TestoCampo(const QVariant& valore);

// A number with a pattern of NumeriIt::Formatta; a null gives the empty text.
QString FormatoCampo(const QVariant& valore, const QString& modello);
