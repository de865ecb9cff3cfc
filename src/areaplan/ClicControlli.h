#pragma once
// Clicks on controls that have no click signal of their own (a frame, a label, the
// empty part of a list or grid), as the old forms raised them: a press of the mouse
// button, or a double click, anywhere on the control. The rule runs as an event handler
// does (EseguiEvento); the control still gets the event.
#include <functional>

class QWidget;

void AlClic(QWidget& controllo, std::function<void()> regola);
void AlDoppioClic(QWidget& controllo, std::function<void()> regola);
