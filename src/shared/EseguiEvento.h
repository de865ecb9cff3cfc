#pragma once
// How an event handler of a form runs: an error that no handler traps shows the run
// time's message and ends the program, as an untrapped run-time error does.
#include <functional>

void EseguiEvento(const std::function<void()>& gestore);

class QAbstractButton;

// A click of the button runs the handler as an event handler (EseguiEvento).
void CollegaClic(QAbstractButton& pulsante, std::function<void()> gestore);
