#include "frmMailAggInst.h"
#include "ui_frmMailAggInst.h"

#include "Aiuto.h"
#include "ControlloEmail.h"
#include "FiltriTasti.h"
#include "FuocoControlli.h"
#include "Immagini.h"
#include "Programma.h"
#include "Stato.h"

#include <QTimer>

namespace {

constexpr int ContestoAiuto = 18000;

} // namespace

frmMailAggInst::frmMailAggInst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmMailAggInst>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    Immagini::ApplicaSfondo(*this);
    ui->imgConferma->setIcon(QIcon(Immagini::imgConferma()));
    ui->imgAnnulla->setIcon(QIcon(Immagini::imgAnnulla()));
    AllIngressoNellaCasella(*ui->txtEMail, [this] { txtEMail_GotFocus(); });
    InstallaFiltro(ui->txtEMail, Filtro::VerificaCancelletto);
    connect(ui->imgConferma, &QToolButton::clicked, this, &frmMailAggInst::imgConferma_Click);
    // The confirming picture is no push button that a dialog presses at Enter.
    connect(ui->txtEMail, &QLineEdit::returnPressed, ui->imgConferma, &QToolButton::click);
    connect(ui->imgAnnulla, &QToolButton::clicked, this, &QDialog::reject);
}

frmMailAggInst::~frmMailAggInst() = default;

// The selection is made once the focus has settled: a mouse click into the box
// would otherwise place the cursor over it.
void frmMailAggInst::txtEMail_GotFocus()
{
    ui->txtEMail->setText(LeggiEmailUtente(EmailDaCompilare));
    ui->txtEMail->selectAll();
    QTimer::singleShot(0, ui->txtEMail, &QLineEdit::selectAll);
}

void frmMailAggInst::imgConferma_Click()
{
    ControllaEmailCampo(ui->txtEMail);
    if (!Stato::EmailValida)
        return;
    SalvaEmailUtente(ui->txtEMail->text());
    accept();
}
