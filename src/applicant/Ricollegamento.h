#pragma once
// The loading steps of the section windows and a closed connection: the commands are
// bound to the connection again and the step runs again, a few times at most.
#include "ErroreVB.h"

#include <functional>
#include <optional>

// The error that the step ended with, once re-binding no longer helps; none when it
// ran through.
std::optional<ErroreVB> EseguiRicollegando(const std::function<void()>& passo);
