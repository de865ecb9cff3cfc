#pragma once
// How the rest of the program opens the windows of the proposing subject and its
// seats: section 1.1 (Operator) from the main menu's cmdOpe, section 1.4 for the legal
// seat from section 1.1.
#include <functional>

class QWidget;

// Registers section 1.1 as the opener of the main menu's cmdOpe (the menu applies its
// gate and the hourglass first), and section 1.4 (Componen) as its legal seat's window.
// Called once by main().
void RegistraFinestreSoggettoProponente();

// Section 1.4 for the legal seat, shown modally over `genitore` by section 1.1. Until a
// window is registered it says that the function is not available.
void RegistraSezioneSedeLegale(std::function<void(QWidget*)> apri);
void MostraSezioneSedeLegale(QWidget* genitore);
