#include "MDI_Main.h"
#include "ui_MDI_Main.h"

#include "EseguiEvento.h"
#include "Eventi.h"
#include "IstanzaUnica.h"
#include "Main.h"
#include "Puntatore.h"
#include "SplashScreen.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>

namespace {

IstanzaUnica<MDI_Main> istanza;

} // namespace

MDI_Main::MDI_Main(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::MDI_Main>())
{
    ui->setupUi(this);
}

MDI_Main::~MDI_Main() = default;

// The pending events processed here may activate the frame again: that activation
// finds this one running and leaves the menu to it.
void MDI_Main::MDIForm_Activate()
{
    if (inAttivazione_)
        return;
    const QScopedValueRollback<bool> inCorso(inAttivazione_, true);
    attivato_ = true;
    ScaricaSplash();
    LasciaScorrereEventi();
    Puntatore::Clessidra();
    FormMain();
    Puntatore::Normale();
    MostraMain();
}

bool MDI_Main::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        EseguiEvento([this] { MDIForm_Activate(); });
    return QMainWindow::event(evento);
}

// A window manager may decline to activate a new window; the first activation step
// then still runs, right after the frame is shown.
void MDI_Main::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    if (!evento->spontaneous())
        QTimer::singleShot(0, this, [this] {
            if (!attivato_)
                EseguiEvento([this] { MDIForm_Activate(); });
        });
}

MDI_Main& FormMDI_Main()
{
    return istanza.ottieni();
}

bool MDI_MainCaricato()
{
    return istanza.caricata();
}

void ScaricaMDI_Main()
{
    istanza.scarica();
}
