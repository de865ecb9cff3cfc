#pragma once
// The table of the main menu's openers: each subsystem registers here the windows and
// routines its menu button starts, and the pre-print check, so that it needs nothing
// of the menu's form. The program's entry fills the table at start-up.
#include <functional>

class QWidget;

// The menu's buttons that open the windows and routines of other subsystems:
// cmdOpe (section 1.1), cmdSoggPromotori (previous promoting subjects), cmdPianoArea
// (section 2), cmdCorsi (seat picker), cmdAllega (attachment checklist), cmdStBozza
// (draft-print dialog), cmdInvia1 (send dialog), cmdAggInst (the registry update: it
// applies the gate itself), cmdMailHelp (help desk), cmdProvaStampa (print notes) and
// cmdAnnullaAgg (cancels the running transfer of the registry update).
enum class PulsanteMenu {
    cmdOpe,
    cmdSoggPromotori,
    cmdPianoArea,
    cmdCorsi,
    cmdAllega,
    cmdStBozza,
    cmdInvia1,
    cmdAggInst,
    cmdMailHelp,
    cmdProvaStampa,
    cmdAnnullaAgg,
};

// One entry per button in the table of openers. Each opener runs after the button's
// own checks and the gate; a modal window is shown with exec() inside it. A button
// with no opener says that the function is not available in this version. An empty
// function removes the entry.
void RegistraFinestraMenu(PulsanteMenu pulsante, std::function<void()> apri);
bool HaFinestraMenu(PulsanteMenu pulsante);
// Runs the button's opener; false when it has none.
bool ApriFinestraMenu(PulsanteMenu pulsante);

// The pre-print check of the current application (ControllaDomanda), run by the draft
// print and the final print: true when printing may go on. It shows its progress on
// the menu's check panel and tells the user itself why it refuses.
void RegistraControlloDomanda(std::function<bool()> controlla);
// Runs the registered check; without one, says the function is not available and
// returns false.
bool ControllaDomanda();

// The e-mail window of the registration, which the transmission also asks with: it
// opens modal over `padre` and leaves Stato::EmailValida true once a valid address
// is stored. Without one registered nothing opens and EmailValida stays as it was.
void RegistraFinestraEmail(std::function<void(QWidget* padre)> apri);
void ChiediIndirizzoEmail(QWidget* padre);

// "Funzione non disponibile in questa versione del programma." (information box).
void FunzioneNonDisponibile();
