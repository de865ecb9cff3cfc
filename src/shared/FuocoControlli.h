#pragma once
// The got-focus and lost-focus rules of a window's controls. They run when the focus
// moves from one of the window's controls to another, as the old forms raised them;
// not when the window hands the activation to a message box or a picker, nor when it
// takes it back. A rule runs as an event handler does (EseguiEvento).
#include <functional>

class QWidget;

void AllaPresaDelFuoco(QWidget& controllo, std::function<void()> regola);
void AllaPerditaDelFuoco(QWidget& controllo, std::function<void()> regola);
