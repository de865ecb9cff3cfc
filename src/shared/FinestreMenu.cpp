/*
 * Holds one process-wide table of callbacks, so that the code that registers a window and the code
 * that opens it meet only here. A missing opener gives false, a missing check a box and false, a
 * missing e-mail window nothing.
 */
#include "FinestreMenu.h"

#include "MsgBox.h"
#include "Puntatore.h"

#include <map>

namespace {

struct RegistroMenu {
    std::map<PulsanteMenu, std::function<void()>> finestre;
    std::function<bool()> controlloDomanda;
    std::function<void(QWidget*)> finestraEmail;
};

RegistroMenu& registro()
{
    // Built at the first call, so registering works even from another file's static initialisers.
    static RegistroMenu r;
    return r;
}

} // namespace

void RegistraFinestraMenu(PulsanteMenu pulsante, std::function<void()> apri)
{
    // An empty function is never stored, so an entry found in the map can be called without a
    // test.
    if (apri)
        registro().finestre[pulsante] = std::move(apri);
    else
        registro().finestre.erase(pulsante);
}

bool HaFinestraMenu(PulsanteMenu pulsante)
{
    return registro().finestre.count(pulsante) != 0;
}

bool ApriFinestraMenu(PulsanteMenu pulsante)
{
    const auto trovata = registro().finestre.find(pulsante);
    if (trovata == registro().finestre.end())
        return false;
    // Runs from the map itself: an opener must not replace or remove its own entry meanwhile.
    trovata->second();
    return true;
}

void RegistraControlloDomanda(std::function<bool()> controlla)
{
    registro().controlloDomanda = std::move(controlla);
}

bool ControllaDomanda()
{
    if (!registro().controlloDomanda) {
        FunzioneNonDisponibile();
        return false;
    }
    return registro().controlloDomanda();
}

void RegistraFinestraEmail(std::function<void(QWidget* padre)> apri)
{
    registro().finestraEmail = std::move(apri);
}

void ChiediIndirizzoEmail(QWidget* padre)
{
    if (registro().finestraEmail)
        registro().finestraEmail(padre);
}

void FunzioneNonDisponibile()
{
    Puntatore::Normale();
    MsgBox(QStringLiteral("Funzione non disponibile in questa versione del programma."), vbInformation);
}
