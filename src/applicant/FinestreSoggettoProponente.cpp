/*
 * Ties the windows to their openers at start-up. Section 1.4 sits behind a stored function, so
 * section 1.1 can open it without including its class.
 */
#include "FinestreSoggettoProponente.h"

#include "Componen.h"
#include "FinestreMenu.h"
#include "MostraFinestra.h"
#include "Operator.h"

namespace {

std::function<void(QWidget*)>& sezioneSedeLegale()
{
    // Made at the first call and empty until a window is registered, which is what
    // MostraSezioneSedeLegale tests.
    static std::function<void(QWidget*)> apri;
    return apri;
}

} // namespace

void RegistraFinestreSoggettoProponente()
{
    RegistraFinestraMenu(PulsanteMenu::cmdOpe, [] { MostraSeCaricata<Operator>(); });
    RegistraSezioneSedeLegale([](QWidget* genitore) {
        Componen finestra(genitore);
        if (!finestra.ChiudiSubito())
            finestra.exec();
    });
}

void RegistraSezioneSedeLegale(std::function<void(QWidget*)> apri)
{
    sezioneSedeLegale() = std::move(apri);
}

void MostraSezioneSedeLegale(QWidget* genitore)
{
    if (sezioneSedeLegale())
        sezioneSedeLegale()(genitore);
    else
        FunzioneNonDisponibile();
}
