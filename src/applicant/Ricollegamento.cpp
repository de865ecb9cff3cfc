#include "Ricollegamento.h"

#include "BaseDati.h"

namespace {

constexpr int MaxRicollegamenti = 3;

} // namespace

std::optional<ErroreVB> EseguiRicollegando(const std::function<void()>& passo)
{
    for (int ricollegamenti = 0;; ++ricollegamenti) {
        try {
            passo();
            return std::nullopt;
        } catch (const ErroreVB& e) {
            if (e.Number() != ErrConnessioneChiusa || ricollegamenti >= MaxRicollegamenti)
                return e;
            RicollegaComandiDE();
        }
    }
}
