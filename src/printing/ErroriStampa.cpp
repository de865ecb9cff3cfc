#include "ErroriStampa.h"

#include "AccessoConcorrente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "ErroreTesti.h"
#include "MsgBox.h"
#include "ValoreStringa.h"

std::optional<ErroreVB> ErroreDi(const std::function<void()>& passo)
{
    try {
        passo();
        return std::nullopt;
    } catch (const ErroreVB& e) {
        return e;
    } catch (const ErroreTesti& e) {
        return ErroreVB(e.Number(), e.Description());
    }
}

void RicollegaRecordset(const QStringList& comandi)
{
    for (const QString& c : comandi)
        DE().rs(c).setActiveConnection(&CorsiDB());
}

void EseguiPassoStampa(const std::function<void()>& passo, const std::optional<QString>& titolo,
                       const QStringList& comandi)
{
    int ricollegamenti = 0;
    for (;;) {
        const std::optional<ErroreVB> e = ErroreDi(passo);
        if (!e)
            return;
        if (e->Number() == ErrConnessioneChiusa && ricollegamenti < MaxRicollegamentiStampa) {
            ++ricollegamenti;
            if (comandi.isEmpty())
                RicollegaComandiDE();
            else
                RicollegaRecordset(comandi);
            continue;
        }
        RiprovaOppureFine(*e, titolo);
    }
}

void MostraErroreGenerico(long numero)
{
    MsgBox(QStringLiteral("Errore ") + ValoreStringa(qlonglong(numero)) + QStringLiteral(" --> ")
               + ErroreStandard(numero).Description(),
           vbExclamation, QStringLiteral("Errore generico"));
}
