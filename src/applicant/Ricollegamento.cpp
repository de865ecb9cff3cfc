/*
 * Repeats a loading step while Ricollegamento accepts its error, and returns the first one
 * declined instead of throwing it.
 */
#include "Ricollegamento.h"

#include "AccessoConcorrente.h"
#include "EseguiConBox.h"

std::optional<ErroreVB> EseguiRicollegando(const std::function<void()>& passo)
{
    Ricollegamento ricollegamento;
    std::optional<ErroreVB> errore;
    EseguiRipetendo(passo, [&](const ErroreVB& e, int) {
        if (ricollegamento.dopo(e))
            return true;
        errore = e;
        return false;
    });
    return errore;
}
