/*
 * Watches a control through an event filter and runs a rule when the chosen mouse event arrives.
 */
#include "ClicControlli.h"

#include "EseguiEvento.h"

#include <QEvent>
#include <QWidget>

namespace {

class FiltroClic : public QObject {
public:
    // The control is the filter's parent, so Qt deletes the filter with it; whatever the rule
    // captures must live as long.
    FiltroClic(QWidget& controllo, QEvent::Type tipo, std::function<void()> regola)
        : QObject(&controllo), tipo_(tipo), regola_(std::move(regola))
    {
        controllo.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == tipo_)
            EseguiEvento(regola_);
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> regola_;
};

} // namespace

void AlClic(QWidget& controllo, std::function<void()> regola)
{
    // In a double click Qt sends the second press as MouseButtonDblClick, so this rule runs once
    // for the pair.
    new FiltroClic(controllo, QEvent::MouseButtonPress, std::move(regola));
}

void AlDoppioClic(QWidget& controllo, std::function<void()> regola)
{
    new FiltroClic(controllo, QEvent::MouseButtonDblClick, std::move(regola));
}
