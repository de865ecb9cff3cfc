#pragma once
// How the course form's handlers run. A handler set off by code (a value written into
// a control) hands its error back to that code, as an event procedure's error reached
// the routine whose write raised the event; once a handler has failed, the handlers it
// would set off further do not run. A handler set off by the user runs as every event
// of the program does (EseguiEvento).
#include "ErroreVB.h"

#include <functional>
#include <optional>

class GestoreEventi {
public:
    // Runs a write by code; the first error of the handlers it sets off is raised here,
    // once the write is over.
    void scrivi(const std::function<void()>& scrittura);

    // Runs a handler.
    void evento(const std::function<void()>& gestore);

private:
    int scritture_ = 0;
    std::optional<ErroreVB> sospeso_;
};
