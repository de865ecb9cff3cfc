#pragma once
// The help-desk request without widgets: the zipped copy of the database that the help
// desk receives, and the address of the help desk's web form with the request's
// parameters.
//
// The zip holds a consistent copy of the database with the key file that opens it, so
// that the help desk can open what it receives: it is as sensitive as the database.
// The form's address is the INI setting [CONNESSIONE] FORMASSISTENZA (a whole http or
// https address), the help desk's mail address sent as "h" is [CONNESSIONE]
// MAILASSISTENZA.
#include "RichiestaServer.h"

#include <QDate>
#include <QString>
#include <QUrl>

// What a help-desk request says besides the facts read when its pairs are built.
struct DatiAssistenza {
    QString mittente;         // fr
    QString oggetto;          // su
    QString sistemaOperativo; // so
    QString versioneBrowser;  // ie
    QString telefono;         // tel
    QString riferimento;      // rif
    QString problema;         // prb
};

// "QZ41VMK (ver. " + the program's version + ")".
QString OggettoAssistenza();

// The pairs of every help-desk request, in order: fr, su, g, c, d (the current
// application's operator group, number and name), cp (empty), so, ie, mem (the memory,
// read now), tel, rif, prb, ap ("QZ41VMK").
CampiModulo CoppieAssistenza(const DatiAssistenza& dati);

// "QZ41VMK_" + the day as dd-mm-yyyy + "_" + operator group and number + "-" + the
// application's progressive number with zeros in front to four digits (a longer one as
// it is) + ".zip".
QString NomeZipAssistenza(const QDate& giorno);

// Zips the copy of the open connection CorsiDB, in its mode, with the database's key
// file, into the program folder under NomeZipAssistenza(today); a zip of that name is
// replaced only by a complete one. Sets Stato::FileZipAssistenza to its full path.
// Throws ErroreVB when the zip could not be made.
void ComprimiBaseDati();

// Stato::ParametriRichiesta := the pairs of CoppieAssistenza with h (MAILASSISTENZA)
// after so and file (Stato::FileZipAssistenza) last, each name "=" value, joined by
// "&", every value percent-encoded from Windows-1252.
void CreaParametriRichiesta(const DatiAssistenza& dati);

// FORMASSISTENZA + "?" + Stato::ParametriRichiesta; an invalid address when the setting
// is not a whole http or https address.
QUrl IndirizzoModulo();
