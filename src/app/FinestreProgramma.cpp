/*
 * Hands functions to the start-up and menu code instead of calling them, and lets the other groups
 * of windows register themselves.
 */
#include "FinestreProgramma.h"

#include "CaricaAssistenza.h"
#include "ComandoAggiorna.h"
#include "FinestreMenu.h"
#include "FinestrePromotori.h"
#include "FinestreSoggettoProponente.h"
#include "Inizializza.h"
#include "InstallaBaseDati.h"
#include "Invia.h"
#include "RegistraStampa.h"
#include "SelComp.h"
#include "TabelleDecodifica.h"
#include "frmMailAggInst.h"

void RegistraFinestreProgramma()
{
    ImpostaPassiDatiRiferimento(AggiornaTabelleDecodifica, InstallaBaseDati);
    RegistraFinestraMenu(PulsanteMenu::cmdMailHelp, CaricaEMostraBrowser);
    RegistraFinestraMenu(PulsanteMenu::cmdInvia1, MostraInvia);
    // The dialog is built at each call, and exec keeps this temporary alive until the window is
    // closed.
    RegistraFinestraEmail([](QWidget* padre) { frmMailAggInst(padre).exec(); });
    RegistraFinestreSoggettoProponente();
    RegistraFinestrePromotori();
    RegistraFinestreCorsi();
    RegistraStampa();
    RegistraAggiornamentoBaseDati();
}
