#include "PannelliSovrapposti.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

// Floats a set of panels over a window by watching its events and placing the panels by hand. The
// filter sits on the window, the base widget and each panel; a relevant event runs disponi, which
// stacks the shown panels upwards from the top of the base. The window is the QObject parent, so
// it owns this object.
PannelliSovrapposti::PannelliSovrapposti(QWidget& finestra, QWidget& base, QList<QWidget*> pannelli)
    : QObject(&finestra), finestra_(finestra), base_(base), pannelli_(std::move(pannelli))
{
    finestra_.installEventFilter(this);
    base_.installEventFilter(this);
    for (QWidget* pannello : pannelli_) {
        pannello->setAutoFillBackground(true);
        pannello->installEventFilter(this);
    }
    disponi();
}

bool PannelliSovrapposti::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        // Moves and resizes of the panels themselves are ignored, because disponi causes them and
        // would call itself again.
        if (oggetto == &finestra_ || oggetto == &base_)
            disponi();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        if (oggetto != &base_)
            disponi();
        break;
    default:
        break;
    }
    return QObject::eventFilter(oggetto, evento);
}

void PannelliSovrapposti::disponi()
{
    const QMargins margini = finestra_.layout() ? finestra_.layout()->contentsMargins() : QMargins();
    const int larghezza = finestra_.width() - margini.left() - margini.right();
    int fondo = base_.geometry().top();
    // With the base's top at 400, a last panel 50 high goes to 350 and the one before it, 30 high,
    // to 320.
    for (auto p = pannelli_.crbegin(); p != pannelli_.crend(); ++p) {
        QWidget* pannello = *p;
        if (pannello->isHidden())
            continue;
        const int altezza = pannello->hasHeightForWidth() ? pannello->heightForWidth(larghezza)
                                                          : pannello->sizeHint().height();
        fondo -= altezza;
        pannello->setGeometry(margini.left(), fondo, larghezza, altezza);
        pannello->raise();
    }
}
