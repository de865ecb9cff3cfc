/*
 * Keeps one shared startup window, which FormAvvio creates on first request and ScaricaAvvio
 * destroys. The QPointer turns null by itself on deletion, so AvvioCaricato then gives false and
 * the next FormAvvio builds a new window. Widget pointers from the accessors die with the window.
 */
#include "Avvio.h"
#include "ui_Avvio.h"

#include "Immagini.h"

#include <QPointer>

namespace {

// Not owned by a static object: a window must not outlive the application object.
QPointer<Avvio>& istanza()
{
    static QPointer<Avvio> a;
    return a;
}

} // namespace

Avvio::Avvio(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Avvio>())
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    ui->pbAvanzamento->hide();
}

Avvio::~Avvio() = default;

QLabel* Avvio::lblTitolo() const { return ui->lblTitolo; }
QLabel* Avvio::Label4() const { return ui->Label4; }
QLabel* Avvio::lblFile() const { return ui->lblFile; }
QLabel* Avvio::lblTabe() const { return ui->lblTabe; }
QLabel* Avvio::lblNRec() const { return ui->lblNRec; }
QProgressBar* Avvio::pbAvanzamento() const { return ui->pbAvanzamento; }

Avvio& FormAvvio()
{
    if (!istanza())
        istanza() = new Avvio;
    return *istanza();
}

bool AvvioCaricato()
{
    return istanza() != nullptr;
}

void ScaricaAvvio()
{
    // Deleting a null pointer does nothing, so the call is allowed with no window loaded.
    delete istanza().data();
}
