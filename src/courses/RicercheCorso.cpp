/*
 * Fills the form's combo boxes and reacts when the user or the program chooses an entry. A choice
 * in `cmbAsse` refills `cmbMisura` and selects its empty entry; that change runs the next handler,
 * and so on down to `cmbDest` and `cmbScol`. Each dependent fill reads the text its parent lists
 * show at that moment, so parents must be filled and chosen first. While a course loads, this
 * chain refills the lists but leaves the choosing to the loader.
 */
#include "RicercheCorso.h"

#include "ui_Corsi.h"

#include "GestoreEventi.h"
#include "ListaCorso.h"
#include "MsgBox.h"
#include "PassiRoutine.h"
#include "Stato.h"
#include "TotaliCorsi.h"
#include "VoceLista.h"
#include "VociRicerca.h"

namespace {

const QString Altro = QStringLiteral("Altro");

// The code of the chosen entry of a classification list.
QString codice(const QComboBox& lista)
{
    return CodiceVoce(lista.currentText());
}

// The code of a parent list as its dependent fill filters on it: the first two
// characters without trailing blanks, "0" when nothing is chosen.
QString codiceGenitore(const QComboBox& lista)
{
    return lista.currentText().isEmpty() ? QStringLiteral("0") : InizioVoce(lista.currentText(), 2);
}

} // namespace

// The two conditions are kept as functions and asked at each event, so they give the state of that
// moment, not the one at construction.
RicercheCorso::RicercheCorso(Ui::Corsi& ui, GestoreEventi& eventi, std::function<bool()> inInserimento,
                             std::function<bool()> caricamentoInCorso, QObject* parent)
    : QObject(parent), ui(ui), eventi_(eventi), inInserimento_(std::move(inInserimento)),
      caricamentoInCorso_(std::move(caricamentoInCorso))
{
    suScelta(*ui.cmbQualifica, &RicercheCorso::cmbQualifica_Click);
    suScelta(*ui.cmbAsse, &RicercheCorso::cmbAsse_Click);
    suScelta(*ui.cmbMisura, &RicercheCorso::cmbMisura_Click);
    suScelta(*ui.cmbAzione, &RicercheCorso::cmbAzione_Click);
    // The sub-area fill serves directly as the handler, so no entry is chosen after it. `cmbDest`,
    // `cmbScol`, `cmbSottoArea` and `cmbCompa` end their chains and have no handler.
    suScelta(*ui.cmbArea, &RicercheCorso::IniCmbSottoArea);
    suScelta(*ui.cmbSetto, &RicercheCorso::cmbSetto_Click);
}

void RicercheCorso::suScelta(QComboBox& lista, void (RicercheCorso::*gestore)())
{
    // Qt sends this signal only when the index changes, so choosing the same entry again refills
    // nothing. The check for a running fill is made as the signal arrives, before the event is
    // handed on.
    connect(&lista, &QComboBox::currentIndexChanged, this, [this, &lista, gestore] {
        if (!InRiempimento(lista))
            eventi_.evento([this, gestore] { (this->*gestore)(); });
    });
}

// A course being loaded chooses its own entry in the refilled list next: choosing the
// empty one first would only fill the lists below for nothing, to be filled again.
void RicercheCorso::scegliVuota(QComboBox& lista)
{
    if (!caricamentoInCorso_())
        ScegliIndice(lista, 0);
}

void RicercheCorso::riempi(QComboBox& lista, const QString& titolo, const std::function<QStringList()>& voci,
                           bool ricollega)
{
    // `voci()` is called inside the guarded step, so an error while reading the entries is trapped
    // like one while filling, and a retry reads them again.
    EseguiConRiprovaOFine(titolo, [&] { RiempiLista(lista, voci()); }, ricollega);
}

// The order matters: asse, misura and azione come before the target groups and schooling, sector
// before compartment, area before sub-area. A fill does not run the handlers, so each dependent
// list has to be filled here explicitly.
void RicercheCorso::RiempiTutte()
{
    IniQualifica();
    IniAsse();
    IniMisura();
    IniAzione();
    IniDesta();
    IniScol();
    IniSetto();
    IniComp();
    IniCert();
    IniCmbArea();
    IniCmbSottoArea();
    IniCmbFinalita();
}

void RicercheCorso::IniQualifica()
{
    riempi(*ui.cmbQualifica, QStringLiteral("IniQualifica"), [] { return VociQualifica(); }, true);
}

void RicercheCorso::IniAsse()
{
    riempi(*ui.cmbAsse, QStringLiteral("IniAsse"), [] { return VociAsse(Stato::ProvDomanda); }, true);
}

void RicercheCorso::IniMisura()
{
    riempi(*ui.cmbMisura, QStringLiteral("IniMisura"),
           [this] { return VociMisura(Stato::ProvDomanda, codice(*ui.cmbAsse)); });
}

void RicercheCorso::IniAzione()
{
    riempi(*ui.cmbAzione, QStringLiteral("IniAzione"),
           [this] { return VociAzione(Stato::ProvDomanda, codice(*ui.cmbAsse), codice(*ui.cmbMisura)); });
}

// Filters on all three codes of the cascade but, unlike the three lists above it, not on the
// province.
void RicercheCorso::IniDesta()
{
    riempi(*ui.cmbDest, QStringLiteral("IniDesta"), [this] {
        return VociDestinatari(codice(*ui.cmbAsse), codice(*ui.cmbMisura), codice(*ui.cmbAzione));
    });
}

void RicercheCorso::IniScol()
{
    riempi(*ui.cmbScol, QStringLiteral("IniScol"), [this] {
        return VociScolarita(codice(*ui.cmbAsse), codice(*ui.cmbMisura), codice(*ui.cmbAzione));
    });
}

void RicercheCorso::IniSetto()
{
    riempi(*ui.cmbSetto, QStringLiteral("IniSetto"), [] { return VociSettore(); });
}

void RicercheCorso::IniComp()
{
    riempi(*ui.cmbCompa, QStringLiteral("IniComp"), [this] { return VociComparto(codiceGenitore(*ui.cmbSetto)); });
}

void RicercheCorso::IniCert()
{
    riempi(*ui.cmbCert, QStringLiteral("IniCert"), [] { return VociCertificazione(); });
}

void RicercheCorso::IniCmbArea()
{
    riempi(*ui.cmbArea, QStringLiteral("IniCmbArea"), [] { return VociArea(); });
}

void RicercheCorso::IniCmbSottoArea()
{
    riempi(*ui.cmbSottoArea, QStringLiteral("IniCmbSottoArea"),
           [this] { return VociSottoArea(codiceGenitore(*ui.cmbArea)); });
}

void RicercheCorso::IniCmbFinalita()
{
    riempi(*ui.cmbFinalita, QStringLiteral("IniCmbFinalita"), [] { return VociFinalita(); });
}

// Any entry but "Altro" becomes the course name, and writing it to `txtDenCorso` also updates the
// header label through `RegoleCampi`. "Altro" replaces the list with the empty text box for a name
// typed by hand.
void RicercheCorso::cmbQualifica_Click()
{
    if (ui.cmbQualifica->currentText() != Altro) {
        ui.txtDenCorso->setText(ui.cmbQualifica->currentText());
        return;
    }
    ui.cmbQualifica->hide();
    ui.txtDenCorso->clear();
    ui.txtDenCorso->show();
    ui.Shape37->show();
    // Comes last because hiding the list that held the focus makes Qt pass it to another control.
    ui.txtDenCorso->setFocus();
}

void RicercheCorso::cmbAsse_Click()
{
    // Refill first, then choose: entry 0 must be that of the new content.
    IniMisura();
    scegliVuota(*ui.cmbMisura);
}

void RicercheCorso::cmbMisura_Click()
{
    IniAzione();
    scegliVuota(*ui.cmbAzione);
}

void RicercheCorso::cmbAzione_Click()
{
    // Runs before the fills because a refusal puts `cmbAzione` back to its empty entry, and the
    // two lists must be read for the action that remains.
    RegolaUnaMisura();
    IniDesta();
    scegliVuota(*ui.cmbDest);
    IniScol();
    scegliVuota(*ui.cmbScol);
}

void RicercheCorso::cmbSetto_Click()
{
    IniComp();
    // Chosen directly rather than through `scegliVuota`, so it also happens while a course loads;
    // `cmbCompa` has no handler, so nothing further is refilled.
    ScegliIndice(*ui.cmbCompa, 0);
}

void RicercheCorso::RegolaUnaMisura()
{
    if (!inInserimento_())
        return;
    // With no action from the application, or none chosen in the list, there is nothing to
    // compare. The second test also ends the check when the refusal below empties the choice.
    const QString domanda = PrimaAzioneDomanda();
    if (domanda.isEmpty() || ui.cmbAzione->currentText().isEmpty())
        return;
    // Codes 1, 2 and 3 give "1.2.3". The comparison is on the whole text, so `PrimaAzioneDomanda`
    // must return the same dotted form.
    const QString corso = codice(*ui.cmbAsse) + "." + codice(*ui.cmbMisura) + "." + codice(*ui.cmbAzione);
    if (corso == domanda)
        return;
    MsgBox("Ogni Piano deve presentare solo macrocorsi della stessa misura ( " + domanda + ")", vbCritical);
    ScegliIndice(*ui.cmbAzione, 0);
}
