/*
 * Types the subjects into the table two cells at a time, code then name, each read from the
 * recordset inside the step handed to the page. The walk begins at the recordset's current row, so
 * rows before it are not typed.
 */
#include "TabellaSoggetti.h"

#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"

namespace {

Recordset& soggetti()
{
    return DE().rs(QStringLiteral("QrySchedePromotoriSostenitori"));
}

} // namespace

void ScriviTabellaSoggetti(PaginaInStampa& p, const QString& segnalibro, const QString& nessuno)
{
    p.VaiASegnalibro(segnalibro);
    qint64 righe = 0;
    p.Esegui([&] { righe = soggetti().RecordCount(); });
    if (righe <= 0) {
        p.Scrivi([&] { return nessuno; });
        return;
    }
    while (!p.AllaFine(soggetti())) {
        p.Scrivi([] {
            return TestoCampo(soggetti().Value(QStringLiteral("SogGrupOpe")))
                + TestoCampo(soggetti().Value(QStringLiteral("SogOperatore")));
        });
        p.CelleDestra(1);
        p.Scrivi([] { return ValoreStringa(soggetti().Value(QStringLiteral("SogDenominazione"))); });
        p.Esegui([] { soggetti().MoveNext(); });
        // Asked again after the move, so the step right is made only when another subject follows.
        if (!p.AllaFine(soggetti()))
            p.CelleDestra(1);
    }
}
