#pragma once
// Puts the printing in place when the program starts: the main menu's draft-print and
// print-test buttons, the completeness check the menu runs before a print or a send, and
// the course form's draft print of one course.
void RegistraStampa();
