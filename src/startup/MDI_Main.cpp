#include "MDI_Main.h"
#include "ui_MDI_Main.h"

#include "Immagini.h"
#include "Main.h"
#include "SplashScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>

namespace {

// Not owned by a static object: a window must not outlive the application object.
QPointer<MDI_Main>& istanza()
{
    static QPointer<MDI_Main> m;
    return m;
}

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
    QCoreApplication::processEvents();
    Immagini::PuntatoreClessidra();
    FormMain();
    Immagini::PuntatoreNormale();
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
    if (!istanza())
        istanza() = new MDI_Main;
    return *istanza();
}

bool MDI_MainCaricato()
{
    return istanza() != nullptr;
}

void ScaricaMDI_Main()
{
    delete istanza().data();
}
