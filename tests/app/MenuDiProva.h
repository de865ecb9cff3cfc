#pragma once
// The main menu as the program wires its windows, on the application that the test has
// made current; the boxes shown so far forgotten.
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestreProgramma.h"
#include "Main.h"

inline Main& apriMenu()
{
    SalvaVarINI();
    RegistraFinestreProgramma();
    Main& menu = FormMain();
    menu.Form_Activate();
    DialoghiScriptati::pulisci();
    return menu;
}
