#pragma once
// The stored mark of an application printed in final form (Domande.DomandaStampata),
// which alone lets the send dialog save and send it. Once set it is never cleared.
// Both routines work on the current application (Stato::NumDomaCorrente) and throw
// ErroreVB when the database fails.

// The stored mark; false when the application has no row.
bool TrasDoma();

// Sets the stored mark; false when the application has no row to mark.
bool SegnaDomandaStampata();
