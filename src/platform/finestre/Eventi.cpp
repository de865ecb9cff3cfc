#include "Eventi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

// A window manager maps a new window within a few tens of milliseconds; one that does
// not (the window is on another desktop) must not hold the work up.
constexpr int AttesaMassimaMs = 500;
constexpr int PassoAttesaMs = 5;

void eventiSenzaInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void LasciaScorrereEventi()
{
    QCoreApplication::processEvents();
}

void Ridisegna(QWidget& controllo)
{
    controllo.repaint();
    eventiSenzaInput();
}

void MostraSubito(QWidget& finestra)
{
    finestra.show();
    const QWindow* nativa = finestra.windowHandle();
    const QDeadlineTimer limite(AttesaMassimaMs);
    while (nativa && !nativa->isExposed() && !limite.hasExpired()) {
        eventiSenzaInput();
        QThread::msleep(PassoAttesaMs);
    }
    Ridisegna(finestra);
}
