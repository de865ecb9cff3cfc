/*
 * Runs a print from inside its own modal window: the first showing queues Form_Activate, which
 * holds the whole print in one call and then closes the window.
 */
#include "ViewStam.h"
#include "ui_ViewStam.h"

#include "Immagini.h"
#include "Stato.h"

#include <QApplication>
#include <QTimer>

ViewStam::ViewStam(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::ViewStam>()), stampa_(*this)
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    ui->Label4->setText(QStringLiteral("Compilazione ") + Stato::TipoStampaCorrente + QStringLiteral(" in corso ..."));
    connect(ui->cmAnnStamp, &QPushButton::clicked, this, &ViewStam::reject);
}

ViewStam::~ViewStam() = default;

void ViewStam::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The zero timer lets showEvent return first; the print starts from the event loop.
    if (!attivata_)
        QTimer::singleShot(0, this, &ViewStam::Form_Activate);
}

void ViewStam::Form_Activate()
{
    // Two showings may each queue a call before the first one runs; only the first gets past here.
    if (std::exchange(attivata_, true))
        return;
    inStampa_ = true;
    stampa_.Esegui();
    inStampa_ = false;
    accept();
}

void ViewStam::MostraPagina(const QString& numero)
{
    ui->lblPag->setText(numero);
    // Painted at once, because the print keeps this thread busy and an ordinary update would wait
    // for the event loop.
    ui->lblPag->repaint();
}

void ViewStam::MostraCreazionePDF(bool centrato)
{
    ui->lblPagina->hide();
    ui->lblPag->setAlignment(centrato ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    ui->lblPag->setText(QStringLiteral("Creazione del file PDF in corso..."));
    ui->lblPag->repaint();
}

void ViewStam::reject()
{
    if (inStampa_)
        stampa_.Annulla();
    QDialog::reject();
}

bool MostraViewStam()
{
    ViewStam finestra(QApplication::activeWindow());
    finestra.exec();
    // The dialog's result code is no answer, since Form_Activate accepts whatever came of the
    // print.
    return finestra.PDFCreato();
}
