#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab bring the next or the previous tab forward whichever of
// the tab widget's controls has the focus. The tab widget moves on these keys only when
// they reach it unused, and a drop-down list takes them for itself: from one the user
// could not leave its page with the keyboard.
class QTabWidget;

// The tabs the user cannot open (hidden or disabled) are passed over; past the last
// tab the first comes, before the first the last, as the tab widget does.
void CtrlTabDaOgniControllo(QTabWidget& schede);
