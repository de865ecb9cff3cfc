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

bool EseguiConBox(const std::function<void()>& passo, const BoxErrore& box,
                  const std::function<bool(const ErroreVB&)>& primaDelBox)
{
    for (;;) {
        try {
            passo();
            return true;
        } catch (const ErroreVB& e) {
            if (primaDelBox && primaDelBox(e))
                continue;
            if (!ChiediConBox(e, box))
                return false;
        }
    }
}
