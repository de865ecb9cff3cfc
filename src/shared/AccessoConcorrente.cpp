#include "AccessoConcorrente.h"

#include "BaseDati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"

namespace {

const QString TitoloAccesso = QStringLiteral("Accesso concorrente");
constexpr int MaxRicollegamenti = 3;
constexpr int MaxRipetizioniDebug = 3; // then the ordinary Retry/Cancel, so the user can get out

// A closed connection: the commands are bound again and the step repeated, a few
// times at most.
bool ricollegatoDopo(const ErroreVB& e, int& ricollegamenti)
{
    if (e.Number() != ErrConnessioneChiusa || ricollegamenti >= MaxRicollegamenti)
        return false;
    ++ricollegamenti;
    RicollegaComandiDE();
    return true;
}

} // namespace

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
            if (tipo != TipoPasso::Eliminazione || e.Number() != ErrNessunRecordCorrente)
                throw;
            AvvisoRecordGiaEliminato();
        }
    };
    int ricollegamenti = 0;
    int ripetizioniDebug = 0;
    const auto primaDelBox = [&](const ErroreVB& e) {
        if (ricollegatoDopo(e, ricollegamenti))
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
    int ricollegamenti = 0;
    int ripetizioniDebug = 0;
    for (;;) {
        try {
            salva();
            return EsitoSalvataggio::Salvato;
        } catch (const ErroreVB& e) {
            if (ricollegatoDopo(e, ricollegamenti))
                continue;
            if (debug == RipetizioneDebug::Si && RigaComando::Debug() && ++ripetizioniDebug < MaxRipetizioniDebug) {
                annullaModifica();
                MsgBox(e.Description());
                continue;
            }
            if (e.Number() == ErrRigaNonTrovata) {
                annullaModifica();
                if (ChiediReinserimento()) {
                    reinserisci();
                    return EsitoSalvataggio::Reinserito;
                }
                ricarica();
                return EsitoSalvataggio::Ricaricato;
            }
            annullaModifica();
            if (!ChiediConBox(e, BoxErroreSalvataggio(routine)))
                return EsitoSalvataggio::Annullato;
        }
    }
}
