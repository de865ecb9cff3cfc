#include "frmElencoSchedePrecedenti.h"
#include "ui_frmElencoSchedePrecedenti.h"

#include "Aiuto.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "SegnalaErrore.h"
#include "SoggettiPromotori.h"
#include "Stato.h"

namespace {

constexpr int ContestoAiuto = 2000;

} // namespace

frmElencoSchedePrecedenti::frmElencoSchedePrecedenti(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmElencoSchedePrecedenti>())
{
    ui->setupUi(this);
    griglia_ = new LegameGriglia(*ui->grdSoggetti, ColonneSoggetti(true));
    new LarghezzeColonne(*ui->grdSoggetti, ColonnaDenominazioneSoggetto);
    connect(ui->lstDomande, &QListWidget::currentRowChanged, this,
            [this] { EseguiEvento([this] { MostraPromotori(); }); });
    CollegaClic(*ui->cmdSeleziona, [this] { cmdSeleziona_Click(); });
    CollegaClic(*ui->cmdAnnulla, [this] { accept(); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

frmElencoSchedePrecedenti::~frmElencoSchedePrecedenti() = default;

// A failure to read what could be offered is reported, and nothing is offered.
void frmElencoSchedePrecedenti::Form_Load()
{
    setWindowTitle(windowTitle() + " " + Stato::GrupOpeDomanda + " " + Stato::OperatoreDomanda);
    bool offerta = false;
    EseguiSegnalando([this, &offerta] { offerta = CaricaDomandePrecedenti(); }, windowTitle());
    if (!offerta)
        return;
    if (MsgBox(QStringLiteral("Il Soggetto Attuatore ha già compilato altre domande, si desidera importare l 'elenco "
                              "dei Soggetti Promotori / Sostenitori da una di esse ?"),
               vbInformation + vbYesNo, QStringLiteral("Sezione 1.1 - Soggetti Promotori"))
        != vbYes)
        return;
    NienteDaOffrire_ = false;
    ui->lstDomande->setCurrentRow(0);
}

// Offered only to an application that may be written to and has no subjects of its
// own: the operator's other applications that have some. True when there is at least
// one. A printed application is never written to, so nothing is offered to it.
bool frmElencoSchedePrecedenti::CaricaDomandePrecedenti()
{
    if (Stato::DomandaStampataCorrente || DomandaConSoggetti(Stato::NumDomaCorrente))
        return false;
    domande_ = DomandePrecedentiConSoggetti();
    for (std::int32_t numero : domande_)
        ui->lstDomande->addItem("Domanda n. " + QString::number(numero));
    return !domande_.isEmpty();
}

// The grid keeps the rows it was shown; the cursor is closed again.
void frmElencoSchedePrecedenti::MostraPromotori()
{
    const int scelta = ui->lstDomande->currentRow();
    if (scelta < 0)
        return;
    EseguiSegnalando(
        [this, scelta] {
            Recordset& rs = ApriSoggetti(domande_.at(scelta));
            griglia_->scollega();
            griglia_->collega(rs);
            rs.Close();
        },
        windowTitle());
}

// A failed copy is reported and nothing is copied; the window stays open on the
// subjects of the selected application. An application that another workstation
// printed meanwhile takes nothing either: the window closes as when there is nothing
// to offer, and section 1.1.6 follows, opening on it read-only with its warning.
void frmElencoSchedePrecedenti::cmdSeleziona_Click()
{
    const int scelta = ui->lstDomande->currentRow();
    bool copiati = false;
    const bool modificabile = EseguiSeNonStampata(
        [&] {
            copiati = scelta >= 0
                      && EseguiSegnalando([&] { ImportaSoggetti(domande_.at(scelta)); }, windowTitle());
        },
        [] {});
    if (copiati || !modificabile) {
        accept();
        return;
    }
    MostraPromotori();
}
