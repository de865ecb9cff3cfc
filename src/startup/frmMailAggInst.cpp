#include "frmMailAggInst.h"
#include "ui_frmMailAggInst.h"

#include "Aiuto.h"
#include "ControlloEmail.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "Programma.h"
#include "Stato.h"

#include <QFocusEvent>
#include <QTimer>

namespace {

constexpr int ContestoAiuto = 18000;

// The box is entered when the window first gives it the focus and whenever the user
// moves into it (Tab, a click). Coming back from another window (a message box), or the
// address check giving the focus back after its message, is no entering: the user then
// corrects what was typed.
bool ingressoNellaCasella(const QFocusEvent& evento, bool primoIngresso)
{
    switch (evento.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return primoIngresso;
    }
}

} // namespace

frmMailAggInst::frmMailAggInst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmMailAggInst>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    Immagini::ApplicaSfondo(*this);
    ui->imgConferma->setIcon(QIcon(Immagini::imgConferma()));
    ui->imgAnnulla->setIcon(QIcon(Immagini::imgAnnulla()));
    ui->txtEMail->installEventFilter(this);
    InstallaFiltro(ui->txtEMail, Filtro::VerificaCancelletto);
    connect(ui->imgConferma, &QToolButton::clicked, this, &frmMailAggInst::imgConferma_Click);
    connect(ui->imgAnnulla, &QToolButton::clicked, this, &QDialog::reject);
}

frmMailAggInst::~frmMailAggInst() = default;

bool frmMailAggInst::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == ui->txtEMail && evento->type() == QEvent::FocusIn
        && ingressoNellaCasella(*static_cast<QFocusEvent*>(evento), primoIngresso_)) {
        primoIngresso_ = false;
        txtEMail_GotFocus();
    }
    return QDialog::eventFilter(oggetto, evento);
}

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
