/*
 * Turns Enter into a click on the focused button through an event filter on the application
 * object, which sees events before their receivers do. The filter consumes the key presses it
 * handles and lets other events through.
 */
#include "TastoInvio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

bool tastoInvio(const QKeyEvent& tasto)
{
    const bool invio = tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Enter or
    // Ctrl+Enter does not count.
    return invio && (tasto.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Push and tool buttons only: Enter does not tick a check box or choose an option.
QAbstractButton* pulsanteColFuoco(QObject* oggetto)
{
    auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
    const bool premibile = qobject_cast<QPushButton*>(oggetto) || qobject_cast<QToolButton*>(oggetto);
    return premibile && pulsante->hasFocus() ? pulsante : nullptr;
}

class FiltroInvio : public QObject {
public:
    using QObject::QObject;

protected:
    // A held key clicks once.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto& tasto = static_cast<const QKeyEvent&>(*evento);
        QAbstractButton* pulsante = pulsanteColFuoco(oggetto);
        if (!pulsante || !tastoInvio(tasto))
            return false;
        if (!tasto.isAutoRepeat() && pulsante->isEnabled())
            pulsante->click();
        // Repeats of a held key are consumed too, or they would go on to the button's own
        // handling.
        return true;
    }
};

} // namespace

void InvioPremeIlPulsante()
{
    static FiltroInvio* filtro = nullptr;
    if (filtro)
        return;
    filtro = new FiltroInvio(qApp);
    qApp->installEventFilter(filtro);
}
