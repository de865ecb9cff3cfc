#pragma once
// What the X window manager knows of a window of the program and Qt does not keep up to
// date: the window a shown window stands on (WM_TRANSIENT_FOR, which Qt writes only
// when a window is shown), which window is above which, the frame the manager draws
// around it (Qt may not have read it yet when a window has just been shown), where it
// put the window, whether it still manages a window that has closed, and where the keys
// are. On other window systems, Qt's own.
#include <QMargins>
#include <QPoint>
#include <QtGui/qwindowdefs.h>

class QWindow;

// Tells the window manager that the shown `finestra` stands on `sotto`, or on none (an
// ordinary window): the manager keeps it above that window, raising it with that window,
// without hiding it and showing it again (which would lose its place and flash).
void AnnunciaFinestraSotto(const QWindow& finestra, const QWindow* sotto);

// Whether the window manager stacks the shown `alta` above the shown `bassa`
// (_NET_CLIENT_LIST_STACKING); false on other window systems.
bool StaSopra(const QWindow& alta, const QWindow& bassa);

// Whether the keys are in a window of another program, one the window manager manages
// (_NET_CLIENT_LIST): the user has gone to that program. False on other window systems.
bool TastieraAdAltriProgrammi();

// Whether the keys are in no window of the program nor of another program: a busy
// window manager that let go of a closed window late took them from the window that had
// them, which Qt may not have heard yet. False on other window systems.
bool TastieraInNessunaFinestra();

// Whether the window manager still manages the window `finestra` (_NET_CLIENT_LIST): a
// window that has closed and that a busy manager has not let go of yet, which may give
// the keys away from the window that has them when it does. False on other window
// systems.
bool AncoraGestita(WId finestra);

// Where on the screen the window manager has the client area of `finestra` (its top
// left): a manager that places a window as it shows it does not always tell Qt, whose
// position() may then stay where the program first put the window.
QPoint PostoSulloSchermo(const QWindow& finestra);

// The widths of the frame around the shown `finestra`: title bar and borders.
QMargins CorniceDi(const QWindow& finestra);

// The frame the window manager puts around `finestra`, also before it is first shown
// (asked of the manager, which frames each kind of window its own way); `altrimenti`
// when the manager does not say within a fraction of a second.
QMargins CorniceAttesa(const QWindow& finestra, QMargins altrimenti);
