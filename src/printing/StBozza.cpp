/*
 * Shows the application held in Stato and starts its print. The constructor fills the labels once;
 * the pause goes both ways, from the interval box in seconds to Stato::PausaStampa in milliseconds
 * and back. Printing turns TitoloStampa, set before the dialog opens, into TipoStampaCorrente,
 * which the print reads to choose its routine.
 */
#include "StBozza.h"
#include "ui_StBozza.h"

#include "Aiuto.h"
#include "CaselleSuUnaRiga.h"
#include "DialoghiStampa.h"
#include "FiltriTasti.h"
#include "General.h"
#include "Immagini.h"
#include "ImpostaStampante.h"
#include "Stato.h"
#include "ViewStam.h"

namespace {

constexpr int MillisecondiPerSecondo = 1000;

} // namespace

StBozza::StBozza(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::StBozza>())
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    ui->CmdImpStamp->setIcon(QIcon(Immagini::imgStBozza()));
    ui->cmdSt->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnSt->setIcon(QIcon(Immagini::imgAnnulla()));
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    if (const auto titoli = TitoliPerStampa(Stato::TitoloStampa)) {
        setWindowTitle(titoli->caption);
        ui->lblTipoStampa->setText(titoli->tipoStampa.toUpper());
        contestoAiuto_ = titoli->contestoAiuto;
    }
    // contestoAiuto_ has to be set by now: F1 is given it here, while the help button reads it at
    // each click. It stays 0 for a title without texts.
    AiutoConF1(*this, contestoAiuto_);

    ui->lblGrOpePres->setText(Stato::GrupOpeDomanda);
    ui->lblOpePres->setText(Stato::OperatoreDomanda.trimmed());
    MostraSuUnaRiga(*ui->lblDenOpePres, Stato::DenominazioneOPDomanda);
    ui->lblProposta->setText(QString::number(Stato::NumDomaCorrente));
    ui->lblProv->setText(RecuperaSigProv(Stato::ProvDomanda));

    mostraPausa();
    InstallaFiltro(ui->txtIntervallo, Filtro::SoloNumeri);
    connect(ui->cmdSt, &QPushButton::clicked, this, &StBozza::cmdSt_Click);
    connect(ui->cmdAnnSt, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->CmdImpStamp, &QPushButton::clicked, this, [this] { MostraImpostaStampante(this); });
    connect(ui->cmdAiuto, &QPushButton::clicked, this, [this] { MostraAiuto(contestoAiuto_); });
}

StBozza::~StBozza() = default;

// The pause stays for the whole run, so the box shows the one the next print will make,
// never a 0 that it would not.
void StBozza::mostraPausa()
{
    // Integer division drops the fraction of a second: 2500 shows as 2, and a pause below 1000 as
    // 0.
    ui->txtIntervallo->setText(QString::number(Stato::PausaStampa / MillisecondiPerSecondo));
}

void StBozza::cmdSt_Click()
{
    const int secondi = SecondiIntervallo(ui->txtIntervallo->text());
    // Typing 3 stores 3000; with 5000 in use, a 0 changes nothing and the box goes back to 5.
    if (secondi > 0)
        Stato::PausaStampa = secondi * MillisecondiPerSecondo;
    mostraPausa();
    // A title other than these two prints nothing. The type is set before the call because the
    // print chooses its routine by it.
    if (Stato::TitoloStampa == QLatin1String("Stampa Bozza")) {
        Stato::TipoStampaCorrente = QStringLiteral("BOZZA");
        MostraViewStam();
    } else if (Stato::TitoloStampa == QLatin1String("Stampa Definitivo")) {
        Stato::TipoStampaCorrente = QStringLiteral("ORIGINALE");
        MostraViewStam();
    }
}
