/*
 * Watches three text boxes for clicks and typed keys and moves the editing to a modal window. An
 * event filter notes the key or the click, a queued call sets the mode in Stato and opens the
 * window, and ApriTesto passes text, caret, title and line limit through Stato. The same Stato
 * fields bring the result back, so the mode must be set before the window is built.
 */
#include "TestiLunghi.h"

#include "ui_PaginaTesti.h"

#include "GestoreEventi.h"
#include "Stato.h"
#include "Testo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include <algorithm>

namespace {

const QString LetturaScrittura = QStringLiteral("READWRITE");
const QString SolaLettura = QStringLiteral("READ");

// A key typed into a box marks that the change it makes comes from the keyboard; a
// click calls `clic`. Installed after the box's key filter, it sees the keys first.
class EventiTestoLungo : public QObject {
public:
    // The box owns the filter, which is deleted with it. It is installed on the viewport too,
    // because a scroll area receives its mouse events there, while keys go to the box itself.
    EventiTestoLungo(QPlainTextEdit& casella, std::function<void()> clic)
        : QObject(&casella), clic_(std::move(clic))
    {
        casella.installEventFilter(this);
        casella.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(evento)->text().isEmpty())
            Stato::TastoPremutoTesto = true;
        else if (evento->type() == QEvent::MouseButtonRelease
                 && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            clic_();
        // Events are only observed: returning false lets the box still insert the character or
        // move its caret.
        return false;
    }

private:
    std::function<void()> clic_;
};

} // namespace

TestiLunghi::TestiLunghi(Ui::PaginaTesti& ui, GestoreEventi& eventi, QObject* parent)
    : QObject(parent), ui(ui), eventi_(eventi)
{
    const struct {
        QPlainTextEdit* casella;
        QAbstractButton* vedi;
        void (TestiLunghi::*apri)();
    } testi[] = {{ui.txtMotivCorso, ui.cmdViewC, &TestiLunghi::ApriTestoMotivazione},
                 {ui.txtConAzi, ui.cmdViewA, &TestiLunghi::ApriTestoContenuti},
                 {ui.txtProfIn, ui.cmdViewB, &TestiLunghi::ApriTestoDestinatari}};
    for (const auto& t : testi) {
        const auto apri = t.apri;
        // The click handler is queued, so the caret position read later is the one the click has
        // set.
        new EventiTestoLungo(*t.casella, [this, apri] { apriDopo(apri, LetturaScrittura); });
        connect(t.casella, &QPlainTextEdit::textChanged, this, [this, apri] { txtTesto_Change(apri); });
        connect(t.vedi, &QAbstractButton::clicked, this, [this, apri] { apriDopo(apri, SolaLettura); });
    }
}

void TestiLunghi::txtTesto_Change(void (TestiLunghi::*apri)())
{
    // Changes made by the program, such as filling the box from a record, leave the flag false and
    // open nothing.
    if (Stato::TastoPremutoTesto)
        apriDopo(apri, LetturaScrittura);
}

void TestiLunghi::apriDopo(void (TestiLunghi::*apri)(), const QString& modalita)
{
    QMetaObject::invokeMethod(
        this,
        [this, apri, modalita] {
            eventi_.evento([this, apri, modalita] {
                // Set when the queued call runs, not when it is posted, so the mode belongs to the
                // window opened next.
                Stato::ModalitaTesto = modalita;
                (this->*apri)();
            });
        },
        Qt::QueuedConnection);
}

void TestiLunghi::ApriTestoMotivazione()
{
    ApriTesto(*ui.txtMotivCorso, QStringLiteral("MOTIVAZIONE DEL CORSO."), 10);
}

void TestiLunghi::ApriTestoContenuti()
{
    ApriTesto(*ui.txtConAzi, QStringLiteral("CONTENUTI."), 10);
}

void TestiLunghi::ApriTestoDestinatari()
{
    ApriTesto(*ui.txtProfIn, QStringLiteral("DESTINATARI."), 6);
}

void TestiLunghi::ApriTesto(QPlainTextEdit& casella, const QString& titolo, int righe)
{
    Stato::TestoDescrittivo = casella.toPlainText();
    Stato::PosizioneCursoreTesto = casella.textCursor().position();
    Stato::TitoloTesto = titolo;
    Stato::MaxRigheTesto = righe;
    {
        Testo finestra(casella.window());
        finestra.exec();
    }
    if (Stato::ModalitaTesto != LetturaScrittura)
        return;
    // Testo cleared TastoPremutoTesto when it loaded, so the textChanged raised here does not open
    // the window again. After a cancel, Stato still holds the box's own text.
    casella.setPlainText(Stato::TestoDescrittivo);
    QTextCursor cursore = casella.textCursor();
    // The caret must stay inside the text: position 35 in a text of 20 characters becomes 20.
    cursore.setPosition(std::clamp<int>(Stato::PosizioneCursoreTesto, 0, int(Stato::TestoDescrittivo.size())));
    casella.setTextCursor(cursore);
}
