#include "FuocoControlli.h"

#include "EseguiEvento.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

// Owned by the control it watches.
class RegolaFuoco : public QObject {
public:
    RegolaFuoco(QWidget& controllo, QEvent::Type evento, std::function<void()> regola)
        : QObject(&controllo), evento_(evento), regola_(std::move(regola))
    {
        controllo.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* e) override
    {
        if (e->type() == evento_ && traControlli(static_cast<QFocusEvent*>(e)->reason()))
            EseguiEvento(regola_);
        return QObject::eventFilter(oggetto, e);
    }

private:
    static bool traControlli(Qt::FocusReason motivo)
    {
        return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
    }

    QEvent::Type evento_;
    std::function<void()> regola_;
};

} // namespace

void AllaPresaDelFuoco(QWidget& controllo, std::function<void()> regola)
{
    new RegolaFuoco(controllo, QEvent::FocusIn, std::move(regola));
}

void AllaPerditaDelFuoco(QWidget& controllo, std::function<void()> regola)
{
    new RegolaFuoco(controllo, QEvent::FocusOut, std::move(regola));
}
