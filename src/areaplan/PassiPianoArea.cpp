/*
 * Rebinds a grid so that an ErroreVB while opening or binding passes silently.
 */
#include "PassiPianoArea.h"

#include "ErroreVB.h"
#include "LegameGriglia.h"

void CollegaInSilenzio(LegameGriglia& griglia, const std::function<Recordset&()>& apri)
{
    // Outside the try: an error in unbinding still reaches the caller.
    griglia.scollega();
    try {
        griglia.collega(apri());
    } catch (const ErroreVB&) {
    }
}
