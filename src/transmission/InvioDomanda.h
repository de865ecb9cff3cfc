#pragma once
// The upload of an application without widgets: the upload service's address with its
// account, the body sent, the mark of the transmitted application and the removal of the transmitted
// file.
//
// Settings, INI section [CONNESSIONE]: UPLOAD, the service's whole http or https
// address; PWDUPLOAD, its account as "utente:password@", scrambled as PWD is
// (DecodificaStringa with ChiaveCredenzialeServer). The account goes only into the
// request's address: no message, log or file shows it.
#include <QString>

// The text of the upload service's answer that confirms the reception.
inline const QString ConfermaTrasmissione = QStringLiteral("Trasmissione completata con successo");

// Stato::NomeServizio := the scheme and host of UPLOAD (the form quoted in messages);
// Stato::UrlServizio := UPLOAD with the account inserted behind the scheme's "//".
void ImpostaServizioUpload();

// The upload body of the file CreaFile wrote last, made from the bytes it wrote, not
// from the file read back: its name, a line feed, then each line followed by a line feed.
QString CorpoInvio();

// DomandaTrasmessa := 1 on the current application's row. Throws ErroreVB.
void SegnaDomandaTrasmessa();

// Removes Stato::NomeFileTrasmissione from the program folder.
void EliminaFileTrasmissione();
