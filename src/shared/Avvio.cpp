/*
 * Builds the progress window from its Designer layout, hands its widgets to the loaders, and
 * routes access to the shared form through one file-local holder.
 */
#include "Avvio.h"
#include "ui_Avvio.h"

#include "Immagini.h"
#include "IstanzaUnica.h"

namespace {

IstanzaUnica<Avvio> istanza;

} // namespace

Avvio::Avvio(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Avvio>())
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    ui->pbAvanzamento->hide();
}

// Defaulted here because unique_ptr needs the complete Ui::Avvio to delete it, and the header only
// forward-declares it.
Avvio::~Avvio() = default;

QLabel* Avvio::lblTitolo() const { return ui->lblTitolo; }
QLabel* Avvio::Label4() const { return ui->Label4; }
QLabel* Avvio::lblFile() const { return ui->lblFile; }
QLabel* Avvio::lblTabe() const { return ui->lblTabe; }
QLabel* Avvio::lblNRec() const { return ui->lblNRec; }
QProgressBar* Avvio::pbAvanzamento() const { return ui->pbAvanzamento; }

Avvio& FormAvvio()
{
    return istanza.ottieni();
}

bool AvvioCaricato()
{
    return istanza.caricata();
}

void ScaricaAvvio()
{
    istanza.scarica();
}
