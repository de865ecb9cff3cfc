#pragma once
// The main menu's "Aggiorna base dati", offered on a SERVER while the current application
// is not printed in final form: it brings up to date either the operators' registry
// (the operators chosen and downloaded in the operator chooser, then AggiornaBaseDati) or
// the registry of promoting and supporting subjects (their download list, then
// ScaricoAziende).
//
// In order: the gate on the current application; "Trasmissione dati" (OK to go on) and
// the reminder that no CLIENT may be connected (Yes to go on); the database reopened
// exclusively (its failure ends the program after its message); the menu's wait panel;
// the choice (frmFlagAgg); the chosen update. From the exclusive reopening on, every end
// (the user's "Annulla" and an unexpected error included) reopens the database in the
// installation's normal mode, so that no workstation stays locked out.
void cmdAggInst_Click();

// Makes the command the menu's cmdAggInst opener and the wait panel's cmdAnnullaAgg the
// cancel of the subjects download.
void RegistraAggiornamentoBaseDati();
