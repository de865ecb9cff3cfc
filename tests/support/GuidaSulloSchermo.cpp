/*
 * Measures where the help stands on an X server and puts into words what is wrong with its place.
 * Small helpers wait for the window manager, compare frames and stacking, click, or read the
 * scroll position; ostacoliDiPosto gathers the checks of place into one list, and
 * copreSenzaBisogno tries other places on the screen to judge the one taken. The edges of a QRect
 * are inclusive, hence the steps of one pixel. ProvaDellaGuida prepares the page before the tests
 * that use all this.
 */
#include "GuidaSulloSchermo.h"

#include "CorniciX11.h"
#include "FinestraGuida.h"
#include "GuidaSopra.h"
#include "PostoAccanto.h"
#include "SchermoX.h"
#include "Stato.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QtTest>

#include <algorithm>
#include <utility>

bool prendeLaTastiera(const QWidget& finestra)
{
    return QTest::qWaitFor([&finestra] { return QGuiApplication::focusWindow() == finestra.windowHandle(); }, AttesaX);
}

bool sopra(const QWidget& alta, const QWidget& bassa)
{
    // The pile is read from the bottom up. A window not in it has index -1, so a missing alta is
    // never above.
    const QList<WId> pila = PilaX();
    return pila.indexOf(alta.winId()) > pila.indexOf(bassa.winId());
}

QString descrivi(const QRect& r)
{
    return QStringLiteral("%1x%2 in %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect postoDellaGuida(const FinestraGuida& guida)
{
    QRect posto;
    // The frame the server reports must equal the geometry Qt holds, widened by the frame's
    // margins. posto keeps the last reading, so what is returned is the rectangle that matched.
    const auto alPosto = [&] {
        return (posto = CorniceX(guida.winId())) == guida.geometry().marginsAdded(CorniceDi(*guida.windowHandle()));
    };
    return QTest::qWaitFor(alPosto, AttesaX) ? posto : QRect();
}

QTextBrowser& paginaDi(const FinestraGuida& guida)
{
    return *guida.findChild<QTextBrowser*>();
}

int inCima(const FinestraGuida& guida)
{
    // The point is in the coordinates of the visible page, so the answer changes as the page
    // scrolls.
    return paginaDi(guida).cursorForPosition(QPoint(0, 0)).position();
}

bool restaInCima(const FinestraGuida& guida, int posizione)
{
    // Both ends of the laid-out line count. After the text flows again the line may begin before
    // posizione and still hold it.
    QTextCursor riga = paginaDi(guida).cursorForPosition(QPoint(0, 0));
    const int inizio = riga.position();
    riga.movePosition(QTextCursor::EndOfLine);
    return inizio <= posizione && posizione <= riga.position();
}

QPoint fuoriDa(const QRect& finestra, const QRect& sopra)
{
    // Keeps off the borders and the title bar. A 640x480 frame at 0,0 leaves 10,30 to 629,469; if
    // sopra spans x 300 to 499 over the full height, the left part is 290 wide and the right 130,
    // so the point is 154,249.
    const QRect c = finestra.adjusted(10, 30, -10, -10);
    const QList<QRect> parti = {QRect(c.topLeft(), QPoint(std::min(c.right(), sopra.left() - 1), c.bottom())),
                                QRect(QPoint(std::max(c.left(), sopra.right() + 1), c.top()), c.bottomRight()),
                                QRect(c.topLeft(), QPoint(c.right(), std::min(c.bottom(), sopra.top() - 1))),
                                QRect(QPoint(c.left(), std::max(c.top(), sopra.bottom() + 1)), c.bottomRight())};
    // A side with no room gives a rectangle with crossed edges, which is not valid and counts as
    // 0.
    const auto area = [](const QRect& r) { return r.isValid() ? qint64(r.width()) * r.height() : 0; };
    const QRect piuGrande = std::ranges::max(parti, {}, area);
    return area(piuGrande) > 0 ? piuGrande.center() : c.center();
}

bool cliccaSullaGuida(const FinestraGuida& guida, const QWidget& finestra)
{
    // The help is the window to click and finestra the one that may cover it, so the help's frame
    // goes first.
    CliccaX(fuoriDa(CorniceX(guida.winId()), CorniceX(finestra.winId())));
    return QTest::qWaitFor([&guida] { return guida.isActiveWindow(); }, AttesaX);
}

QList<const QWidget*> comandiDi(const QWidget& finestra)
{
    QList<const QWidget*> comandi;
    // findChildren also goes down into child windows, whose widgets have another window() and are
    // left out.
    for (const QAbstractButton* b : finestra.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->window() == &finestra)
            comandi << b;
    // Labels come after the buttons because a label counts only when its buddy is already in the
    // list.
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>())
        if (etichetta->isVisible() && etichetta->window() == &finestra && comandi.contains(etichetta->buddy()))
            comandi << etichetta;
    return comandi;
}

QStringList comandiCoperti(const QWidget& finestra)
{
    QStringList coperti;
    for (const QWidget* comando : comandiDi(finestra)) {
        if (CopertoDa(*comando).contains(QStringLiteral("FinestraGuida")))
            coperti << comando->objectName();
    }
    return coperti;
}

namespace {

// A control of a window the user clicks or types in, where the X server shows it.
struct Campo {
    const QWidget* widget;
    QRect rettangolo;
};

bool eUnCampo(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w)
           || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
           || qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w)
           || qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTabBar*>(&w)
           || qobject_cast<const QCalendarWidget*>(&w);
}

// The controls among the widgets in `contenitore`, a widget of `finestra` whose client
// area begins at `origine` on the screen: each whole, with the labels that name it.
void aggiungiCampi(const QWidget& contenitore, const QWidget& finestra, QPoint origine, QList<Campo>& campi)
{
    const auto sulloSchermo = [&](const QWidget& w) {
        return QRect(origine + w.mapTo(&finestra, QPoint(0, 0)), w.size());
    };
    // The descent stops at a control, so a spin box counts once and the line edit inside it is not
    // counted again.
    for (const QWidget* w : contenitore.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisible())
            continue;
        if (!eUnCampo(*w)) {
            aggiungiCampi(*w, finestra, origine, campi);
            continue;
        }
        Campo campo{w, sulloSchermo(*w)};
        // The union is the bounding rectangle, so the gap between a label and its control counts
        // as covered too.
        for (const QLabel* etichetta : finestra.findChildren<QLabel*>())
            if (etichetta->buddy() == w && etichetta->isVisible())
                campo.rettangolo |= sulloSchermo(*etichetta);
        campi << campo;
    }
}

QStringList nomiDi(const QList<Campo>& campi)
{
    QStringList nomi;
    for (const Campo& c : campi)
        nomi << c.widget->objectName();
    return nomi;
}

} // namespace

QStringList copreSenzaBisogno(const FinestraGuida& guida, const QWidget& finestra, const QWidget& conLaTastiera)
{
    const QRect posto = CorniceX(guida.winId());
    const QRect cornice = CorniceX(finestra.winId());
    const QPoint origine = RettangoloX(finestra).topLeft();
    // The rows from the top of the frame to the one above the client area: a frame at y 100 with
    // its client area at 130 gives 100 to 129.
    const QRect titolo(cornice.topLeft(), QPoint(cornice.right(), origine.y() - 1));
    const QRect campo = RettangoloX(conLaTastiera);
    QList<Campo> campi;
    aggiungiCampi(finestra, finestra, origine, campi);
    // A control that contains the widget with the keys goes too, such as a spin box whose line
    // edit has them.
    campi.removeIf([&conLaTastiera](const Campo& c) {
        return c.widget == &conLaTastiera || c.widget->isAncestorOf(&conLaTastiera);
    });
    const auto coperti = [&campi](const QRect& r) {
        QList<Campo> sotto;
        std::ranges::copy_if(campi, std::back_inserter(sotto),
                             [&r](const Campo& c) { return r.intersects(c.rettangolo); });
        return sotto;
    };
    // The meno a place of the smallest size hides, over the title bar or off it, on a
    // grid of 4 px and along the screen's right and bottom edges.
    const QSize minima = DimensioneMinima(DimensioneGuida.grownBy(CorniceDi(*guida.windowHandle())));
    const QRect schermo = guida.screen()->availableGeometry();
    // The last position is added even off the grid: passi(0, 10) gives 0, 4, 8, 10. With no room
    // to move, only ultimo is tried.
    const auto passi = [](int primo, int ultimo) {
        QList<int> p;
        for (int i = primo; i < ultimo; i += 4)
            p << i;
        return p << ultimo;
    };
    // One more than the controls there are means that no place was found; neither comparison below
    // can then report an obstacle.
    qsizetype meno = campi.size() + 1, menoFuoriDalTitolo = campi.size() + 1;
    for (int y : passi(schermo.top(), schermo.bottom() + 1 - minima.height())) {
        for (int x : passi(schermo.left(), schermo.right() + 1 - minima.width())) {
            const QRect r(QPoint(x, y), minima);
            if (r.intersects(campo))
                continue;
            const qsizetype n = coperti(r).size();
            meno = std::min(meno, n);
            if (!r.intersects(titolo))
                menoFuoriDalTitolo = std::min(menoFuoriDalTitolo, n);
        }
    }
    const QList<Campo> qui = coperti(posto);
    QStringList ostacoli;
    // If the best place hides 2 controls, a help hiding 3 is reported. One hiding 2 may still be
    // reported for the title bar, unless each place off it hides more than 2.
    if (qui.size() > meno)
        ostacoli << QStringLiteral("la guida (%1) copre %2 campi (%3), un posto di %4 ne copre %5")
                        .arg(descrivi(posto))
                        .arg(qui.size())
                        .arg(nomiDi(qui).join(QStringLiteral(", ")), descrivi(QRect(QPoint(), minima)))
                        .arg(meno);
    else if (posto.intersects(titolo) && menoFuoriDalTitolo <= qui.size())
        ostacoli << QStringLiteral("la guida (%1) copre il titolo, un posto di %2 fuori dal titolo ne copre %3 campi")
                        .arg(descrivi(posto), descrivi(QRect(QPoint(), minima)))
                        .arg(menoFuoriDalTitolo);
    // Checked apart from the chain above, since a help could hide few controls just by being too
    // small.
    if (posto.width() < minima.width() || posto.height() < minima.height())
        ostacoli << QStringLiteral("la guida (%1) è più piccola di %2")
                        .arg(descrivi(posto), descrivi(QRect(QPoint(), minima)));
    return ostacoli;
}

QStringList ostacoliDiPosto(const QWidget& guida, const QWidget& finestra, const QWidget& campo)
{
    const QRect schermo = guida.screen()->geometry();
    const QRect posto = CorniceX(guida.winId());
    const QRect cornice = CorniceX(finestra.winId());
    QStringList ostacoli;
    if (!schermo.contains(posto))
        ostacoli << QStringLiteral("la guida (%1) esce dallo schermo").arg(descrivi(posto));
    if (!schermo.contains(cornice))
        ostacoli << QStringLiteral("la finestra (%1) esce dallo schermo").arg(descrivi(cornice));
    const QSize intera = DimensioneGuida.grownBy(CorniceDi(*guida.windowHandle()));
    // Uses the help's opening size, not its present one. On a screen 1280 wide, frames of 600 and
    // 650 fit, so any overlap is reported; 700 and 650 do not.
    if (cornice.width() + intera.width() <= schermo.width() && posto.intersects(cornice))
        ostacoli << QStringLiteral("la guida (%1) copre la finestra (%2), e lo schermo le tiene affiancate")
                        .arg(descrivi(posto), descrivi(cornice));
    const QStringList copertura = CopertoDa(campo);
    if (!copertura.isEmpty())
        ostacoli << QStringLiteral("%1 copre %2").arg(copertura.join(QStringLiteral(", ")), campo.objectName());
    ostacoli << copreSenzaBisogno(*FinestraGuida::istanza(), finestra, campo);
    if (!sopra(guida, finestra))
        ostacoli << QStringLiteral("la guida è sotto la finestra");
    return ostacoli;
}

ProvaDellaGuida::ProvaDellaGuida(QList<int> argomenti) : argomenti_(std::move(argomenti)) {}

void ProvaDellaGuida::initTestCase()
{
    // When this fails Qt Test runs none of the test functions.
    QVERIFY(SuServerX());
    Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
    scriviGuidaLunga(Stato::FileAiuto, argomenti_);
}

void ProvaDellaGuida::cleanup()
{
    // Qt Test calls this after a failed test too.
    FinestraGuida::istanza()->hide();
}
