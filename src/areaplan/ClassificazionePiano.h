#pragma once
// The classification an area plan carries: the first axis, measure and action that the
// decoding tables allow for the province code "001", each as a combo entry (the code,
// two blanks, the description). The measure follows the axis entry given and the action
// both; an empty entry restricts nothing. No allowed row raises 3021. Through the data
// environment's ad-hoc command; nothing here traps.
#include <QString>

QString PrimoAsse();
QString PrimaMisura(const QString& voceAsse);
QString PrimaAzione(const QString& voceAsse, const QString& voceMisura);
