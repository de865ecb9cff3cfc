/*
 * Counts nested writes to tell handlers set off by code from the user's, and holds the first
 * handler error until the outermost write ends.
 */
#include "GestoreEventi.h"

#include "EseguiEvento.h"

void GestoreEventi::scrivi(const std::function<void()>& scrittura)
{
    ++scritture_;
    try {
        scrittura();
    } catch (...) {
        if (--scritture_ == 0)
            sospeso_.reset();
        throw;
    }
    if (--scritture_ == 0 && sospeso_) {
        // Copied before the reset, which destroys the stored error.
        const ErroreVB errore = *sospeso_;
        sospeso_.reset();
        throw errore;
    }
}

void GestoreEventi::evento(const std::function<void()>& gestore)
{
    if (scritture_ == 0) {
        EseguiEvento(gestore);
        return;
    }
    if (sospeso_)
        return;
    try {
        gestore();
    } catch (const ErroreVB& e) {
        sospeso_ = e;
    }
}
