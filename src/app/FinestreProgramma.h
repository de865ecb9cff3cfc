#pragma once
// The program's wiring of its libraries: the reference-data steps of start-up and the
// window each menu button opens. The program calls it once before starting; tests that
// walk the menu as an operator does call it too, so they meet the windows the program has.
void RegistraFinestreProgramma();
