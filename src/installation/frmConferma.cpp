/*
 * Shows the operators of a finished download for review and settles what becomes of its files. The
 * constructor fills the e-mail box and the list, one RigaVerifica line per line of the operator
 * file; confirming stores the address and keeps the files, while reject removes those named in
 * scaricati_.
 */
#include "frmConferma.h"
#include "ui_frmConferma.h"

#include "Aiuto.h"
#include "CarattereFisso.h"
#include "CartellaAperta.h"
#include "ControlloEmail.h"
#include "FileTesto.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "Programma.h"
#include "Puntatore.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "frmInstOper.h"

#include <QTimer>

namespace {

const QString FileOperatori = QStringLiteral("oper.tx1");
constexpr int LarghezzaNumero = 6;
constexpr int LarghezzaNome = 42;
const QString Spaziatura = QStringLiteral("   ");

QString campo(const QString& riga, int k)
{
    const QStringList parti = riga.split(u'#');
    // In "#D##12#" field 1 is part 3 of five, "12". Asking for a part after it demands the closing
    // "#": "#D##12" has four parts, so its field 1 is empty.
    const int indice = 2 * k + 1;
    return indice + 1 < parti.size() ? parti.at(indice) : QString();
}

} // namespace

frmConferma::frmConferma(const QStringList& scaricati, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmConferma>()), scaricati_(scaricati)
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiutoSceltaOperatori());
    ui->lblIntestazione->setFont(CarattereFisso());
    ui->Lista->setFont(CarattereFisso());
    InstallaFiltro(ui->txtEMail, Filtro::VerificaCancelletto);
    connect(ui->cmdConferma, &QPushButton::clicked, this, &frmConferma::cmdConferma_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmConferma::reject);

    ui->txtEMail->setText(LeggiEmailUtente(EmailDaCompilare));
    CaricaOperatoriScaricati();
}

frmConferma::~frmConferma() = default;

QString frmConferma::RigaVerifica(const QString& rigaOperatore)
{
    const QString nome = campo(rigaOperatore, 2);
    // leftJustified pads but does not cut: a number of seven characters stays whole and shifts the
    // columns after it.
    return campo(rigaOperatore, 0) + campo(rigaOperatore, 1).leftJustified(LarghezzaNumero) + Spaziatura
        + campo(rigaOperatore, 4) + Spaziatura
        + (nome.size() > LarghezzaNome ? nome.left(LarghezzaNome) + QStringLiteral("...") : nome);
}

// A download without an operator file leaves the list empty; the installation then
// refuses to go on by itself.
void frmConferma::CaricaOperatoriScaricati()
{
    for (const QString& riga : LeggiRigheFile(PercorsoNelProgramma(FileOperatori)))
        ui->Lista->addItem(RigaVerifica(riga));
}

void frmConferma::cmdConferma_Click()
{
    // The outcome of the check is read from Stato::EmailValida; with an invalid address nothing is
    // stored and the window stays open.
    ControllaEmailCampo(ui->txtEMail);
    if (!Stato::EmailValida)
        return;
    SalvaEmailUtente(ui->txtEMail->text());
    accept();
}

// Files of the same names that were in the folder before the download have already been
// replaced by it; other files stay.
void frmConferma::reject()
{
    for (const QString& nome : std::as_const(scaricati_))
        RimuoviNonCartella(PercorsoNelProgramma(nome));
    ui->Lista->clear();
    QDialog::reject();
}

void frmConferma::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    Puntatore::Normale();
    ui->txtEMail->setFocus();
    ui->txtEMail->selectAll();
    // Selects again once control is back in the event loop, in case an event still queued by the
    // showing drops the selection.
    QTimer::singleShot(0, ui->txtEMail, &QLineEdit::selectAll);
}
