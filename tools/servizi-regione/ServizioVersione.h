#pragma once
// The stand-in's version service "VERSIONE", which tells a program whether it may
// transmit. The request is the form "applicativo=QZ41VMK&anno=2018"; the answer, plain
// text, is the four pieces the service is set to give, each followed by "#":
//   <lowest version allowed>#<newest version>#<status>#<message>#
// (status "S": no longer served, "A": refused with the message, "M": the message, then
// the versions decide; anything else: the versions decide). A request for another
// program or another year is refused with "ERRORE: ...".
#include "ServiziRegione.h"

#include <QMetaType>
#include <QString>

struct RispostaVersione {
    QString minima;
    QString recente;
    QString stato;
    QString messaggio;
};
Q_DECLARE_METATYPE(RispostaVersione) // for the tests' tables of answers

// This build's version as the lowest and the newest, with no status and no message.
RispostaVersione VersioneCorrente();

RispostaServizio RispostaDellaVersione(const RichiestaRicevuta& richiesta, const RispostaVersione& versione);

// Adds the service, or sets what it answers from now on.
void RegistraVersione(ServiziRegione& servizi, const RispostaVersione& versione = VersioneCorrente());
