/*
 * Hands the menu and the course form the functions they will call later; nothing is printed here.
 * The notes window is built anew at each press of its button.
 */
#include "RegistraStampa.h"

#include "AggancioStampaCorso.h"
#include "ControlloDomanda.h"
#include "FinestreMenu.h"
#include "SelBozza.h"
#include "StampaCorsoDelForm.h"
#include "frmNOTEstampa.h"

#include <QApplication>

void RegistraStampa()
{
    RegistraFinestraMenu(PulsanteMenu::cmdStBozza, MostraSelBozza);
    RegistraFinestraMenu(PulsanteMenu::cmdProvaStampa, [] {
        frmNOTEstampa avvertenze(QApplication::activeWindow());
        avvertenze.exec();
    });
    RegistraControlloDomanda(Completezza::ControllaDomanda);
    RegistraStampaBozzaCorso(StampaBozzaDelCorso);
}
