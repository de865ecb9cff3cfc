#pragma once
// What an X server shows of the program's windows, read as the user's own tools read it
// (xprop, xwininfo, the window manager's lists) and not as Qt believes it: which window
// is above which, where each frame is, which window each stands on; and clicks of the
// real mouse and keys of the real keyboard, which the window manager sees. Only on an X
// server (tests/SuServerX.sh).
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

// Whether the tests run on an X server.
bool SuServerX();

// How long a test waits, in milliseconds, for what the window manager does at once:
// long enough for a machine with every core busy, short enough for a test that fails
// to end with its message within its time limit.
constexpr int AttesaX = 5000;

// The program's windows from the bottom to the top, as the window manager stacks them.
QList<WId> PilaX();

// Whether the user sees that `finestra` has the keys, and types: the window `chiusa`
// that has just closed is gone from the screen (a busy window manager takes it away
// late), and the manager shows `finestra` as the window with the keys
// (_NET_ACTIVE_WINDOW), its title bar lit.
bool SiVedeConLaTastiera(const QWidget& finestra, WId chiusa);

// The window `finestra` stands on (WM_TRANSIENT_FOR); 0 when none.
WId FinestraSottoX(WId finestra);

// The frame of `finestra` on the screen, its title bar and borders included.
QRect CorniceX(WId finestra);

// Where `campo` is on the screen.
QRect RettangoloX(const QWidget& campo);

// The windows stacked above `campo`'s window whose frames hide part of `campo`, by name.
QStringList CopertoDa(const QWidget& campo);

// The window manager's word (a ConfigureNotify it sends, in the screen's coordinates)
// that `finestra`'s client area is at `posto`: what a busy manager may say late of a
// place and size the window had before.
void RiportoX(WId finestra, const QRect& posto);

// What a busy window manager does late once a box or a window has closed, after the
// program has given the keys to another window: it gives them to `finestra`, which had
// them before, as far as that window's hints let it (WM_HINTS' input, WM_TAKE_FOCUS).
void TastieraTardivaX(WId finestra);

// A click of the left button at `punto` of the screen.
void CliccaX(QPoint punto);

// The keys `tasti` (X key names: "F1", "Escape", "Return", "a") pressed one after the
// other on the real keyboard: they go to the window the window manager gave the keys to.
void TastiX(const QStringList& tasti);
