#pragma once
// The number of the ErroreVB a step raises, so that a table can expect "no error" (0)
// and each error alike.
#include <functional>

long numeroErrore(const std::function<void()>& passo);
