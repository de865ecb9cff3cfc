// The totals sheet (_06_1), which no print type runs: the totals of the whole application,
// and those of the plan at the current row of rsSchedeTLR, read again for each value.
#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "TotaliCorsi.h"
#include "TotaliStampa.h"
#include "ValoreStringa.h"

namespace {

QString piano()
{
    return TestoCampo(DE().rs(QStringLiteral("SchedeTLR")).Value(QStringLiteral("TLR")));
}

void StampaTotaliDomanda(PaginaInStampa& p)
{
    ScriviTotaliCorsi(p, ContaCorsi, TotaleAllievi, TotaleOreAllievo);
    ScriviImporto(p, QStringLiteral("<TotSpeseFF>"), CalcolaCostoParametrico);
    ScriviImporto(p, QStringLiteral("<TotSpeseFAD>"), TotaleSpesa110);
    ScriviImporto(p, QStringLiteral("<TotSpese>"), CalcolaCostoDomanda);
}

void StampaTotaliPiano(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<Piano>"), piano);
    ScriviTotaliCorsi(
        p, [] { return ContaCorsiTLR(piano()); }, [] { return TotaleAllieviTLR(piano()); },
        [] { return TotaleOreAllievoTLR(piano()); });
    ScriviImporto(p, QStringLiteral("<TotSpese>"), [] { return CalcolaCostoTLR(piano()); });
}

const bool registrate = RegistraCorpoPagina(PaginaStampa::TotaliDomanda, StampaTotaliDomanda)
    && RegistraCorpoPagina(PaginaStampa::TotaliPiano, StampaTotaliPiano);

} // namespace
