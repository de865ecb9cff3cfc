#include "ScatolaMessaggio.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

namespace {

// The room beside the title that the window manager's title bar takes, in lines of the
// title's font: the window's icon and its buttons (minimise, maximise, close) with their
// spacing.
constexpr int RigheAccantoAlTitolo = 8;

// How many times in a row the box takes back its size from a window manager that reports
// another: a manager that insists on its own gets it, rather than an exchange without
// end.
constexpr int RipreseDellaDimensione = 2;
// A window manager busy with other work reports late, a few times, the size the box's
// window was made with: those reports are taken back up to this many times.
constexpr int RitardiDellaDimensione = 8;

// The width that shows the whole title: its text in the title font, bold as most window
// managers draw it, and the room of the title bar's icon and buttons.
int larghezzaPerIlTitolo(const QString& titolo)
{
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    const QFontMetrics misure(carattere);
    return misure.horizontalAdvance(titolo) + RigheAccantoAlTitolo * misure.height();
}

// The frame the window manager puts around the program's windows, as it framed the
// window the box belongs to; none when there is no such window.
QMargins cornice(const QWidget* finestra)
{
    if (!finestra)
        return {};
    const QRect dentro = finestra->geometry();
    const QRect fuori = finestra->frameGeometry();
    return {dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
            fuori.bottom() - dentro.bottom()};
}

// The place, frame excluded, that centres `finestra` on `madre` within `spazio`.
// The window manager frames both alike, so their frames are centred too.
QRect alCentroDi(const QWidget& finestra, const QWidget& madre, const QRect& spazio)
{
    QRect posto(QPoint(), finestra.size());
    posto.moveCenter(madre.geometry().center());
    posto.moveLeft(qBound(spazio.left(), posto.left(), spazio.right() - posto.width() + 1));
    posto.moveTop(qBound(spazio.top(), posto.top(), spazio.bottom() - posto.height() + 1));
    return posto;
}

} // namespace

ScatolaMessaggio::ScatolaMessaggio(QWidget* finestra) : QMessageBox(finestra) {}

QRect ScatolaMessaggio::spazio() const
{
    const QWidget* madre = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* schermo = madre ? madre->screen() : screen();
    return schermo->availableGeometry().marginsRemoved(cornice(madre));
}

// The message box sizes itself to its text when it is shown and whenever its layout
// changes; the box then fits its title and the screen. Once its text scrolls, the box
// keeps the size it was given.
bool ScatolaMessaggio::event(QEvent* evento)
{
    if (evento->type() == QEvent::Resize && isVisible())
        contaLaDimensioneRiportata(evento->spontaneous());
    if (evento->type() != QEvent::LayoutRequest || !isVisible())
        return QMessageBox::event(evento);
    // The message box resizes itself here, and a resize sends the window system the
    // place the window last reported: the box's own place goes first.
    restaAlSuoPosto();
    if (scorrevole_)
        return QDialog::event(evento);
    const bool gestito = QMessageBox::event(evento);
    entraNelloSchermo();
    return gestito;
}

// The box takes its place once it knows its size, as an explicit position, which a
// window manager keeps: it does not place the box by its own rules.
void ScatolaMessaggio::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous())
        fatta_ = size();
    QMessageBox::showEvent(evento);
    if (evento->spontaneous())
        return;
    riprese_ = 0;
    ritardi_ = 0;
    entraNelloSchermo();
    if (parentWidget())
        setGeometry(alCentroDi(*this, *parentWidget()->window(), spazio()));
    posto_ = geometry().topLeft();
}

// A size the window system reports other than the box's own is taken back: the late
// reports of the size its window was made with up to a bound each time it is shown, any
// other size twice in a row at most (a report of the box's own size after it was taken
// back says that the other was late, not a window manager that insists).
void ScatolaMessaggio::contaLaDimensioneRiportata(bool dalSistema)
{
    if (size() == minimumSize()) {
        if (dalSistema)
            riprese_ = 0;
        return;
    }
    int& volte = size() == fatta_ ? ritardi_ : riprese_;
    if (volte >= (size() == fatta_ ? RitardiDellaDimensione : RipreseDellaDimensione))
        return;
    ++volte;
    QMetaObject::invokeMethod(this, &ScatolaMessaggio::riprendiLaSuaDimensione, Qt::QueuedConnection);
}

// A window manager busy with other work may report, after the box took its size, the
// size its window was made with; the box's fixed size stays the one it gave itself, and
// the box takes it back where it stands, a bounded number of times.
void ScatolaMessaggio::riprendiLaSuaDimensione()
{
    if (!isVisible() || minimumSize() != maximumSize())
        return;
    restaAlSuoPosto();
    resize(minimumSize());
}

// The window system reports the places the box's window had before the box took its
// own (where it was made, where the dialog first put it) some time after the box has
// taken it, later still on a busy machine; meanwhile Qt resizes the window where the
// last report put it, which the window manager then keeps. The box's place is given
// again, frame excluded, before any resize while it is shown.
void ScatolaMessaggio::restaAlSuoPosto()
{
    QWindow* finestra = windowHandle();
    const QRect voluto(posto_, size());
    if (isVisible() && finestra && finestra->geometry() != voluto)
        finestra->setGeometry(voluto);
}

// From the size the message box gave itself (its fixed size), never the one the window
// system last reported.
void ScatolaMessaggio::entraNelloSchermo()
{
    const QRect posto = spazio();
    const QSize data = minimumSize();
    int larghezza = qMin(qMax(data.width(), larghezzaPerIlTitolo(windowTitle())), posto.width());
    int altezza = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(larghezza) : data.height();
    if (altezza > posto.height()) {
        rendiScorrevole();
        // The text keeps its width beside the scroll bar.
        larghezza = qMin(larghezza + style()->pixelMetric(QStyle::PM_ScrollBarExtent), posto.width());
        altezza = posto.height();
    }
    setFixedSize(larghezza, altezza);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

void ScatolaMessaggio::rendiScorrevole()
{
    auto* griglia = qobject_cast<QGridLayout*>(layout());
    QLabel* testo = nullptr;
    for (QLabel* etichetta : findChildren<QLabel*>())
        if (!etichetta->text().isEmpty() && etichetta->text() == text())
            testo = etichetta;
    if (!griglia || !testo)
        return;
    int riga = 0;
    int colonna = 0;
    int righe = 0;
    int colonne = 0;
    griglia->getItemPosition(griglia->indexOf(testo), &riga, &colonna, &righe, &colonne);
    griglia->removeWidget(testo);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("areaTesto"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(testo);
    // The text stands on the box's background, as it did.
    area->viewport()->setAutoFillBackground(false);
    testo->setAutoFillBackground(false);
    griglia->addWidget(area, riga, colonna, righe, colonne);
    scorrevole_ = true;
}
