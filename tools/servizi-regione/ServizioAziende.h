#pragma once
// The stand-in's subjects service "AZIENDE": the promoting and supporting subjects of the
// registry's Operatori.txt (group, number, name, type, tax code) with their seats of
// Componenti.txt. The request is a form of single elements "g=<group>&c=<number>" and
// range elements "grda=<group>&da=<first>&a=<last>", in any order; the answer is a
// download bundle, each line ended by CR LF:
//   Operatori.txt
//   <the records of the subjects asked for, in the registry's order>
//   EOF
//   Componenti.txt
//   <their seats, in the registry's order>
//   EOF
// A subject the registry does not hold is simply not in it. Refusals are plain text
// (status 200) starting with "ERRORE: ": no subject asked for; a field out of place or
// unknown; a group that is not one capital letter; a number that is not a whole number.
// A registry that cannot be read gives an HTML page with status 500.
#include "RegistroRegionale.h"
#include "ServiziRegione.h"

// The answer to one request, from the Operatori.txt and Componenti.txt of `cartella`,
// read anew for each request.
RispostaServizio RispostaAziende(const RichiestaRicevuta& richiesta, const QString& cartella);

// Adds the service to the stand-in.
void RegistraAziende(ServiziRegione& servizi, const QString& cartella = CartellaRegistroPredefinita());
