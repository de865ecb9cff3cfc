#pragma once
// The stand-in's upload service "allegati_qn_upload", which takes in a transmission
// file. It wants an account of its own (Basic authorization; a request without it gets
// 401) and a body made of the file's name on a line, then the file's lines, the last of
// them "#Z#,#EOF#", each ended by a line feed. It answers "Trasmissione completata con
// successo"; any other body is refused with "ERRORE: ...".
#include "ServiziRegione.h"

#include <QString>

RispostaServizio RispostaUpload(const RichiestaRicevuta& richiesta);

// Adds the service with its account.
void RegistraUpload(ServiziRegione& servizi, const QString& utente, const QString& password);
