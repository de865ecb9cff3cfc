#include "CorniciX11.h"

#include <QGuiApplication>
#include <QPointF>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace {

xcb_connection_t* connessioneX11()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A reply of the X server, which the caller frees.
template <class T>
using RispostaDi = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
RispostaDi<T> tieni(T* risposta)
{
    return {risposta, &std::free};
}

using Risposta = RispostaDi<xcb_get_property_reply_t>;

Risposta proprieta(xcb_connection_t* connessione, xcb_window_t finestra, xcb_atom_t nome, xcb_atom_t tipo,
                   quint32 lunghezza)
{
    return tieni(xcb_get_property_reply(
        connessione, xcb_get_property(connessione, 0, finestra, nome, tipo, 0, lunghezza), nullptr));
}

// The atoms of the window manager's properties and messages read here.
struct Atomi {
    xcb_atom_t bordi = XCB_ATOM_NONE;        // _NET_FRAME_EXTENTS
    xcb_atom_t domandaBordi = XCB_ATOM_NONE; // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t pila = XCB_ATOM_NONE;         // _NET_CLIENT_LIST_STACKING
    xcb_atom_t clienti = XCB_ATOM_NONE;      // _NET_CLIENT_LIST

    bool tutti() const
    {
        return bordi != XCB_ATOM_NONE && domandaBordi != XCB_ATOM_NONE && pila != XCB_ATOM_NONE
               && clienti != XCB_ATOM_NONE;
    }
};

Atomi interna(xcb_connection_t* connessione)
{
    const auto chiedi = [connessione](const char* nome) {
        return xcb_intern_atom(connessione, 1, std::strlen(nome), nome);
    };
    const auto risposta = [connessione](xcb_intern_atom_cookie_t domanda) {
        const auto atomo = tieni(xcb_intern_atom_reply(connessione, domanda, nullptr));
        return atomo ? atomo->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    // Every question before the first answer: one round trip to the server.
    const xcb_intern_atom_cookie_t bordi = chiedi("_NET_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t domandaBordi = chiedi("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t pila = chiedi("_NET_CLIENT_LIST_STACKING");
    const xcb_intern_atom_cookie_t clienti = chiedi("_NET_CLIENT_LIST");
    return {risposta(bordi), risposta(domandaBordi), risposta(pila), risposta(clienti)};
}

// Asked of the server once for the program's connection, on first use. A name no
// client has given yet (no window manager runs, or not yet) is asked again next time.
const Atomi& atomi(xcb_connection_t* connessione)
{
    static xcb_connection_t* internatiPer = nullptr;
    static Atomi internati;
    if (connessione != internatiPer) {
        internati = interna(connessione);
        if (internati.tutti())
            internatiPer = connessione;
    }
    return internati;
}

xcb_window_t radice(xcb_connection_t* connessione)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connessione)).data->root;
}

// The windows the root's property `nome` lists (the window manager's lists of the
// windows it manages), at most 4096 of them.
QList<xcb_window_t> finestreElencate(xcb_connection_t* connessione, xcb_atom_t nome)
{
    const Risposta risposta = nome != XCB_ATOM_NONE
                                  ? proprieta(connessione, radice(connessione), nome, XCB_ATOM_WINDOW, 4096)
                                  : tieni<xcb_get_property_reply_t>(nullptr);
    if (!risposta || risposta->format != 32)
        return {};
    const auto* finestre = static_cast<const xcb_window_t*>(xcb_get_property_value(risposta.get()));
    return QList<xcb_window_t>(finestre, finestre + xcb_get_property_value_length(risposta.get()) / 4);
}

// From the window with the keys up to the root, the first for which `trovata` says
// yes (a program may give the keys to a window inside one of its own); none when the
// keys are nowhere.
template <class Trovata>
xcb_window_t risaliDallaTastiera(xcb_connection_t* connessione, Trovata trovata)
{
    const auto fuoco = tieni(xcb_get_input_focus_reply(connessione, xcb_get_input_focus(connessione), nullptr));
    const xcb_window_t cima = radice(connessione);
    for (xcb_window_t w = fuoco ? fuoco->focus : xcb_window_t(XCB_NONE);
         w != XCB_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != cima;) {
        if (trovata(w))
            return w;
        const auto albero = tieni(xcb_query_tree_reply(connessione, xcb_query_tree(connessione, w), nullptr));
        w = albero ? albero->parent : xcb_window_t(XCB_NONE);
    }
    return XCB_NONE;
}

// _NET_FRAME_EXTENTS of `finestra`, when the window manager has set it.
std::optional<QMargins> bordiDichiarati(xcb_connection_t* connessione, xcb_window_t finestra)
{
    const Risposta risposta = proprieta(connessione, finestra, atomi(connessione).bordi, XCB_ATOM_CARDINAL, 4);
    if (!risposta || risposta->format != 32 || xcb_get_property_value_length(risposta.get()) != 16)
        return std::nullopt;
    const auto* valori = static_cast<const quint32*>(xcb_get_property_value(risposta.get()));
    // Left, right, top, bottom.
    return QMargins(int(valori[0]), int(valori[2]), int(valori[1]), int(valori[3]));
}

// How long the window manager is given to say the frame of a window it has not shown.
constexpr int AttesaCornice = 200;
constexpr int PassoAttesaCornice = 10;

} // namespace

void AnnunciaFinestraSotto(const QWindow& finestra, const QWindow* sotto)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.isVisible())
        return;
    const auto id = xcb_window_t(finestra.winId());
    if (sotto && sotto->handle()) {
        const auto idSotto = xcb_window_t(sotto->winId());
        xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &idSotto);
    } else {
        xcb_delete_property(connessione, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connessione);
}

bool StaSopra(const QWindow& alta, const QWindow& bassa)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !alta.handle() || !bassa.handle())
        return false;
    const QList<xcb_window_t> pila = finestreElencate(connessione, atomi(connessione).pila);
    const qsizetype posBassa = pila.indexOf(xcb_window_t(bassa.winId()));
    return posBassa >= 0 && pila.indexOf(xcb_window_t(alta.winId()), posBassa) >= 0;
}

namespace {

enum class Tastiera { NelProgramma, InAltriProgrammi, InNessunaFinestra };

// Where the X server has the keys: in a window of the program, in one of another program
// that the window manager manages (_NET_CLIENT_LIST), or in neither.
Tastiera doveLaTastiera(xcb_connection_t* connessione)
{
    QList<xcb_window_t> nostre;
    for (const QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle())
            nostre << xcb_window_t(w->winId());
    }
    const QList<xcb_window_t> gestite = finestreElencate(connessione, atomi(connessione).clienti);
    const xcb_window_t trovata = risaliDallaTastiera(
        connessione, [&](xcb_window_t w) { return nostre.contains(w) || gestite.contains(w); });
    if (trovata == XCB_NONE)
        return Tastiera::InNessunaFinestra;
    return nostre.contains(trovata) ? Tastiera::NelProgramma : Tastiera::InAltriProgrammi;
}

} // namespace

bool TastieraAdAltriProgrammi()
{
    xcb_connection_t* connessione = connessioneX11();
    return connessione && doveLaTastiera(connessione) == Tastiera::InAltriProgrammi;
}

bool TastieraInNessunaFinestra()
{
    xcb_connection_t* connessione = connessioneX11();
    return connessione && doveLaTastiera(connessione) == Tastiera::InNessunaFinestra;
}

bool AncoraGestita(WId finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    return connessione && finestreElencate(connessione, atomi(connessione).clienti).contains(xcb_window_t(finestra));
}

QPoint PostoSulloSchermo(const QWindow& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.handle())
        return finestra.position();
    const auto posto = tieni(xcb_translate_coordinates_reply(
        connessione, xcb_translate_coordinates(connessione, xcb_window_t(finestra.winId()), radice(connessione), 0, 0),
        nullptr));
    // The X server counts device pixels.
    return posto ? (QPointF(posto->dst_x, posto->dst_y) / finestra.devicePixelRatio()).toPoint() : finestra.position();
}

QMargins CorniceDi(const QWindow& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    const std::optional<QMargins> bordi =
        connessione && finestra.handle() ? bordiDichiarati(connessione, xcb_window_t(finestra.winId())) : std::nullopt;
    return bordi.value_or(finestra.frameMargins());
}

QMargins CorniceAttesa(const QWindow& finestra, QMargins altrimenti)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.handle())
        return altrimenti;
    if (finestra.isVisible())
        return CorniceDi(finestra);
    // What the property says of a window the manager no longer shows is stale (none,
    // once the manager has let it go): the answer is the property set anew.
    const xcb_atom_t bordi = atomi(connessione).bordi;
    const xcb_atom_t domanda = atomi(connessione).domandaBordi;
    if (bordi == XCB_ATOM_NONE || domanda == XCB_ATOM_NONE)
        return altrimenti;
    const auto id = xcb_window_t(finestra.winId());
    xcb_delete_property(connessione, id, bordi);
    xcb_client_message_event_t richiesta{};
    richiesta.response_type = XCB_CLIENT_MESSAGE;
    richiesta.format = 32;
    richiesta.window = id;
    richiesta.type = domanda;
    xcb_send_event(connessione, 0, radice(connessione),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&richiesta));
    xcb_flush(connessione);
    for (int volta = 0; volta < AttesaCornice / PassoAttesaCornice; ++volta) {
        if (const std::optional<QMargins> detti = bordiDichiarati(connessione, id))
            return *detti;
        std::this_thread::sleep_for(std::chrono::milliseconds(PassoAttesaCornice));
    }
    return altrimenti;
}
