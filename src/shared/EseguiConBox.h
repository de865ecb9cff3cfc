#pragma once
// How a step that may fail is run under the box that reports its error: Retry runs
// the step again, any other answer hands the decision back to the caller, which does
// what Cancel means there (ends the program, closes the window, gives the action up).
#include "ErroreVB.h"

#include <QString>
#include <functional>
#include <optional>

// The box a failed step shows: its text for the error, its buttons and icon, its title
// (none: the program's) and whether the pointer goes back to normal before it.
struct BoxErrore {
    std::function<QString(const ErroreVB&)> testo;
    int stile;
    std::optional<QString> titolo = std::nullopt;
    bool puntatoreNormale = false;
};

// The plain report of a failure: "Errore " + number, a line break and the description,
// critical icon, OK only.
BoxErrore BoxAvviso(const std::optional<QString>& titolo = std::nullopt);

// Runs `passo` until it completes (true) or `ripeti`, given its error and how many times
// the step has been repeated so far, answers false (false).
bool EseguiRipetendo(const std::function<void()>& passo,
                     const std::function<bool(const ErroreVB&, int ripetizioni)>& ripeti);

// Runs `passo` until it completes (true) or the box is answered with anything but
// Retry (false; a box without Retry gives false at once). `primaDelBox`, when given,
// sees each error first: true runs the step again without a box (a closed connection
// bound again, a debugging run shown raw, ...).
bool EseguiConBox(const std::function<void()>& passo, const BoxErrore& box,
                  const std::function<bool(const ErroreVB&)>& primaDelBox = {});

// The box alone, for a handler that traps the error itself: true for Retry.
bool ChiediConBox(const ErroreVB& e, const BoxErrore& box);
