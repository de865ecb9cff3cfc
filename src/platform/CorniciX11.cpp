/*
 * Talks to the X server over Qt's own connection, which is borrowed and never closed here. One
 * function writes the parent window into WM_TRANSIENT_FOR; the other reads the frame widths and
 * falls back to Qt's margins whenever the connection, the atom or a well-formed answer is lacking.
 */
#include "CorniciX11.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_connection_t* connessioneX11()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomo(xcb_connection_t* connessione, const char* nome)
{
    // The 1 asks only for an atom that exists already, so an unknown name yields none. The reply
    // is waited for and is released with free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> risposta(
        xcb_intern_atom_reply(connessione, xcb_intern_atom(connessione, 1, std::strlen(nome), nome), nullptr),
        &std::free);
    return risposta ? risposta->atom : XCB_ATOM_NONE;
}

} // namespace

void AnnunciaFinestraSotto(const QWindow& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    const QWindow* sotto = finestra.transientParent();
    // winId() would create a native window for a parent that has none yet, so its handle is
    // checked first.
    if (!connessione || !finestra.isVisible() || !sotto || !sotto->handle())
        return;
    const auto idSotto = xcb_window_t(sotto->winId());
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, xcb_window_t(finestra.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &idSotto);
    // Without the flush the request could wait in the connection's buffer.
    xcb_flush(connessione);
}

QMargins CorniceDi(const QWindow& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.handle())
        return finestra.frameMargins();
    const xcb_atom_t bordi = atomo(connessione, "_NET_FRAME_EXTENTS");
    if (bordi == XCB_ATOM_NONE)
        return finestra.frameMargins();
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> risposta(
        xcb_get_property_reply(connessione,
                               xcb_get_property(connessione, 0, xcb_window_t(finestra.winId()), bordi,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!risposta || risposta->format != 32 || xcb_get_property_value_length(risposta.get()) != 16)
        return finestra.frameMargins();
    // QMargins takes left, top, right, bottom, so the middle two are swapped: 1, 2, 30, 4 becomes
    // left 1, top 30, right 2, bottom 4.
    const auto* valori = static_cast<const quint32*>(xcb_get_property_value(risposta.get()));
    // Left, right, top, bottom.
    return QMargins(int(valori[0]), int(valori[2]), int(valori[1]), int(valori[3]));
}
