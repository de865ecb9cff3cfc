/*
 * Shows a modal notice before the sending of an application. Confirming runs the Trasmis dialog on
 * top of it and then closes the notice; cancelling closes it at once.
 */
#include "Invia.h"
#include "ui_Invia.h"

#include "Aiuto.h"
#include "Immagini.h"
#include "IntestazioneDomanda.h"
#include "Puntatore.h"
#include "Trasmis.h"

#include <QApplication>

Invia::Invia(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Invia>())
{
    ui->setupUi(this);
    MostraDomandaSelezionata({*ui->lblProposta, *ui->lblGrOpePres, *ui->lblOpePres, *ui->lblDenOpePres}, *ui->lblProv);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiutoInvio);
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    connect(ui->cmdConf, &QPushButton::clicked, this, &Invia::cmdConf_Click);
    connect(ui->cmdAnnul, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdAiuto, &QPushButton::clicked, this, [] { MostraAiuto(ContestoAiutoInvio); });
}

Invia::~Invia() = default;

void Invia::cmdConf_Click()
{
    Puntatore::Clessidra();
    Trasmis invio(this);
    // Blocks until the send dialog closes; its result is not looked at, so the notice is accepted
    // either way.
    invio.exec();
    accept();
}

void MostraInvia()
{
    // The active window becomes the parent; with none active the notice has no parent.
    Invia avviso(QApplication::activeWindow());
    avviso.exec();
}
