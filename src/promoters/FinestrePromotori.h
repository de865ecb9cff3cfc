#pragma once
// How the main menu opens the windows of this subsystem: section 2 (cmdPianoArea) and
// the attachment checklist (cmdAllega). The menu applies its gate, and its own checks,
// first.

// Registers the openers. Called once by main().
void RegistraFinestrePromotori();
