#pragma once
// A date typed in three boxes, day, month and year, as the checks of the program test it:
// digits only, day and month of one or two digits, a year of one to four digits (a year
// 0 to 29 stands for 2000 to 2029, 30 to 99 for 1930 to 1999), and a day that exists.
#include <QString>

namespace Calendario {

bool DataValida(const QString& giorno, const QString& mese, const QString& anno);

} // namespace Calendario
