/*
 * Turns a thrown ErroreVB into its number; other exceptions pass through.
 */
#include "NumeroErrore.h"

#include "ErroreVB.h"

long numeroErrore(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const ErroreVB& e) {
        return e.Number();
    }
    return 0;
}
