#pragma once
// How the print's routines see and handle errors. An error of the data layer and one of
// the word processor or PDF engine come as one ErroreVB, so that each handler decides by
// number alone.
#include "ErroreVB.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The error the step raised, or nothing when it ran through.
std::optional<ErroreVB> ErroreDi(const std::function<void()>& passo);

// How many times a closed connection is bound again and the step repeated before the
// error counts as any other.
constexpr int MaxRicollegamentiStampa = 3;

// Binds the recordsets of these commands to CorsiDB again.
void RicollegaRecordset(const QStringList& comandi);

// Runs a step of a trapping routine of the print: a closed connection binds `comandi`
// again (every command when empty) and repeats, a few times at most; any other error asks
// "Errore " ... "scegliere riprova per ritentare l'operazione." with Retry (repeat) and
// Cancel (the program ends), under `titolo` (none: the program's title).
void EseguiPassoStampa(const std::function<void()>& passo, const std::optional<QString>& titolo = std::nullopt,
                       const QStringList& comandi = {});
// The same for a step of the draft or of the final print (`finale`), with one difference:
// in the final print Cancel on the database held by another workstation ends the print,
// not the program, wherever in the print it comes, since the user has only chosen not to
// wait for the other. True when the step ran through; false when the print is to end,
// the caller leaving nothing of it printed or marked.
bool PassoStampaEseguito(const std::function<void()>& passo, bool finale,
                         const std::optional<QString>& titolo = std::nullopt, const QStringList& comandi = {});

// A box of the print not yet shown: the pages and the PDF hand it over, and the print
// shows it at once or, when a transaction of the database is open, once it has ended.
using Avviso = std::function<void()>;

// "Errore " + the number (a blank before one that is not negative) + " --> " + the
// standard text of that number, followed by " (" + `percorso` + ")" when one is given
// (the file that could not be written); exclamation icon, title "Errore generico".
void MostraErroreGenerico(long numero, const QString& percorso = QString());
