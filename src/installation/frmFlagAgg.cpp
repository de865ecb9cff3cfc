/*
 * Asks which registry update to run and passes the answer on through Stato::SceltaAggiornamento.
 */
#include "frmFlagAgg.h"
#include "ui_frmFlagAgg.h"

#include "Aiuto.h"
#include "FrmScaricoAziende.h"
#include "Immagini.h"
#include "Stato.h"

namespace {

constexpr int ContestoAiuto = 18000;

} // namespace

frmFlagAgg::frmFlagAgg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmFlagAgg>())
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiuto);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmFlagAgg::cmdOk_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmFlagAgg::cmdAnnulla_Click);
}

frmFlagAgg::~frmFlagAgg() = default;

// Does nothing, so cmdAnnulla_Click has to name QDialog::reject to close the window.
void frmFlagAgg::reject() {}

// The download list sets the choice itself.
void frmFlagAgg::cmdOk_Click()
{
    if (ui->optAggiorna->isChecked())
        Stato::SceltaAggiornamento = QStringLiteral("aggiornamento");
    else
        MostraElencoScaricoAziende();
    // Accepts even when the list was cancelled, so a caller must read Stato::SceltaAggiornamento
    // and not rely on the dialog's result.
    accept();
}

void frmFlagAgg::cmdAnnulla_Click()
{
    Stato::SceltaAggiornamento = QStringLiteral("annulla");
    QDialog::reject();
}
