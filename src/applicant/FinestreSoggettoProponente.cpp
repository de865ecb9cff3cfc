#include "FinestreSoggettoProponente.h"

#include "Main.h"
#include "Operator.h"

#include <QApplication>

namespace {

std::function<void(QWidget*)>& sezioneSedeLegale()
{
    static std::function<void(QWidget*)> apri;
    return apri;
}

} // namespace

void RegistraFinestreSoggettoProponente()
{
    RegistraFinestraMenu(PulsanteMenu::cmdOpe, [] {
        Operator finestra(QApplication::activeWindow());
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
