/*
 * Runs the empty-template print from the advice window, through the same print window as
 * MostraViewStam's other callers.
 */
#include "frmNOTEstampa.h"
#include "ui_frmNOTEstampa.h"

#include "Aiuto.h"
#include "Stato.h"
#include "ViewStam.h"

frmNOTEstampa::frmNOTEstampa(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmNOTEstampa>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    connect(ui->cmdProvaStampa, &QPushButton::clicked, this, &frmNOTEstampa::cmdProvaStampa_Click);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
}

frmNOTEstampa::~frmNOTEstampa() = default;

void frmNOTEstampa::cmdProvaStampa_Click()
{
    // Set first, because ViewStam's constructor reads it for its caption; it keeps this value
    // afterwards.
    Stato::TipoStampaCorrente = QStringLiteral("PROVA-VUOTA");
    MostraViewStam();
}
