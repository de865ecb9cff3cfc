#pragma once
// What the X window manager knows of a window of the program and Qt does not keep up to
// date: the window a shown window stands on (WM_TRANSIENT_FOR, which Qt writes only
// when a window is shown) and the frame the manager draws around it (Qt may not have
// read it yet when a window has just been shown). On other window systems, Qt's own.
#include <QMargins>

class QWindow;

// Tells the window manager that the shown `finestra` stands on its transient parent:
// the manager keeps it above its new window without hiding it and showing it again
// (which would lose its place and flash).
void AnnunciaFinestraSotto(const QWindow& finestra);

// The widths of the frame around the shown `finestra`: title bar and borders.
QMargins CorniceDi(const QWindow& finestra);
