#pragma once
// A step of the program that may end it (Programma::Fine, which a test sees thrown).
#include "Programma.h"

// True when the step ended the program.
template <class F>
bool terminaIlProgramma(F passo)
{
    try {
        passo();
    } catch (const Programma::FineProgramma&) {
        return true;
    }
    return false;
}
