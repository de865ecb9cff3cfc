#pragma once
// Restores the current application at start-up and refreshes its shared variables.

// Reads [BaseDati] NumDoma; when that application no longer exists, takes the only
// application of the database when there is exactly one, else none (0); then
// SalvaVarINI.
void LeggiVarINI();

// Refreshes the current-application variables from the row of NumDomaCorrente and
// writes its number to the INI. All or nothing: after an error no variable has
// changed and the INI is not written.
void SalvaVarINI();
