// The promoting-subjects page (_04), which no print type runs: the application's
// promoting subject with its contact data, and the table of its supporting subjects, in
// group and operator order. It reads rsQrySchedePromotoriSostenitori, which it expects
// open; an application without a promoting subject gets empty values.
#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "Stato.h"
#include "TabellaSoggetti.h"
#include "ValoreStringa.h"

#include <vector>

namespace {

Recordset& soggetti()
{
    return DE().rs(QStringLiteral("QrySchedePromotoriSostenitori"));
}

// A value of the promoting subject; nothing when there is none.
std::function<QString()> delPromotore(const std::function<QString()>& valore)
{
    return [valore] { return soggetti().Eof() ? QString() : valore(); };
}

std::function<QString()> valoreStringa(const QString& colonna)
{
    return delPromotore([colonna] { return ValoreStringa(soggetti().Value(colonna)); });
}

struct Riempimento {
    QString segnaposto;
    std::function<QString()> valore;
    bool grassetto = false;
};

void StampaSoggettiPromotori(PaginaInStampa& p)
{
    p.Esegui([] {
        soggetti().setFilter(QStringLiteral("NumDoma = ? AND Promotore = 1"), {Stato::NumDomaCorrente});
    });
    const std::vector<Riempimento> promotore{
        {QStringLiteral("<SP_CodAnag>"), delPromotore([] {
             return TestoCampo(soggetti().Value(QStringLiteral("SogGrupOpe")))
                 + TestoCampo(soggetti().Value(QStringLiteral("SogOperatore")));
         }),
         true},
        {QStringLiteral("<SP_TipoOP>"), valoreStringa(QStringLiteral("TipoOper")), true},
        {QStringLiteral("<SP_Denominazione>"), valoreStringa(QStringLiteral("SogDenominazione")), true},
        {QStringLiteral("<SP_CodFisc>"), valoreStringa(QStringLiteral("CodFisc"))},
        {QStringLiteral("<SP_Corrispondenza>"), valoreStringa(QStringLiteral("Corrispondenza"))},
        {QStringLiteral("<SP_Email>"), valoreStringa(QStringLiteral("Email"))},
        {QStringLiteral("<Tel>"), valoreStringa(QStringLiteral("Tel"))},
        {QStringLiteral("<Fax>"), valoreStringa(QStringLiteral("Fax"))},
        {QStringLiteral("<pec>"), valoreStringa(QStringLiteral("PEC"))},
        {QStringLiteral("<SP_Riferimento>"), valoreStringa(QStringLiteral("Riferimento"))},
    };
    for (const Riempimento& r : promotore)
        p.Sostituisci(r.segnaposto, r.valore, r.grassetto ? Arial10Grassetto : Arial10);
    p.Esegui([] {
        soggetti().setFilter(QStringLiteral("NumDoma = ? AND Promotore = 0"), {Stato::NumDomaCorrente});
        soggetti().setSort(QStringLiteral("SogGrupOpe, SogOperatore"));
    });
    ScriviTabellaSoggetti(p, QStringLiteral("TB_Sez112"), QStringLiteral("NESSUN SOGGETTO SOSTENITORE"));
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::SoggettiPromotori, StampaSoggettiPromotori);

} // namespace
