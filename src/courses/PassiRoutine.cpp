/*
 * Runs steps that may raise ErroreVB, repeating a failed one for as long as its handling asks.
 */
#include "PassiRoutine.h"

#include "AccessoConcorrente.h"
#include "EseguiConBox.h"
#include "Programma.h"

bool EseguiPassi(const std::vector<Passo>& passi,
                 const std::function<DopoErrore(const ErroreVB&, int ripetizioni)>& gestore)
{
    const auto ripeti = [&](const ErroreVB& e, int ripetizioni) {
        return gestore(e, ripetizioni) == DopoErrore::Ripeti;
    };
    // Completed steps are neither undone nor run again: when the third is interrupted, the first
    // two stand and the fourth never runs.
    for (const Passo& passo : passi)
        if (!EseguiRipetendo(passo, ripeti))
            return false;
    return true;
}

void EseguiConRiprovaOFine(const QString& titolo, const Passo& passo, bool ricollega)
{
    // Declared outside the lambda, so one object serves all the repeats of the step.
    Ricollegamento ricollegamento;
    if (!EseguiConBox(passo, BoxErroreImprevisto(titolo),
                      [&](const ErroreVB& e) { return ricollega && ricollegamento.dopo(e); }))
        Programma::Fine();
}

