#include "PassiRoutine.h"

#include "AccessoConcorrente.h"
#include "BaseDati.h"
#include "MsgBox.h"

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
    EseguiPassi({passo}, [&](const ErroreVB& e, int) {
        if (ricollega && ricollegamento.dopo(e))
            return DopoErrore::Ripeti;
        RiprovaOppureFine(e, titolo);
        return DopoErrore::Ripeti;
    });
}

bool ChiediRiprova(const ErroreVB& e, const QString& titolo)
{
    return MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description() + "\n\n"
                      + "Si è verificato un errore imprevisto," + "scegliere riprova per ritentare l'operazione.",
                  vbRetryCancel + vbExclamation, titolo)
        == vbRetry;
}
