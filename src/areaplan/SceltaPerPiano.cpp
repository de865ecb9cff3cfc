/*
 * Wires a picker's window to its table picker, using the functions and texts that the derived
 * picker supplies in Descrizione. imposta keeps the description, registers the duplicate test and
 * then loads the list; reject and done undo the hand-over and the cursor's state when the window
 * closes.
 */
#include "SceltaPerPiano.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "EseguiEvento.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Recordset.h"

#include <QTableView>

namespace {

constexpr int ContestoAiuto = 4000;

} // namespace

SceltaPerPiano::SceltaPerPiano(QWidget* parent) : QDialog(parent) {}

void SceltaPerPiano::imposta(const SceltaDaTabella::Controlli& controlli, Descrizione descrizione)
{
    // Stored first, because the check, the load and reject all read d_ later.
    d_ = std::move(descrizione);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiuto);
    auto* scelta = new SceltaDaTabella(controlli, d_.colonne, d_.colonnaNome, d_.testi, d_.consegna);
    scelta->richiediVerifica([this](const LegameGriglia& griglia) {
        bool presente = false;
        EseguiConRiprova([&] { presente = d_.giaInElenco(griglia); }, windowTitle());
        if (!presente)
            return true;
        MsgBox(d_.rifiuto, vbCritical, d_.titoloRifiuto);
        return false;
    });
    connect(&controlli.griglia, &QAbstractItemView::doubleClicked, this,
            [scelta] { EseguiEvento([scelta] { scelta->Conferma(); }); });
    EseguiConRiprova([this, scelta] {
        // Set only once prepara has returned, so done finds null when no cursor was handed over.
        elencato_ = &d_.prepara();
        scelta->collega(*elencato_);
    });
    Puntatore::Normale();
}

void SceltaPerPiano::reject()
{
    // QDialog::reject goes on to done, which releases the cursor.
    d_.svuota();
    QDialog::reject();
}

void SceltaPerPiano::done(int esito)
{
    if (elencato_) {
        if (elencato_->aperto())
            elencato_->Close();
        elencato_->clearFilter();
    }
    QDialog::done(esito);
}
