#pragma once
// How the course form's trapping routines run: step by step, a failing step handed to
// the routine's own handling, which repeats it or ends the routine there.
#include "AccessoConcorrente.h"

#include <QString>
#include <functional>
#include <vector>

enum class DopoErrore { Ripeti, Interrompi };

using Passo = std::function<void()>;

// Runs the steps in order. When one raises ErroreVB, `gestore` gets the error and how
// many times that step has been repeated so far: Ripeti runs the step again, Interrompi
// ends the routine. True when every step completed.
bool EseguiPassi(const std::vector<Passo>& passi,
                 const std::function<DopoErrore(const ErroreVB&, int ripetizioni)>& gestore);

// Runs one step under the standard error box titled `titolo`: Retry repeats it,
// Cancel ends the program. With `ricollega`, a closed connection is bound again and
// the step repeated first.
void EseguiConRiprovaOFine(const QString& titolo, const Passo& passo, bool ricollega = false);
