#pragma once
// Letting the window system's events run while the program works on without returning
// to the event loop, as the old program's DoEvents and Refresh did. Under a window
// manager a window is put on screen, and repainted after being covered, only through
// these events: a progress window that only repaints stays blank.
class QWidget;

// Every pending event, the user's input included (DoEvents).
void LasciaScorrereEventi();

// Paints `controllo` now and lets the pending events run, without the user's input (a
// key or a click waits until the work is over): between the steps of a long task.
void Ridisegna(QWidget& controllo);

// Shows the window `finestra` and waits, a moment at most, until the window system has
// put it on screen; then paints it as Ridisegna does. Before a long task.
void MostraSubito(QWidget& finestra);
