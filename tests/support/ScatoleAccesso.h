#pragma once
// The boxes of a save that meets another workstation's change, as the scripted dialogs
// record them.
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "MsgBox.h"

// Retry/Cancel after a failed save, for the error `numero` with its standard text.
inline DialoghiScriptati::Finestra RiprovaOAnnulla(long numero)
{
    return {"MsgBox",
            "Errore " + QString::number(numero) + "\n" + ErroreStandard(numero).Description()
                + "\n\nSi è verificato un errore inaspettato durante l'aggiornamento del record.\n"
                  "Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare.",
            "Accesso concorrente", vbRetryCancel + vbExclamation};
}

inline const DialoghiScriptati::Finestra DomandaReinserimento{
    "MsgBox", "Il record che si sta cercando di aggiornare è stato cancellato da un altro operatore.\nReinserire il record?",
    "Accesso concorrente", vbYesNo + vbExclamation};
