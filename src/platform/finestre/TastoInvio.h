#pragma once
// The Enter key on the program's buttons, as in the old program: Enter (the main key or
// the keypad's) on the button that has the keyboard focus clicks it, in the dialogs
// and in the main menu alike. Anywhere else Enter goes where Qt sends it: in a dialog
// to its default button, where the form has one.

// Installs the rule for every window of the application; once is enough.
void InvioPremeIlPulsante();
