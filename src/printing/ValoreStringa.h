#pragma once
// A field value as the printed pages write it: a null gives the empty text, a text comes
// back as it is, a number gets the number-to-text form that keeps a place for the sign
// (a blank before a number that is not negative; "." as decimal point, no leading zero
// before it: 7 gives " 7", -3 "-3", 0.5 " .5", 13.3 " 13.3").
#include <QString>
#include <QVariant>

QString ValoreStringa(const QVariant& valore);
