#pragma once
// How the main menu opens the windows of this subsystem: section 2 (cmdPianoArea), the
// attachment checklist (cmdAllega) and section 1.1.6 (cmdSoggPromotori) through its
// import offer. The menu applies its gate, and its own checks, first.

// Registers the three openers. Called once by main().
void RegistraFinestrePromotori();
