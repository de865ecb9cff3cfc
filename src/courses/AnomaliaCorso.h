#pragma once
// What the course form does when a course cannot be shown, or its answers cannot be
// stored or read: it offers to delete the course. Yes deletes the row by its key (its
// iter, tools and answer rows go with it; not of an application printed in final form)
// and ends the program; No shows the standard error box, whose Retry repeats the
// failing step and whose Cancel ends the program.
// A closed connection is bound again and the step repeated first, a few times at most.
#include "ChiaveCorso.h"
#include "PassiRoutine.h"

#include <functional>

class AnomaliaCorso {
public:
    // `corso`: the key of the row to delete, read when the question is answered.
    // `conDebug`: under the command-line switch DEBUG the raw error is shown and the
    // step repeated instead, up to three times.
    AnomaliaCorso(std::function<ChiaveCorso()> corso, bool conDebug);

    // The handler of EseguiPassi.
    DopoErrore operator()(const ErroreVB& e, int ripetizioni);

private:
    std::function<ChiaveCorso()> corso_;
    bool conDebug_;
    Ricollegamento ricollegamento_;
};
