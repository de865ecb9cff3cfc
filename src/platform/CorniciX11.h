#pragma once
// What the X window manager knows of a window of the program and Qt does not keep up to
// date: the window a shown window stands on (WM_TRANSIENT_FOR, which Qt writes only
// when a window is shown), which window is above which, and the frame the manager draws
// around it (Qt may not have read it yet when a window has just been shown), where it
// stands, and whether the keys are in another program. On other window systems, Qt's own.
#include <QMargins>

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

// The widths of the frame around the shown `finestra`: title bar and borders.
QMargins CorniceDi(const QWindow& finestra);

// The frame the window manager puts around `finestra`, also before it is first shown
// (asked of the manager, which frames each kind of window its own way); `altrimenti`
// when the manager does not say within a fraction of a second.
QMargins CorniceAttesa(const QWindow& finestra, QMargins altrimenti);

// Makes Qt's place of the shown `finestra` the one the X server has. Qt reads where a
// window stands as the window manager takes it into its frame, which may be before the
// manager has put that frame where the window goes; a window put just where it asked to
// be, as one without a frame of its own, has not moved in the manager's eyes, and no
// word of its place follows: Qt would keep where the frame was made. Asked to stand
// where it stands, the window has the manager say that place again, and Qt has it at
// once. Nothing on other window systems.
void AllineaPosizione(QWindow& finestra);
