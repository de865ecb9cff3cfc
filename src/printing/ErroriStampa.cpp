/*
 * Brings the errors of a print step down to one type and decides what a failed step means for the
 * program. PassoStampaEseguito runs the step through PassoStampaAbbandonato, which lets
 * EseguiConBox repeat it and keeps the error it was given up with; only then is it settled whether
 * the print or the whole program ends.
 */
#include "ErroriStampa.h"

#include "AccessoConcorrente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "ErroreTesti.h"
#include "EseguiConBox.h"
#include "MsgBox.h"
#include "Programma.h"

#include <QDir>

// An exception that is neither ErroreVB nor ErroreTesti is not caught here and reaches the caller.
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

namespace {

// The step run with its box: the error given up with Cancel, or nothing when the step
// ran through.
std::optional<ErroreVB> PassoStampaAbbandonato(const std::function<void()>& passo,
                                               const std::optional<QString>& titolo, const QStringList& comandi)
{
    // The step's errors are thrown again as ErroreVB, the type the handler below takes, so an
    // ErroreTesti gets the same treatment.
    const auto passoComeErroreVB = [&passo] {
        if (const std::optional<ErroreVB> e = ErroreDi(passo))
            throw *e;
    };
    // An empty list passes an empty function, because RicollegaRecordset would loop over nothing
    // and bind no recordset.
    Ricollegamento ricollegamento(comandi.isEmpty() ? std::function<void()>()
                                                    : [&comandi] { RicollegaRecordset(comandi); });
    std::optional<ErroreVB> ultimo;
    const bool riuscito = EseguiConBox(passoComeErroreVB, BoxErroreImprevisto(titolo), [&](const ErroreVB& e) {
        // Overwritten at each failure, so after several tries the last error is the one returned.
        ultimo = e;
        return ricollegamento.dopo(e);
    });
    return riuscito ? std::nullopt : ultimo;
}

} // namespace

bool PassoStampaEseguito(const std::function<void()>& passo, bool finale, const std::optional<QString>& titolo,
                         const QStringList& comandi)
{
    const std::optional<ErroreVB> abbandonato = PassoStampaAbbandonato(passo, titolo, comandi);
    if (!abbandonato)
        return true;
    if (finale && abbandonato->Number() == ErrBaseDatiBloccata)
        return false;
    Programma::Fine();
}

void EseguiPassoStampa(const std::function<void()>& passo, const std::optional<QString>& titolo,
                       const QStringList& comandi)
{
    // The result can be dropped: with `finale` false the branch that returns false is never taken.
    PassoStampaEseguito(passo, false, titolo, comandi);
}

void MostraErroreGenerico(long numero, const QString& percorso)
{
    const ErroreVB errore =
        percorso.isEmpty() ? ErroreStandard(numero) : ErroreStandard(numero, QDir::toNativeSeparators(percorso));
    MsgBox(TestoErrore(errore, QStringLiteral(" --> "), FormaNumero::ConSegno), vbExclamation,
           QStringLiteral("Errore generico"));
}
