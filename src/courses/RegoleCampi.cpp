/*
 * Ties the course form's input fields and check boxes together through signal connections made
 * once in the constructor. Changes pass through `eventi_.evento` to short handlers: the hours are
 * formatted and then copied to `txt11Ore`, the participants go to `txt11C1`, and the tick
 * `chkIF_1` governs the presence box. The yes/no pairs sit in `domande_`, and their handlers
 * untick one another, so each handler must cope with the signals its own writes set off.
 */
#include "RegoleCampi.h"

#include "ui_Corsi.h"

#include "EventiCasella.h"
#include "FiltriTasti.h"
#include "GestoreEventi.h"
#include "LunghezzaMassima.h"
#include "MsgBox.h"
#include "NumeriCorso.h"
#include "Validatori.h"

namespace {

// A box that enters with the value 0 is emptied for typing; one left empty gets "0".
void azzeraAlFuoco(QLineEdit& casella)
{
    SuFuoco(
        casella,
        [&casella] {
            if (NumeriCorso::Numero(casella.text()) == 0.0)
                casella.clear();
        },
        [&casella] {
            // Both focus writes change the text and so set off `textChanged`: for `txtNumAll`, the
            // copy in `txt11C1` is emptied on entry too and gets the "0" on exit.
            if (casella.text().isEmpty())
                casella.setText(QStringLiteral("0"));
        });
}

void casellaNumerica(QLineEdit& casella, int massimo)
{
    LimitaLunghezza(casella, massimo);
    InstallaFiltro(&casella, Filtro::SoloNumeri);
    azzeraAlFuoco(casella);
}

} // namespace

// `caricamentoInCorso` is kept as a reference, so the handlers see its current value and the
// form's flag must outlive this object.
RegoleCampi::RegoleCampi(Ui::Corsi& ui, GestoreEventi& eventi, const bool& caricamentoInCorso, QObject* parent)
    : QObject(parent), ui(ui), domande_{{{ui.chkGISI, ui.chkGINO}, {ui.chkSLSI, ui.chkSLNO}}}, eventi_(eventi),
      caricamentoInCorso_(caricamentoInCorso)
{
    LimitaLunghezza(*ui.txtDenCorso, 100);
    InstallaFiltro(ui.txtDenCorso, Filtro::ConvertiMaiuscolo);
    // Inside the lambdas `this->ui` is needed: plain `ui` would name the constructor's parameter,
    // which they do not capture.
    connect(ui.txtDenCorso, &QLineEdit::textChanged, this,
            [this] { eventi_.evento([this] { this->ui.lblDenCorso->setText(this->ui.txtDenCorso->text()); }); });

    LimitaLunghezza(*ui.txtPresenza, 4);
    RifiutaTasti(*ui.txtPresenza, [this] { return !this->ui.chkIF_1->isChecked(); });
    connect(ui.txtPresenza, &QLineEdit::textChanged, this, [this] {
        eventi_.evento([this] { FormattaNumero(this->ui.txtPresenza, NumeriCorso::FormatoOre); });
    });

    casellaNumerica(*ui.txtDurataOre, 5);
    connect(ui.txtDurataOre, &QLineEdit::textChanged, this, [this] { eventi_.evento([this] { txtDurataOre_Change(); }); });
    casellaNumerica(*ui.txtDurataOreFaD, 5);
    casellaNumerica(*ui.txtNumAll, 4);
    connect(ui.txtNumAll, &QLineEdit::textChanged, this,
            [this] { eventi_.evento([this] { this->ui.txt11C1->setText(this->ui.txtNumAll->text()); }); });

    connect(ui.chkIF_1, &QCheckBox::toggled, this, [this] { eventi_.evento([this] { chkIF_1_Click(); }); });
    for (int d = 0; d < int(domande_.size()); ++d) {
        // `d` is captured by value, because the loop variable is gone by the time a box is
        // toggled.
        connect(domande_[d].no, &QCheckBox::toggled, this,
                [this, d](bool spuntata) { eventi_.evento([=, this] { NO_Click(spuntata, d); }); });
        connect(domande_[d].si, &QCheckBox::toggled, this,
                [this, d](bool spuntata) { eventi_.evento([=, this] { SI_Click(spuntata, d); }); });
    }
}

void RegoleCampi::txtDurataOre_Change()
{
    FormattaNumero(ui.txtDurataOre, NumeriCorso::FormatoOre);
    ui.txt11Ore->setText(ui.txtDurataOre->text());
}

// Empties the hours on ticking as well as on unticking, so no earlier value survives the change.
void RegoleCampi::chkIF_1_Click()
{
    ui.txtPresenza->clear();
    AbilitaPresenza();
}

void RegoleCampi::AbilitaPresenza()
{
    ui.txtPresenza->setEnabled(ui.chkIF_1->isEnabled() && ui.chkIF_1->isChecked());
}

void RegoleCampi::NO_Click(bool spuntata, int domanda)
{
    if (spuntata)
        domande_[domanda].si->setChecked(false);
}

void RegoleCampi::SI_Click(bool spuntata, int domanda)
{
    // Leaving on an untick also ends the chain when this method or `NO_Click` unticks a "SI" box,
    // since that write comes back here.
    if (caricamentoInCorso_ || !spuntata)
        return;
    // `1 - domanda` turns 0 into 1 and 1 into 0, so it holds for exactly two questions.
    if (domande_[1 - domanda].si->isChecked()) {
        MsgBox(QStringLiteral("L'intervento può essere relativo solo o alla ") + "\n"
                   + "Gestione o Innovazione in campo ambientale " + "\n" + " o alla " + "\n" + " Sicurezza sul lavoro",
               vbCritical, QStringLiteral("Intervento"));
        // The refused question's "NO" keeps its state, as the return comes before the line that
        // unticks it.
        domande_[domanda].si->setChecked(false);
        return;
    }
    domande_[domanda].no->setChecked(false);
}
