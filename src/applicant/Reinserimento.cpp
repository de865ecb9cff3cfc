/*
 * Runs a save through the shared handler, and the re-insert it may ask for through the same
 * handler by recursion.
 */
#include "Reinserimento.h"

EsitoSalvataggio SalvaOReinserisci(const std::function<void()>& salva, const std::function<void()>& reinserisci,
                                   const std::function<void()>& ricarica, const std::function<void()>& annulla,
                                   RipetizioneDebug debug)
{
    EsitoSalvataggio dopoReinserimento = EsitoSalvataggio::Annullato;
    const EsitoSalvataggio esito = EseguiSalvataggio(
        salva, [&] { dopoReinserimento = SalvaOReinserisci(reinserisci, reinserisci, ricarica, annulla, debug); },
        ricarica, annulla, QString(), debug);
    if (esito != EsitoSalvataggio::Reinserito)
        return esito;
    // An inner Salvato becomes Reinserito; a deeper re-insert already answers Reinserito and
    // passes unchanged.
    return dopoReinserimento == EsitoSalvataggio::Salvato ? EsitoSalvataggio::Reinserito : dopoReinserimento;
}
