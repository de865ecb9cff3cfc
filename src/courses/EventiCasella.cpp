/*
 * Both functions attach a filter object to the box. The box is also the filter's parent, so the
 * filter is deleted with it and callers keep no pointer; whatever the callbacks capture must live
 * as long as the box.
 */
#include "EventiCasella.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class FiltroFuoco : public QObject {
public:
    FiltroFuoco(QWidget& casella, std::function<void()> entrata, std::function<void()> uscita)
        : QObject(&casella), entrata_(std::move(entrata)), uscita_(std::move(uscita)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn && entrata_)
            entrata_();
        else if (evento->type() == QEvent::FocusOut && uscita_)
            uscita_();
        // The event is only observed: the box must still receive it to handle its own focus
        // change.
        return false;
    }

private:
    std::function<void()> entrata_;
    std::function<void()> uscita_;
};

class FiltroRifiuto : public QObject {
public:
    FiltroRifiuto(QWidget& casella, std::function<bool()> rifiuta) : QObject(&casella), rifiuta_(std::move(rifiuta)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The condition is asked at each key press, so a box can switch between refusing and
        // accepting while in use.
        if (evento->type() != QEvent::KeyPress || !rifiuta_())
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        switch (tasto->key()) {
        // These keys carry control characters, which the printable test below would let through.
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return !tasto->text().isEmpty() && tasto->text().at(0).isPrint()
                && !(tasto->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        }
    }

private:
    std::function<bool()> rifiuta_;
};

} // namespace

void SuFuoco(QWidget& casella, std::function<void()> entrata, std::function<void()> uscita)
{
    casella.installEventFilter(new FiltroFuoco(casella, std::move(entrata), std::move(uscita)));
}

void RifiutaTasti(QWidget& casella, std::function<bool()> rifiuta)
{
    casella.installEventFilter(new FiltroRifiuto(casella, std::move(rifiuta)));
}
