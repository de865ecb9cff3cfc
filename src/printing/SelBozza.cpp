/*
 * Reads the seats that have courses, then goes through its own confirmation in code instead of
 * waiting for the user. Loading happens in the constructor and leaves its outcome in
 * NessunCorsoDaStampare and abbandonata_; Form_Activate reads both, and confirms, which opens
 * StBozza, only when neither is set. The seat choice reaches the print through
 * Stato::ComponenteSelezionato, where empty means all seats.
 */
#include "SelBozza.h"
#include "ui_SelBozza.h"

#include "DialoghiStampa.h"
#include "ErroriStampa.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "StBozza.h"
#include "Stato.h"
#include "VoceSede.h"

#include <QApplication>

SelBozza::SelBozza(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SelBozza>())
{
    ui->setupUi(this);
    connect(ui->OpzTuttiComp, &QRadioButton::toggled, this, [this](bool scelta) {
        if (!scelta)
            return;
        ui->cmbCompoSt->setEnabled(false);
        ui->cmdConfe->setEnabled(true);
    });
    connect(ui->OpzSelcomp, &QRadioButton::toggled, this, [this](bool scelta) {
        if (!scelta)
            return;
        ui->cmbCompoSt->setEnabled(true);
        ui->cmdConfe->setEnabled(false);
    });
    connect(ui->cmbCompoSt, &QComboBox::currentIndexChanged, this, [this] { ui->cmdConfe->setEnabled(true); });
    connect(ui->cmdConfe, &QPushButton::clicked, this, &SelBozza::cmdConfe_Click);
    connect(ui->cmdAnnul, &QPushButton::clicked, this, &QDialog::reject);
    // Loading comes after the connections, because filling the combo box already sends signals to
    // these handlers.
    Form_Load();
}

SelBozza::~SelBozza() = default;

void SelBozza::Form_Load()
{
    // The flag outlives the dialog, so the refusal of an earlier print has to be cleared before
    // the seats are read.
    Stato::NessunCorsoDaStampare = false;
    ui->cmdConfe->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    if (const auto titoli = TitoliPerStampa(Stato::TitoloStampa)) {
        setWindowTitle(titoli->caption);
        ui->lblTipoStampa->setText(titoli->tipoStampa);
    }
    abbandonata_ = !PassoStampaEseguito([this] { CaricaSedi(); },
                                        Stato::TitoloStampa == QLatin1String("Stampa Definitivo"));
}

void SelBozza::CaricaSedi()
{
    const QStringList sedi = VociSediConCorsi();
    if (sedi.isEmpty()) {
        MsgBox(QStringLiteral("Nessun corso nella domanda selezionata: impossibile effettuare la stampa!"), vbCritical,
               QStringLiteral("Stampa Modulo di Domanda"));
        Stato::NessunCorsoDaStampare = true;
        return;
    }
    // Emptied first, so that running this step again does not list the seats twice.
    ui->cmbCompoSt->clear();
    ui->cmbCompoSt->addItems(sedi);
    ui->cmbCompoSt->setCurrentIndex(0);
}

void SelBozza::Form_Activate()
{
    hide();
    if (!Stato::NessunCorsoDaStampare && !abbandonata_) {
        // Checking the option runs its toggled handler, which enables the confirm button; click()
        // on a disabled button would do nothing. The click returns only after StBozza is closed.
        ui->OpzTuttiComp->setChecked(true);
        ui->cmdConfe->click();
    }
    ui->cmdAnnul->click();
}

void SelBozza::cmdConfe_Click()
{
    const QString scelta = ui->cmbCompoSt->currentText();
    if (ui->OpzSelcomp->isChecked() && !scelta.isEmpty()) {
        Stato::ComponenteSelezionato = CodiceSedeVoce(scelta);
        // For application 12 and seat 3 this gives "NumDoma=12 AND SedeInteressata=3".
        Stato::FiltroCorsi = QStringLiteral("NumDoma=") + QString::number(Stato::NumDomaCorrente)
            + QStringLiteral(" AND SedeInteressata=") + Stato::ComponenteSelezionato;
    } else {
        Stato::ComponenteSelezionato.clear();
    }
    StBozza dialogo(parentWidget());
    dialogo.exec();
}

void MostraSelBozza()
{
    SelBozza scelta(QApplication::activeWindow());
    scelta.Form_Activate();
}
