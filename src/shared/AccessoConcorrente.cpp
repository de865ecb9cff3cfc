/*
 * Turns database errors into repeats, questions and outcomes for loads, deletes and saves. Both
 * runners first let a Ricollegamento deal with a closed connection, then may repeat under the
 * debug switch, and only then ask the user. They end differently: EseguiConRiprova() ends the
 * program when the user gives up, while EseguiSalvataggio() hands the form an outcome to act on.
 * The counters are local to a call, so a new step starts with its full allowance.
 */
#include "AccessoConcorrente.h"

#include "BaseDati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"

namespace {

const QString TitoloAccesso = QStringLiteral("Accesso concorrente");
constexpr int MaxRicollegamenti = 3;
constexpr int MaxRipetizioniDebug = 3; // then the ordinary Retry/Cancel, so the user can get out


} // namespace

Ricollegamento::Ricollegamento(std::function<void()> ricollega) : ricollega_(std::move(ricollega)) {}

bool Ricollegamento::dopo(const ErroreVB& e)
{
    // With a limit of 3, volte_ is 0, 1 and 2 for the repeats granted; a fourth closed connection
    // finds it at 3 and is handled like any other failure.
    if (e.Number() != ErrConnessioneChiusa || volte_ >= MaxRicollegamenti)
        return false;
    // Counted before binding again, so an attempt that throws has been used up too.
    ++volte_;
    if (ricollega_)
        ricollega_();
    else
        RicollegaComandiDE();
    return true;
}

void AvvisoRecordGiaEliminato()
{
    MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "),
           vbExclamation, TitoloAccesso);
}

bool ChiediReinserimento()
{
    return MsgBox(QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro operatore.")
                      + "\n" + QStringLiteral("Reinserire il record?"),
                  vbYesNo + vbExclamation, TitoloAccesso)
        == vbYes;
}

void AvvisoReinserito(const QString& testo)
{
    MsgBox(testo, vbInformation, TitoloAccesso);
}

BoxErrore BoxErroreSalvataggio(const QString& routine)
{
    return {[](const ErroreVB& e) {
                return TestoErrore(e) + "\n\n" + "Si è verificato un errore inaspettato durante l'aggiornamento del record."
                    + "\n" + "Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare.";
            },
            vbRetryCancel + vbExclamation, routine.isEmpty() ? TitoloAccesso : routine + " - " + TitoloAccesso};
}

BoxErrore BoxErroreImprevisto(const std::optional<QString>& titolo)
{
    return {[](const ErroreVB& e) {
                return TestoErrore(e) + "\n\n" + "Si è verificato un errore imprevisto,"
                    + "scegliere riprova per ritentare l'operazione.";
            },
            vbRetryCancel + vbExclamation, titolo};
}

void RiprovaOppureFine(const ErroreVB& e, const std::optional<QString>& titolo)
{
    if (!ChiediConBox(e, BoxErroreImprevisto(titolo)))
        Programma::Fine();
}

void EseguiConRiprova(const std::function<void()>& passo, const std::optional<QString>& titolo, TipoPasso tipo)
{
    const auto passoOGiaEliminato = [&] {
        try {
            passo();
        } catch (const ErroreVB& e) {
            // Caught inside the step so that the step ends normally and counts as done;
            // primaDelBox could only ask for a repeat or pass the error on to the box.
            if (tipo != TipoPasso::Eliminazione || e.Number() != ErrNessunRecordCorrente)
                throw;
            AvvisoRecordGiaEliminato();
        }
    };
    Ricollegamento ricollegamento;
    int ripetizioniDebug = 0;
    // True repeats the step without a box. The connection is tried first, so binding again uses up
    // no debug repeat.
    const auto primaDelBox = [&](const ErroreVB& e) {
        if (ricollegamento.dopo(e))
            return true;
        if (!RigaComando::Debug() || ripetizioniDebug >= MaxRipetizioniDebug)
            return false;
        ++ripetizioniDebug;
        MsgBox(e.Description());
        return true;
    };
    if (!EseguiConBox(passoOGiaEliminato, BoxErroreImprevisto(titolo), primaDelBox))
        Programma::Fine();
}

EsitoSalvataggio EseguiSalvataggio(const std::function<void()>& salva, const std::function<void()>& reinserisci,
                                   const std::function<void()>& ricarica,
                                   const std::function<void()>& annullaModifica, const QString& routine,
                                   RipetizioneDebug debug)
{
    Ricollegamento ricollegamento;
    int ripetizioniDebug = 0;
    // Overwritten only on the paths that return false, so it still holds Salvato when a repeat
    // succeeds.
    EsitoSalvataggio esito = EsitoSalvataggio::Salvato;
    EseguiRipetendo(salva, [&](const ErroreVB& e, int) {
        if (ricollegamento.dopo(e))
            return true;
        // Undone before any question or repeat, except after binding again, where the save is
        // simply run once more.
        annullaModifica();
        // The test itself counts: the first two failures repeat and the third makes 3 and goes the
        // ordinary way, three runs in all against four in EseguiConRiprova().
        if (debug == RipetizioneDebug::Si && RigaComando::Debug() && ++ripetizioniDebug < MaxRipetizioniDebug) {
            MsgBox(e.Description());
            return true;
        }
        if (e.Number() == ErrRigaNonTrovata) {
            const bool reinserire = ChiediReinserimento();
            (reinserire ? reinserisci : ricarica)();
            esito = reinserire ? EsitoSalvataggio::Reinserito : EsitoSalvataggio::Ricaricato;
            // Neither answer runs salva again: the callback chosen has done the work, and false
            // ends the repetition.
            return false;
        }
        if (ChiediConBox(e, BoxErroreSalvataggio(routine)))
            return true;
        esito = e.Number() == ErrBaseDatiBloccata ? EsitoSalvataggio::NonSalvato : EsitoSalvataggio::Annullato;
        return false;
    });
    return esito;
}
