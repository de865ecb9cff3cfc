#pragma once
// How every form reacts to a closed connection and to rows that another workstation
// changed or deleted: the boxes and their answers, in one place.
#include "ErroreVB.h"
#include "EseguiConBox.h"

#include <QString>
#include <functional>
#include <optional>

// A closed connection met by a step: the commands are bound to it again (`ricollega`;
// none given: every command of the data environment), a few times at most. True when
// they were, so that the step is repeated.
class Ricollegamento {
public:
    explicit Ricollegamento(std::function<void()> ricollega = {});
    bool dopo(const ErroreVB& e);

private:
    std::function<void()> ricollega_;
    int volte_ = 0;
};

// Error 3021 on a delete: the row was already gone. The caller goes on.
void AvvisoRecordGiaEliminato();

// Error 0x80040E38 on a save: "Reinserire il record?" Yes: true.
bool ChiediReinserimento();
// The form's own notice after a re-insert ("Operatore reinserito.", ...).
void AvvisoReinserito(const QString& testo);

// The box of any other failure of a save, Retry or Cancel: `routine`, when given, goes
// before the title.
BoxErrore BoxErroreSalvataggio(const QString& routine = QString());

// The box of any other failure of a load or delete: "Errore " ..., "scegliere riprova per
// ritentare l'operazione.", Retry and Cancel, exclamation icon.
BoxErrore BoxErroreImprevisto(const std::optional<QString>& titolo = std::nullopt);

// That box: Retry returns; Cancel ends the program.
void RiprovaOppureFine(const ErroreVB& e, const std::optional<QString>& titolo = std::nullopt);

enum class TipoPasso { Caricamento, Eliminazione };

// Runs a load or delete step as the forms' handlers do: a closed connection re-binds
// the commands and repeats (a few times at most); in a delete, a row already deleted
// (3021) shows its notice and the step counts as done; with DEBUG the raw description
// is shown and the step repeated (a few times at most); anything else, a 3021 of a
// load too, asks Retry (repeat) or Cancel (end the program). No title: the program's.
void EseguiConRiprova(const std::function<void()>& passo, const std::optional<QString>& titolo = std::nullopt,
                      TipoPasso tipo = TipoPasso::Caricamento);

// NonSalvato: the database was busy with another workstation and the user declined to
// retry; nothing was written and the window keeps what the user typed, to save later.
// Annullato: any other failure given up; the window closes.
enum class EsitoSalvataggio { Salvato, Reinserito, Ricaricato, Annullato, NonSalvato };

// Whether a save under the command line's DEBUG shows the raw description and runs
// again (after `annullaModifica`), as the forms that have that handler do: a few runs at
// most, then the failure goes the ordinary way.
enum class RipetizioneDebug { No, Si };

// Runs a save as the editing forms do: 0x80040E38 asks "Reinserire il record?" and
// runs `reinserisci` (Yes) or `ricarica` (No); a closed connection re-binds and
// repeats; any other failure asks Retry (`annullaModifica` then save again) or Cancel
// (NonSalvato when the database was busy, otherwise Annullato).
EsitoSalvataggio EseguiSalvataggio(const std::function<void()>& salva,
                                   const std::function<void()>& reinserisci,
                                   const std::function<void()>& ricarica,
                                   const std::function<void()>& annullaModifica,
                                   const QString& routine = QString(),
                                   RipetizioneDebug debug = RipetizioneDebug::No);
