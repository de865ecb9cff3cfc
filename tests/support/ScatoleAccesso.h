#pragma once
// The boxes of a save that meets another workstation's change or lock, as the scripted
// dialogs record them.
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "MsgBox.h"

#include <QRegularExpression>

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

// Retry/Cancel after a save that met the database held for writing by another
// workstation, whatever the routine in its title: the program's description, without
// the engine's English after it.
inline bool BoxBaseDatiOccupata(const DialoghiScriptati::Finestra& f)
{
    static const QRegularExpression descrizione(
        QStringLiteral("\\nLa base dati è occupata da un'altra postazione: riprovare tra qualche istante\\.(\\n|$)"));
    return f.tipo == QLatin1String("MsgBox") && f.stile == vbRetryCancel + vbExclamation
        && descrizione.match(f.testo).hasMatch();
}
