/*
 * Runs a given rule when a control gains or loses the focus for a reason that counts, by way of
 * event filters. Each filter is a child of its control, so callers keep no handle to it. The
 * filters consume nothing, and the control still gets its event. FuocoPerCorreggere moves the
 * focus with a reason that the entry rule does not take for the user's.
 */
#include "FuocoControlli.h"

#include "EseguiEvento.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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
        // The type is tested first: the cast holds only because evento_ is FocusIn or FocusOut.
        if (e->type() == evento_ && traControlli(static_cast<QFocusEvent*>(e)->reason()))
            EseguiEvento(regola_);
        return QObject::eventFilter(oggetto, e);
    }

private:
    static bool traControlli(Qt::FocusReason motivo)
    {
        // OtherFocusReason counts, so a focus moved by the program, FuocoPerCorreggere included,
        // runs these rules.
        return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
    }

    QEvent::Type evento_;
    std::function<void()> regola_;
};

// Owned by the box it watches.
class RegolaIngresso : public QObject {
public:
    RegolaIngresso(QWidget& casella, std::function<void()> regola) : QObject(&casella), regola_(std::move(regola))
    {
        casella.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && (primo_ || dallUtente(static_cast<QFocusEvent*>(e)->reason()))) {
            // Cleared before the rule runs: if the rule shows a message box, the focus coming back
            // would otherwise pass for a first entry and run it again.
            primo_ = false;
            EseguiEvento(regola_);
        }
        return QObject::eventFilter(oggetto, e);
    }

private:
    static bool dallUtente(Qt::FocusReason motivo)
    {
        return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
            || motivo == Qt::ShortcutFocusReason;
    }

    std::function<void()> regola_;
    bool primo_ = true;
};

void cursorePerCorreggere(QLineEdit& casella, qsizetype rifiutato)
{
    // In "12#4" a `rifiutato` of 2 selects the "#"; -1, or 4, which is past the text, puts the
    // cursor at the end.
    if (rifiutato >= 0 && rifiutato < casella.text().size()) {
        casella.setSelection(int(rifiutato), 1);
        return;
    }
    casella.deselect();
    casella.end(false);
}

} // namespace

void AllaPresaDelFuoco(QWidget& controllo, std::function<void()> regola)
{
    new RegolaFuoco(controllo, QEvent::FocusIn, std::move(regola));
}

void AllaPerditaDelFuoco(QWidget& controllo, std::function<void()> regola)
{
    new RegolaFuoco(controllo, QEvent::FocusOut, std::move(regola));
}

void AllIngressoNellaCasella(QWidget& casella, std::function<void()> regola)
{
    new RegolaIngresso(casella, std::move(regola));
}

void FuocoPerCorreggere(QWidget& controllo, qsizetype rifiutato)
{
    controllo.setFocus(Qt::OtherFocusReason);
    // The text editors ignore `rifiutato`; a combo box without a line edit just takes the focus.
    if (auto* casella = qobject_cast<QLineEdit*>(&controllo))
        cursorePerCorreggere(*casella, rifiutato);
    else if (auto* lista = qobject_cast<QComboBox*>(&controllo); lista && lista->lineEdit())
        cursorePerCorreggere(*lista->lineEdit(), rifiutato);
    else if (auto* testo = qobject_cast<QPlainTextEdit*>(&controllo))
        testo->moveCursor(QTextCursor::End);
    else if (auto* ricco = qobject_cast<QTextEdit*>(&controllo))
        ricco->moveCursor(QTextCursor::End);
}
