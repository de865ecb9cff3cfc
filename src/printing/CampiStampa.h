#pragma once
// The rows the pages read: the application row (the current row of rsQryDomande, which
// the print opens on the application before its pages) and the course being printed (the
// current row of rsQryCorsi). A column the row lacks raises 3265; no current row, 3021.
// A text that no window lets the user edit comes on one line (SuUnaRiga), as the
// transmission file sends it.
#include <QString>
#include <QVariant>

class PaginaInStampa;

QVariant CampoDomanda(const QString& colonna);
QVariant CampoCorso(const QString& colonna);

// "<Corso>": the course's code, bold.
void ScriviCodiceCorso(PaginaInStampa& p);
