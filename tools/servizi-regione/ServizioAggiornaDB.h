#pragma once
// The stand-in's operator-registry service "AGGIORNADB". The request is a form of pairs
// "g=<group>&c=<number>", one pair per operator, in that order; the answer is a download
// bundle of the registry records of those operators, each line ended by CR LF:
//   oper.tx1
//   <their records of the registry's oper.tx1, in the registry's order>
//   EOF
//   compo.tx1
//   <their records of the registry's compo.tx1, in the registry's order>
//   EOF
// An operator asked for twice is sent once. Refusals are plain text (status 200) starting
// with "ERRORE: ": no operator asked for; a field other than g and c, or a pair without
// its group or number; a group other than "D"; a number that is not a whole number; an
// operator the registry does not hold. A registry that cannot be read gives an HTML page
// with status 500.
#include "RegistroRegionale.h"
#include "ServiziRegione.h"

#include <QString>

// The answer to one request, from the oper.tx1 and compo.tx1 of `cartella`, read anew
// for each request.
RispostaServizio RispostaAggiornaDB(const RichiestaRicevuta& richiesta, const QString& cartella);

// Adds the service to the stand-in.
void RegistraAggiornaDB(ServiziRegione& servizi, const QString& cartella = CartellaRegistroPredefinita());
