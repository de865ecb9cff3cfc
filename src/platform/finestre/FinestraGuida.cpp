#include "FinestraGuida.h"

#include "ArgomentoGuida.h"
#include "CorniciX11.h"
#include "LetturaLimitata.h"
#include "MsgBox.h"
#include "PaginaGuida.h"
#include "PostoAccanto.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

QPointer<FinestraGuida>& unica()
{
    static QPointer<FinestraGuida> finestra;
    return finestra;
}

QRect rettangoloSulloSchermo(const QWidget& campo)
{
    return {campo.mapToGlobal(QPoint(0, 0)), campo.size()};
}

QWidget* finestraDi(const QWindow* finestra)
{
    const QWidgetList finestre = QApplication::topLevelWidgets();
    const auto trovata = std::find_if(finestre.begin(), finestre.end(),
                                      [finestra](const QWidget* w) { return w->windowHandle() == finestra; });
    return trovata != finestre.end() ? *trovata : nullptr;
}

// The field of `finestra` with the keys, or that takes them when the window is active
// again (a window that closed over it, the window manager not having given it the keys
// yet); none when no field of it has had them.
const QWidget* campoConLaTastiera(const QWindow* finestra)
{
    const QWidget* w = finestraDi(finestra);
    return w ? w->focusWidget() : nullptr;
}

// Whether a modal window that `finestra` was not opened from blocks it.
bool bloccata(const QWindow& finestra)
{
    const QWindow* modale = QGuiApplication::modalWindow();
    return modale && modale != &finestra && !modale->isAncestorOf(&finestra, QWindow::IncludeTransients);
}

// How often and how many times the window manager is asked to give the keys to a window.
constexpr int IntervalloTastiera = 50;
constexpr int RichiesteTastiera = 60;

// `comando` on the screen with the labels among `didascalie` that name it (their buddy):
// a label beside a button is part of the command, as a click on it runs the button.
QRect conLeDidascalie(const QWidget& comando, const QList<QLabel*>& didascalie)
{
    QRect rettangolo = rettangoloSulloSchermo(comando);
    for (const QLabel* etichetta : didascalie) {
        if (etichetta->buddy() == &comando && etichetta->isVisible())
            rettangolo |= rettangoloSulloSchermo(*etichetta);
    }
    return rettangolo;
}

// The controls the user clicks or types in among the widgets of `contenitore`, but
// `campo`: each one whole, with what it holds (a list with its rows, a calendar) and
// with its labels among `didascalie`; and the other labels, which say what the fields
// are. A tab widget, which takes the keys too, is not one control but its tabs and the
// controls of the page it shows.
void aggiungiIngombri(const QWidget& contenitore, const QWidget* campo, const QList<QLabel*>& didascalie,
                      Ingombri& ingombri)
{
    for (const QWidget* w : contenitore.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisible() || w == campo)
            continue;
        const auto* etichetta = qobject_cast<const QLabel*>(w);
        if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QTabWidget*>(w))
            ingombri.comandi << conLeDidascalie(*w, didascalie);
        else if (etichetta && !etichetta->buddy() && !etichetta->text().isEmpty())
            ingombri.etichette << rettangoloSulloSchermo(*etichetta);
        else
            aggiungiIngombri(*w, campo, didascalie, ingombri);
    }
}

// The window beneath `chiusa` once it has closed: the one it stood on; for a window
// that stood on none (opened beside the menu), the modal window on top, else the
// program's window the window manager stacks highest, `guida` aside.
QWindow* finestraSottoLaChiusa(const QWindow& chiusa, const QWindow* guida)
{
    if (QWindow* sotto = chiusa.transientParent())
        return sotto;
    if (QWindow* modale = QGuiApplication::modalWindow(); modale && modale != &chiusa && modale->isVisible())
        return modale;
    QWindow* piuAlta = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        const bool finestraDelProgramma = w->type() == Qt::Window || w->type() == Qt::Dialog;
        if (w != &chiusa && w != guida && w->isVisible() && finestraDelProgramma && finestraDi(w)
            && (!piuAlta || StaSopra(*w, *piuAlta)))
            piuAlta = w;
    }
    return piuAlta;
}

// What the help should hide least of in `finestra`, where Qt believes the window is
// shifted by `scarto` to where the window manager has it.
Ingombri ingombriDi(const QWindow& finestra, QPoint scarto)
{
    const QWidget* campo = campoConLaTastiera(&finestra);
    const QMargins cornice = CorniceDi(finestra);
    const QRect intera = finestra.geometry().marginsAdded(cornice);
    Ingombri ingombri{campo ? rettangoloSulloSchermo(*campo) : QRect(), {}, intera,
                      QRect(intera.topLeft(), QSize(intera.width(), cornice.top())), {}};
    if (const QWidget* w = finestraDi(&finestra))
        aggiungiIngombri(*w, campo, w->findChildren<QLabel*>(), ingombri);
    ingombri.campo.translate(scarto);
    for (QList<QRect>* elenco : {&ingombri.comandi, &ingombri.etichette}) {
        for (QRect& r : *elenco)
            r.translate(scarto);
    }
    ingombri.finestra.translate(scarto);
    ingombri.titolo.translate(scarto);
    return ingombri;
}

} // namespace

FinestraGuida* FinestraGuida::istanza()
{
    QPointer<FinestraGuida>& finestra = unica();
    if (!finestra) {
        finestra = new FinestraGuida;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, finestra, &QObject::deleteLater);
    }
    return finestra;
}

QWidget* FinestraGuida::finestraAccanto()
{
    const FinestraGuida* guida = unica();
    return guida && guida->isVisible() ? finestraDi(guida->accanto_) : nullptr;
}

// An ordinary window, not a dialog: a window manager keeps a dialog that stands on no
// window above every window of the program.
FinestraGuida::FinestraGuida(QWidget* parent)
    : QDialog(parent, Qt::Window), testo_(new PaginaGuida(this)), tastiera_(new QTimer(this))
{
    setObjectName(QStringLiteral("FinestraGuida"));
    // The keys stay where the user types; a click on the help gives them to it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    testo_->setObjectName(QStringLiteral("testoGuida"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(testo_);
    // The place may make the help smaller than its page would have it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    resize(voluta_);
    create();
    // The window manager gives the keys of its own accord to the window that had them
    // last when a box or a window closes, and a busy manager does so late, after the
    // window beneath has them again: the help is given them only by a click on it.
    windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    windowHandle()->installEventFilter(this);
    tastiera_->setInterval(IntervalloTastiera);
    connect(tastiera_, &QTimer::timeout, this, &FinestraGuida::chiediLaTastiera);
    connect(qApp, &QApplication::focusChanged, this, &FinestraGuida::scopriIlCampo);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FinestraGuida::restaSullaModale);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FinestraGuida::lasciaLaTastiera);
}

bool FinestraGuida::mostra(const QString& fileAiuto, int contesto, const QWidget* finestra)
{
    if (!carica(fileAiuto))
        return false;
    setWindowTitle(TitoloProgramma());
    QWindow* richiesta = finestra ? finestra->window()->windowHandle() : finestraDellaRichiesta();
    if (richiesta && richiesta != accanto_)
        poggiaSu(richiesta);
    mettitiAccanto();
    show();
    // Qt writes no transient window of an ordinary window as it shows it.
    AnnunciaFinestraSotto(*windowHandle(), finestraSotto());
    raise();
    // The keyboard scrolls the page once a click has given the help the keys.
    testo_->setFocus();
    vaiAllArgomento(contesto);
    return true;
}

void FinestraGuida::vaiAllArgomento(int contesto)
{
    if (contesto == 0)
        testo_->verticalScrollBar()->setValue(0);
    else
        testo_->scrollToAnchor(QString::number(contesto));
}

// The page is read as the program reads every file at its own names, never by the
// browser from the name: a pipe or a huge file put there cannot stop or swamp the
// program. Its links lead to its own anchors only.
bool FinestraGuida::carica(const QString& fileAiuto)
{
    const QString pagina = QFileInfo(fileAiuto).absoluteFilePath();
    if (pagina == pagina_)
        return true;
    const LetturaLimitata::Lettura letta = LetturaLimitata::Leggi(pagina, LetturaLimitata::MassimoGuida);
    if (!letta.letta())
        return false;
    QStringDecoder decodifica(QStringConverter::encodingForHtml(letta.byte).value_or(QStringConverter::Utf8));
    testo_->setHtml(decodifica(letta.byte));
    pagina_ = pagina;
    return true;
}

QWindow* FinestraGuida::finestraDellaRichiesta() const
{
    QWidget* finestra = QApplication::activeModalWidget();
    if (!finestra)
        finestra = QApplication::activeWindow();
    return finestra && finestra != this ? finestra->windowHandle() : nullptr;
}

// The window manager may place a window only after F1 has been pressed in it: the help
// follows the window to where it is put.
void FinestraGuida::poggiaSu(QWindow* finestra)
{
    disconnect(chiusuraAccanto_);
    for (const QMetaObject::Connection& c : spostamentoAccanto_)
        disconnect(c);
    if (accanto_)
        accanto_->removeEventFilter(this);
    accanto_ = finestra;
    windowHandle()->setTransientParent(finestraSotto());
    AnnunciaFinestraSotto(*windowHandle(), finestraSotto());
    if (!finestra)
        return;
    finestra->installEventFilter(this);
    chiusuraAccanto_ = connect(finestra, &QWindow::visibleChanged, this, &FinestraGuida::passaAllaFinestraSotto);
    spostamentoAccanto_ = {connect(finestra, &QWindow::xChanged, this, &FinestraGuida::seguiLaFinestra),
                           connect(finestra, &QWindow::yChanged, this, &FinestraGuida::seguiLaFinestra)};
}

void FinestraGuida::seguiLaFinestra()
{
    if (isVisible())
        mettitiAccanto();
}

QWindow* FinestraGuida::finestraSotto() const
{
    return accanto_ && accanto_->modality() != Qt::NonModal ? accanto_.data() : nullptr;
}

// The window beneath is the one the closed window stood on. It takes the keys once the
// closed one is gone (a window closing may close the one beneath it at once), and the
// help stays above it as it was above the closed one, placed as F1 there would place it,
// at its topic where it has one.
// With no window of the program left on screen (the start-up's settings saved, before
// the menu shows) the help has nothing to stand beside: it would linger where that
// window was, over whatever opens next, so it hides.
void FinestraGuida::passaAllaFinestraSotto()
{
    if (!accanto_ || accanto_->isVisible())
        return;
    QWindow* sotto = finestraSottoLaChiusa(*accanto_, windowHandle());
    const WId chiusa = accanto_->handle() ? accanto_->winId() : 0;
    poggiaSu(sotto);
    if (!sotto) {
        hide();
        return;
    }
    if (const QWidget* w = finestraDi(sotto); w && ArgomentoDi(*w))
        vaiAllArgomento(*ArgomentoDi(*w));
    QMetaObject::invokeMethod(this, [this, sotto = QPointer<QWindow>(sotto), chiusa] { restaSopra(sotto, chiusa); },
                              Qt::QueuedConnection);
}

void FinestraGuida::restaSopra(QWindow* sotto, WId chiusa)
{
    if (sotto && sotto == accanto_ && sotto->isVisible())
        passaLaTastiera(sotto, chiusa, isVisible(), isVisible());
}

// The window manager gives the keys to the window that had them last when one closes,
// which may be the help, and may be slow to give them where they are asked for.
void FinestraGuida::passaLaTastiera(QWindow* finestra, WId chiusa, bool sopra, bool mettiti)
{
    perLaTastiera_ = finestra;
    chiusa_ = chiusa;
    sopraDopo_ = sopra;
    mettitiDopo_ = mettiti;
    richieste_ = 0;
    tastiera_->start();
    chiediLaTastiera();
}

// Asked again while the keys are nowhere, in the help or in a window that has gone,
// also where Qt has not heard yet that the manager took them from the window; never once
// they are in another window of the program, which has taken them since, nor once they
// are in another program's window: the user has gone there. The manager raises the
// window it gives the keys to: once that window has them, the help that was above it
// goes back above it, raised only while that window stands above it. A busy manager
// lets go of the closed window late, and may then take the keys from the window that
// has them: they are watched until it has let go.
void FinestraGuida::chiediLaTastiera()
{
    QWindow* finestra = perLaTastiera_;
    const QWindow* conLaTastiera = QGuiApplication::focusWindow();
    const bool altrove = conLaTastiera && conLaTastiera != windowHandle() && conLaTastiera->isVisible();
    const bool ancora = finestra && finestra->isVisible() && !bloccata(*finestra) && !TastieraAdAltriProgrammi()
                        && richieste_++ < RichiesteTastiera;
    const bool nellaFinestra = ancora && conLaTastiera == finestra;
    if (ancora && (!altrove || (nellaFinestra && TastieraInNessunaFinestra()))) {
        finestra->requestActivate();
        return;
    }
    if (nellaFinestra && sopraDopo_ && isVisible() && !StaSopra(*windowHandle(), *finestra)) {
        windowHandle()->raise();
        return;
    }
    if (nellaFinestra && chiusa_ && AncoraGestita(chiusa_))
        return;
    smettiDiChiedere();
}

// Only the window with the keys is sure to say its field with the keys (a window that
// closed over it may have taken it along).
void FinestraGuida::smettiDiChiedere()
{
    tastiera_->stop();
    sopraDopo_ = false;
    if (std::exchange(mettitiDopo_, false) && isVisible() && perLaTastiera_ && perLaTastiera_ == accanto_)
        mettitiAccanto();
}

// A click on the help gives it the keys (which the manager never gives it): a window
// they are being asked for no longer takes them, and the help stays where the user
// found it. A click into its window, which the manager may raise above the help, keeps
// the help above a modal one.
bool FinestraGuida::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress && oggetto == accanto_)
        restaSullaModale(accanto_);
    if (evento->type() == QEvent::MouseButtonPress && oggetto == windowHandle()) {
        if (tastiera_->isActive()) {
            mettitiDopo_ = false;
            smettiDiChiedere();
        }
        windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        windowHandle()->requestActivate();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraGuida::lasciaLaTastiera(QWindow* attiva)
{
    if (attiva && attiva != windowHandle())
        windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

QMargins FinestraGuida::cornice() const
{
    if (isVisible())
        return CorniceDi(*windowHandle());
    // When the window manager does not say the frame of the help it has not framed yet,
    // that frame is taken to be as wide as that of the window the help is beside.
    const QMargins accanto = accanto_ ? CorniceDi(*accanto_) : QMargins();
    return windowHandle() ? CorniceAttesa(*windowHandle(), accanto) : accanto;
}

QSize FinestraGuida::dimensioneVoluta()
{
    if (data_.isValid() && size() != data_)
        voluta_ = size();
    return voluta_;
}

void FinestraGuida::prendiPosto(const QRect& posto, const QMargins& bordi)
{
    const QRect dentro = posto.marginsRemoved(bordi);
    data_ = dentro.size();
    setGeometry(dentro);
}

// The window manager may have placed the window elsewhere than Qt has heard: the help
// goes where the window really is, and a window left where it is still gets that place
// from the program, so that Qt hears of it.
void FinestraGuida::mettitiAccanto()
{
    if (!accanto_ || !accanto_->screen())
        return;
    const QMargins bordi = cornice();
    const QPoint scarto = PostoSulloSchermo(*accanto_) - accanto_->position();
    const PostiAccanto posti = PostoAccanto(dimensioneVoluta().grownBy(bordi), ingombriDi(*accanto_, scarto),
                                            accanto_->screen()->availableGeometry());
    if (!posti.spostamento.isNull() || !scarto.isNull())
        accanto_->setPosition(accanto_->position() + scarto + posti.spostamento);
    prendiPosto(posti.aiuto, bordi);
}

// A window manager may raise a modal window the user clicks into above the windows
// that stand on it, also when that window has the keys already, as it raises a window
// with the box it closes: the help goes back above its window when that window takes
// the keys or a click, while it is the modal window on top (every window opened after
// it is modal, and above it).
void FinestraGuida::restaSullaModale(QWindow* attiva)
{
    if (isVisible() && attiva && attiva == accanto_ && attiva == QGuiApplication::modalWindow())
        windowHandle()->raise();
}

void FinestraGuida::scopriIlCampo(QWidget*, QWidget* campo)
{
    if (isVisible() && campo && campo->window()->windowHandle() == accanto_
        && geometry().marginsAdded(cornice()).intersects(rettangoloSulloSchermo(*campo)))
        mettitiAccanto();
}

// A window manager stacks a box with the window it stands on (openbox with every
// modal window beneath it, as far as the first that is not modal): the box shown above
// the help stands on the help, which stands on the box's window, so that the manager
// stacks the box, the help and that window in this order.
FinestraGuida::AlSuoPosto::AlSuoPosto(QWidget& box)
{
    const FinestraGuida* guida = unica();
    const QWidget* finestra = box.parentWidget();
    QWindow* sotto = finestra ? finestra->window()->windowHandle() : nullptr;
    if (!guida || !guida->isVisible() || !sotto)
        return;
    finestra_ = sotto;
    scatola_ = &box;
    sopra_ = StaSopra(*guida->windowHandle(), *sotto);
    if (!sopra_)
        return;
    AnnunciaFinestraSotto(*guida->windowHandle(), sotto);
    box.winId();
    box.windowHandle()->setTransientParent(guida->windowHandle());
}

FinestraGuida::AlSuoPosto::~AlSuoPosto()
{
    FinestraGuida* guida = unica();
    if (!guida || !finestra_)
        return;
    if (guida->isVisible())
        AnnunciaFinestraSotto(*guida->windowHandle(), guida->finestraSotto());
    guida->passaLaTastiera(finestra_, scatola_ ? scatola_->internalWinId() : 0, sopra_, false);
}
