#include "PassiPianoArea.h"

#include "ErroreVB.h"
#include "LegameGriglia.h"
#include "MsgBox.h"

void CollegaInSilenzio(LegameGriglia& griglia, const std::function<Recordset&()>& apri)
{
    griglia.scollega();
    try {
        griglia.collega(apri());
    } catch (const ErroreVB&) {
    }
}

bool EseguiOAvvisa(const std::function<void()>& passo, const QString& titolo)
{
    try {
        passo();
        return true;
    } catch (const ErroreVB& e) {
        MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description(), vbCritical, titolo);
        return false;
    }
}
