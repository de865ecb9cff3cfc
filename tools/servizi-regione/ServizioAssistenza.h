#pragma once
// The stand-in's help-desk service "ASSISTENZA", which takes a request for assistance.
// The request is a form of the pairs fr, su, g, c, d, cp, so, ie, mem, tel, rif, prb and
// ap, in that order, ap being "QZ41VMK"; the answer, plain text, acknowledges it and
// names the contact person and the telephone number received. A request that lacks a
// pair, has one more, or is for another program is refused with "ERRORE: ...".
#include "ServiziRegione.h"

RispostaServizio RispostaAssistenza(const RichiestaRicevuta& richiesta);

// Adds the service.
void RegistraAssistenza(ServiziRegione& servizi);
