#pragma once
// The list of the seat picker of section 1.4: the current application's operator's
// seats whose municipality lies in the application's province, by code, one line each
// in fixed columns. Seats abroad, or whose municipality is not in the table, are not
// listed.
#include <QString>
#include <QStringList>

struct ElencoSedi {
    QStringList righe;
    int scelta = -1;  // the line of the seat asked for, -1 when it is not listed
};

// Each line: the code left-aligned in 5 characters, " - ", the first 20 characters of
// the name followed by "." when the name is longer and by a blank otherwise, " - ",
// the type, " - ", the address.
ElencoSedi LeggiElencoSedi(const QString& sedeScelta);
// The seat code of a line: its first six characters without blanks ("" for none).
QString CodiceSede(const QString& riga);
