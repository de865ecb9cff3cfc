#include "StampaCorsoDelForm.h"

#include "DataEnvironment.h"
#include "MsgBox.h"
#include "Stato.h"
#include "ViewStam.h"

namespace {

// The seat's courses of the current plan, in the form's order, on the course printed:
// the one the form shows once it is stored.
void RitrovaCorso(const CorsoDaStampare& corso)
{
    Recordset& corsi = DE().rs(QStringLiteral("QryCorsi"));
    if (corsi.aperto())
        corsi.Close();
    corsi.setFilter(QStringLiteral("NumDoma = ? AND TLR = ? AND SedeInteressata = ?"),
                    {Stato::NumDomaCorrente, Stato::TLRSelezionato, Stato::ComponenteSelezionato});
    corsi.setSort(corso.Ordine);
    corsi.Open();
    corsi.Find(QStringLiteral("Corso"), QStringLiteral("="), corso.Corso());
}

} // namespace

void StampaBozzaDelCorso(const CorsoDaStampare& corso)
{
    if (!Stato::DomandaStampataCorrente) {
        if (!corso.VerifCorso() || !corso.AggQuery())
            return;
    }
    Stato::TipoStampaCorrente = QStringLiteral("BOZZA CORSO");
    const bool stampato = MostraViewStam();
    RitrovaCorso(corso);
    corso.AggControl();
    if (stampato)
        MsgBox(QStringLiteral("Stampa Bozza del Corso effettuata."), vbInformation, QStringLiteral("Stampa Corso"));
}
