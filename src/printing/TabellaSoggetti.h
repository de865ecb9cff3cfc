#pragma once
// The table of subjects of the promoting-subjects and association pages: from the
// bookmark, one row for each subject of rsQrySchedePromotoriSostenitori with its code
// (group and number joined) and its name; no empty row after the last. Without any
// subject the bookmark gets `nessuno` alone. The recordset is left as it is.
#include <QString>

class PaginaInStampa;

void ScriviTabellaSoggetti(PaginaInStampa& p, const QString& segnalibro, const QString& nessuno);
