/*
 * Holds one print routine, which registering replaces and the form's print command runs.
 */
#include "AggancioStampaCorso.h"

#include "MsgBox.h"

namespace {

std::function<void(const CorsoDaStampare&)>& stampaRegistrata()
{
    // Built at first use, so a registration made during static initialisation elsewhere finds it
    // already constructed.
    static std::function<void(const CorsoDaStampare&)> stampa;
    return stampa;
}

} // namespace

void RegistraStampaBozzaCorso(std::function<void(const CorsoDaStampare&)> stampa)
{
    stampaRegistrata() = std::move(stampa);
}

void StampaBozzaCorsoForm(const CorsoDaStampare& corso)
{
    if (!stampaRegistrata()) {
        MsgBox(QStringLiteral("Funzione non disponibile in questa versione del programma."), vbInformation);
        return;
    }
    stampaRegistrata()(corso);
}
