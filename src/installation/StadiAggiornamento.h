#pragma once
// The frame of the registry update's stages (operators, seats, correspondence seats,
// applications) and of the seat load of the downloaded subjects: each reads a registry
// file record by record and writes in one transaction, a savepoint of the caller's when
// the caller holds one (the update runs its four stages as one whole). A stage never ends
// the program: any failure shows one box and makes it return false, and either rolls the
// stage's writes back or keeps the records stored before the failing one.
#include "Connessione.h"
#include "RegoleAnagrafiche.h"

#include <QString>
#include <functional>

// Every record of a registry file, in file order: each line trimmed and split, blank
// lines passed over. Returns how many records there were. A missing file raises error 53.
qint64 PerOgniRecord(const QString& percorso, const std::function<void(const CampiAnagrafici&)>& scrivi);

// What a failing stage leaves of its writes: none, or those made before the failure.
enum class AlFallimento { Annulla, Conserva };

// Runs `passo` in one transaction and keeps its writes when it returns true; when it
// fails, `alFallimento` says what stays. An error shows, critical, under the title
// "Aggiornamento Base Dati - " + `stadio`: IntestazioneErrore, a line feed and a carriage
// return, then `frase`. The result is false after an error and when `passo` returns
// false (having said why).
bool EseguiStadio(const QString& stadio, const QString& frase, const std::function<bool()>& passo,
                  AlFallimento alFallimento = AlFallimento::Annulla);

// After a failing record: commits what was stored before it. When even that commit fails
// nothing stays, and the failure's own box has said enough.
void ConfermaIlGiaScritto(Transazione& transazione);

// The box of a registry file without records (critical, title "Aggiornamento Base
// Dati"); false, for the stage to return.
bool FileSenzaRecord(const QString& messaggio);
