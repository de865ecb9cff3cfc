/*
 * Runs a step again and again until it succeeds or its error is given up. EseguiRipetendo owns the
 * loop, and EseguiConBox supplies it with a decision that ends in the box of ChiediConBox. Only
 * ErroreVB is caught; other exceptions, such as DomandaGiaStampata, pass through to the caller.
 */
#include "EseguiConBox.h"

#include "MsgBox.h"
#include "Puntatore.h"

BoxErrore BoxAvviso(const std::optional<QString>& titolo)
{
    return {[](const ErroreVB& e) { return TestoErrore(e); }, vbCritical, titolo};
}

bool ChiediConBox(const ErroreVB& e, const BoxErrore& box)
{
    if (box.puntatoreNormale)
        Puntatore::Normale();
    return MsgBox(box.testo(e), box.stile, box.titolo) == vbRetry;
}

bool EseguiRipetendo(const std::function<void()>& passo,
                     const std::function<bool(const ErroreVB&, int ripetizioni)>& ripeti)
{
    // The count is 0 at the first failure, 1 when the first repetition fails.
    for (int ripetizioni = 0;; ++ripetizioni) {
        try {
            passo();
            return true;
        } catch (const ErroreVB& e) {
            if (!ripeti(e, ripetizioni))
                return false;
        }
    }
}

bool EseguiConBox(const std::function<void()>& passo, const BoxErrore& box,
                  const std::function<bool(const ErroreVB&)>& primaDelBox)
{
    return EseguiRipetendo(passo, [&](const ErroreVB& e, int) {
        // When primaDelBox answers true the box is skipped.
        return (primaDelBox && primaDelBox(e)) || ChiediConBox(e, box);
    });
}
