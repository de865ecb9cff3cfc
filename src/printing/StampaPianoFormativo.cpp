// The plan-sheet page (_06): the firm's plan, its aims, size and regional priorities
// from the application row, and the totals of all the application's courses, each
// computed when its place is reached.
#include "CampiStampa.h"
#include "PassiPagina.h"
#include "TotaliCorsi.h"
#include "TotaliStampa.h"
#include "ValoreStringa.h"

namespace {

bool vero(const QString& colonna)
{
    return CampoDomanda(colonna).toBool();
}

// The size code compared exactly, letter case included.
bool dimensione(const QString& codice)
{
    return CampoDomanda(QStringLiteral("DimAzienda")).toString() == codice;
}

void StampaPianoFormativo(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<DenTLR>"), [] { return TestoCampo(CampoDomanda(QStringLiteral("DenomVKR"))); });
    p.Segna(QStringLiteral("<chk1>"), [] { return vero(QStringLiteral("FINvmk1")); });
    p.Segna(QStringLiteral("<chk2>"), [] { return vero(QStringLiteral("FINvmk2")); });
    p.Segna(QStringLiteral("<chk3>"), [] { return vero(QStringLiteral("FINvmk3")); });
    p.Segna(QStringLiteral("<chkMI>"), [] { return dimensione(QStringLiteral("M")); });
    p.Segna(QStringLiteral("<chkGI>"), [] { return dimensione(QStringLiteral("G")); });
    p.Sostituisci(QStringLiteral("<numAddetti>"), [] { return TestoCampo(CampoDomanda(QStringLiteral("NumAddetti"))); });
    p.Segna(QStringLiteral("<CHKprs1>"), [] { return vero(QStringLiteral("PRSvmk1")); });
    p.Segna(QStringLiteral("<CHKprs2>"), [] { return vero(QStringLiteral("PRSvmk2")); });
    ScriviTotaliCorsi(p, ContaCorsi, TotaleAllievi, TotaleOreAllievo);
    ScriviImporto(p, QStringLiteral("<TotSpese>"), CalcolaCostoDomanda);
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::PianoFormativo, StampaPianoFormativo);

} // namespace
