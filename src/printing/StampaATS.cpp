// The association page (_ATS), which no print type runs: the members of the
// application's temporary association, the lead member first, then by group and
// operator, one row each with an empty row after the last; and the application's
// promoting subjects.
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "PassiPagina.h"
#include "RecordsetStampa.h"
#include "Stato.h"
#include "TabellaSoggetti.h"
#include "ValoreStringa.h"

namespace {

const QString Membri = QStringLiteral("QryATSAtt");

Recordset& membri()
{
    return DE().rs(Membri);
}

QString membro(const QString& colonna)
{
    return TestoCampo(membri().Value(colonna));
}

// "N" (no training) prints nothing, "F" (training) "X", any other type as stored.
QString erogazione()
{
    const QString tipo = membro(QStringLiteral("TipoErogazione"));
    if (tipo == QLatin1String("N"))
        return QString();
    return tipo == QLatin1String("F") ? QStringLiteral("X") : tipo;
}

// The seat with its sign place; nothing for seat 0. A seat that is not a number is a
// type mismatch.
QString sede()
{
    const QVariant componente = membri().Value(QStringLiteral("Componente"));
    bool numero = false;
    const double valore = componente.toDouble(&numero);
    if (!numero)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return valore == 0 ? QString() : ValoreStringa(componente);
}

void scriviMembri(PaginaInStampa& p)
{
    p.Esegui([] {
        Riaperto(Membri, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente},
                 QStringLiteral("Capofila DESC, GrupOpe, Operatore"));
    });
    p.VaiASegnalibro(QStringLiteral("SezATS"));
    while (!p.AllaFine(membri())) {
        p.Carattere(QStringLiteral("Arial"));
        p.Scrivi([] { return membro(QStringLiteral("GrupOpe")) + QStringLiteral(" - ") + membro(QStringLiteral("Operatore")); });
        p.CelleDestra(1);
        p.Scrivi([] { return membro(QStringLiteral("OperDenominazione")); });
        p.CelleDestra(1);
        p.Carattere(QStringLiteral("Wingdings"));
        p.Scrivi([] { return membri().Value(QStringLiteral("Capofila")).toBool() ? QStringLiteral("x") : QStringLiteral("o"); });
        p.CelleDestra(1);
        p.Scrivi(erogazione);
        p.CelleDestra(1);
        p.Scrivi(sede);
        p.CelleDestra(1);
        p.Esegui([] { membri().MoveNext(); });
    }
    p.Esegui([] { Rilasciato(Membri); });
}

void StampaATS(PaginaInStampa& p)
{
    scriviMembri(p);
    p.Esegui([] {
        Recordset& s = DE().rs(QStringLiteral("QrySchedePromotoriSostenitori"));
        if (!s.aperto())
            s.Open();
        s.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
        s.setSort(QStringLiteral("SogGrupOpe, SogOperatore"));
    });
    ScriviTabellaSoggetti(p, QStringLiteral("TB_Sez116"), QStringLiteral("NESSUN SOGGETTO PROMOTORE"));
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::ATS, StampaATS);

} // namespace
