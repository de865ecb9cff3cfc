/*
 * Waits in a local event loop that a single-shot timer ends, unless a replacement is set, which
 * then takes the whole call.
 */
#include "PausaStampa.h"

#include <QEventLoop>
#include <QTimer>

namespace {

std::function<void(qint64)>& sostituta()
{
    static std::function<void(qint64)> attesa;
    return attesa;
}

} // namespace

void AttendiPausaStampa(qint64 millisecondi)
{
    if (sostituta()) {
        sostituta()(millisecondi);
        return;
    }
    QEventLoop attesa;
    QTimer::singleShot(std::chrono::milliseconds(millisecondi), &attesa, &QEventLoop::quit);
    // User input is left in the queue for a later loop.
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

void SostituisciPausaStampa(std::function<void(qint64)> attesa)
{
    sostituta() = std::move(attesa);
}
