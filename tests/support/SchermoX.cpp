/*
 * Asks the X server about windows by running xprop and xwininfo and parsing their text, and acts
 * on it through xdotool or raw xcb requests. The small parsers in the first unnamed namespace turn
 * that text into window ids, numbers and rectangles, and the public functions combine them.
 * CopertoDa draws on most of this: the stacking order, then each higher window's frame against the
 * widget's rectangle. The functions that send events borrow the connection Qt already has open, so
 * they need a running application on the xcb platform.
 */
#include "SchermoX.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// Blocks until the tool ends and returns what it printed. A tool that is not installed, exits with
// an error or takes over 10 seconds stops the whole test run, so callers never have to handle a
// failed reading.
QString uscita(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(10000) || processo.exitCode() != 0)
        qFatal("%s non risponde", qPrintable(programma));
    return QString::fromLocal8Bit(processo.readAllStandardOutput());
}

QString proprieta(WId finestra, const char* nome)
{
    return uscita(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(finestra),
                                            QString::fromLatin1(nome)});
}

// Keeps the order of the text, which PilaX relies on for the stacking: "# 0x1c00007, 0x2a00003"
// gives those two ids, the lower window first. A property that is not set prints no hexadecimal
// number and gives an empty list.
QList<WId> identificativi(const QString& testo)
{
    QList<WId> trovati;
    static const QRegularExpression esadecimale(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : esadecimale.globalMatch(testo))
        trovati << m.captured().toULongLong(nullptr, 16);
    return trovati;
}

// The numbers after the '=' of an xprop line.
QList<int> numeri(const QString& testo)
{
    QList<int> trovati;
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 1" gives 1, 1, 24, 1. With no '=' in the text, as
    // for a property that is not set, the section is empty and so is the list.
    for (const QString& n : testo.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
        trovati << n.trimmed().toInt();
    return trovati;
}

// Reads the integer after "nome:" in xwininfo's output. The sign matters for a window partly off
// the left or top of the screen; a label that is not there gives 0.
int valore(const QString& testo, const QString& nome)
{
    const QRegularExpression riga(QRegularExpression::escape(nome) + QStringLiteral(":\\s*(-?\\d+)"));
    return riga.match(testo).captured(1).toInt();
}

QRect areaDelCliente(WId finestra)
{
    const QString info = uscita(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(finestra)});
    return {valore(info, QStringLiteral("Absolute upper-left X")), valore(info, QStringLiteral("Absolute upper-left Y")),
            valore(info, QStringLiteral("Width")), valore(info, QStringLiteral("Height"))};
}

QString nome(WId finestra)
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // internalWinId() only looks, whereas winId() would create a native window for a widget
        // that has none yet.
        if (w->internalWinId() == finestra)
            return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    return QStringLiteral("0x%1").arg(finestra, 0, 16);
}

} // namespace

bool SuServerX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QList<WId> PilaX()
{
    return identificativi(uscita(QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

bool SiVedeConLaTastiera(const QWidget& finestra, WId chiusa)
{
    const QList<WId> attiva =
        identificativi(uscita(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    // An empty answer makes value(0) return 0, which matches no real window.
    return !PilaX().contains(chiusa) && attiva.value(0) == finestra.winId();
}

WId FinestraSottoX(WId finestra)
{
    const QList<WId> sotto = identificativi(proprieta(finestra, "WM_TRANSIENT_FOR"));
    return sotto.isEmpty() ? 0 : sotto.first();
}

QRect CorniceX(WId finestra)
{
    const QList<int> bordi = numeri(proprieta(finestra, "_NET_FRAME_EXTENTS"));
    const QRect cliente = areaDelCliente(finestra);
    // Without the four extents the window has no known frame, and its client area stands for it.
    if (bordi.size() != 4)
        return cliente;
    // The property lists left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom. Extents 1, 1, 24, 1 around a 694 x 567 client area at (100, 124) give a 696 x 592
    // frame at (99, 100).
    return cliente.adjusted(-bordi[0], -bordi[2], bordi[1], bordi[3]);
}

QRect RettangoloX(const QWidget& campo)
{
    const QWidget* finestra = campo.window();
    // The window's origin comes from the X server; only the offset inside the window is Qt's.
    return {areaDelCliente(finestra->winId()).topLeft() + campo.mapTo(finestra, QPoint(0, 0)), campo.size()};
}

QStringList CopertoDa(const QWidget& campo)
{
    const QList<WId> pila = PilaX();
    const qsizetype posto = pila.indexOf(campo.window()->winId());
    // A window missing from the stack gives a message, not an empty list, which would read as
    // "nothing covers it".
    if (posto < 0)
        return {QStringLiteral("%1 non è sullo schermo").arg(nome(campo.window()->winId()))};
    const QRect rettangolo = RettangoloX(campo);
    QStringList sopra;
    // The list runs from bottom to top, so only the windows after this one can cover it.
    for (qsizetype i = posto + 1; i < pila.size(); ++i) {
        if (CorniceX(pila[i]).intersects(rettangolo))
            sopra << nome(pila[i]);
    }
    return sopra;
}

void RiportoX(WId finestra, const QRect& posto)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connessione = x11 ? x11->connection() : nullptr;
    if (!connessione)
        qFatal("RiportoX: non c'è un server X");
    xcb_configure_notify_event_t riporto{};
    riporto.response_type = XCB_CONFIGURE_NOTIFY;
    riporto.event = xcb_window_t(finestra);
    riporto.window = xcb_window_t(finestra);
    riporto.x = qint16(posto.x());
    riporto.y = qint16(posto.y());
    riporto.width = quint16(posto.width());
    riporto.height = quint16(posto.height());
    // The structure mask delivers the event to the clients that listen for this window's
    // configuration changes, Qt among them.
    xcb_send_event(connessione, 0, xcb_window_t(finestra), XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&riporto));
    xcb_flush(connessione);
}

namespace {

xcb_atom_t atomo(xcb_connection_t* connessione, const char* nome)
{
    // The 0 asks the server to create the atom if it does not exist yet. The reply belongs to the
    // caller, hence the free() below.
    xcb_intern_atom_reply_t* risposta =
        xcb_intern_atom_reply(connessione, xcb_intern_atom(connessione, 0, uint16_t(qstrlen(nome)), nome), nullptr);
    const xcb_atom_t trovato = risposta ? risposta->atom : XCB_ATOM_NONE;
    free(risposta);
    return trovato;
}

} // namespace

void TastieraTardivaX(WId finestra)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connessione = x11 ? x11->connection() : nullptr;
    if (!connessione)
        qFatal("TastieraTardivaX: non c'è un server X");
    // The two hints are independent: a window may take the focus directly, be told to take it
    // itself, or both, and each branch serves one of them.
    if (proprieta(finestra, "WM_HINTS").contains(QLatin1String("input focus: True")))
        xcb_set_input_focus(connessione, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(finestra), XCB_CURRENT_TIME);
    if (proprieta(finestra, "WM_PROTOCOLS").contains(QLatin1String("WM_TAKE_FOCUS"))) {
        xcb_client_message_event_t messaggio{};
        messaggio.response_type = XCB_CLIENT_MESSAGE;
        messaggio.format = 32;
        messaggio.window = xcb_window_t(finestra);
        messaggio.type = atomo(connessione, "WM_PROTOCOLS");
        messaggio.data.data32[0] = atomo(connessione, "WM_TAKE_FOCUS");
        messaggio.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server sends the message to the client that created the
        // window.
        xcb_send_event(connessione, 0, xcb_window_t(finestra), XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&messaggio));
    }
    // Waiting for this reply forces a round trip: the server has handled the requests above by the
    // time the function returns.
    free(xcb_get_input_focus_reply(connessione, xcb_get_input_focus(connessione), nullptr));
}

void CliccaX(QPoint punto)
{
    uscita(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(punto.x()),
                                       QString::number(punto.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void TastiX(const QStringList& tasti)
{
    uscita(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + tasti);
}
