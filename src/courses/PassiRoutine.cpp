#include "PassiRoutine.h"

#include "AccessoConcorrente.h"
#include "BaseDati.h"
#include "EseguiConBox.h"
#include "Programma.h"

namespace {
constexpr int MaxRicollegamenti = 3;
} // namespace

bool EseguiPassi(const std::vector<Passo>& passi,
                 const std::function<DopoErrore(const ErroreVB&, int ripetizioni)>& gestore)
{
    for (const Passo& passo : passi) {
        for (int ripetizioni = 0;; ++ripetizioni) {
            try {
                passo();
                break;
            } catch (const ErroreVB& e) {
                if (gestore(e, ripetizioni) == DopoErrore::Interrompi)
                    return false;
            }
        }
    }
    return true;
}

bool Ricollegamento::dopo(const ErroreVB& e)
{
    if (e.Number() != ErrConnessioneChiusa || volte_ >= MaxRicollegamenti)
        return false;
    ++volte_;
    RicollegaComandiDE();
    return true;
}

void EseguiConRiprovaOFine(const QString& titolo, const Passo& passo, bool ricollega)
{
    Ricollegamento ricollegamento;
    if (!EseguiConBox(passo, BoxErroreImprevisto(titolo),
                      [&](const ErroreVB& e) { return ricollega && ricollegamento.dopo(e); }))
        Programma::Fine();
}

