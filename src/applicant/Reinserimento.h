#pragma once
// The saves of sections 1.1 and 1.4 through the shared handler (EseguiSalvataggio),
// whose "Reinserire il record?" Yes writes the row again through the same handler.
#include "AccessoConcorrente.h"

#include <functional>

// `salva` and `reinserisci` store the form's rows; `annulla` drops what a failed one
// left pending, `ricarica` shows the stored data again after a No. The
// answer is Reinserito only once the re-insert has been committed; a re-insert that
// ends otherwise gives its own outcome. `debug` as for EseguiSalvataggio, for both.
EsitoSalvataggio SalvaOReinserisci(const std::function<void()>& salva, const std::function<void()>& reinserisci,
                                   const std::function<void()>& ricarica, const std::function<void()>& annulla,
                                   RipetizioneDebug debug = RipetizioneDebug::No);
