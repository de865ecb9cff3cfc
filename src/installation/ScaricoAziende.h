#pragma once
// The download of the promoting and supporting subjects that the user listed
// (ElencoScaricoAziende, confirmed): the request goes to the subjects service
// ([CONNESSIONE] AZIENDE, no credential) through a transfer control of the main menu,
// whose wait panel, with its "Annulla...", stands over every request.
//
// An answer is accepted when it came whole, with an HTTP status 2xx, holds no "ERRORE"
// in any letter case and no "<h" or "<H"; it must then hold "EOF" in any letter case. It
// is kept as $tmpFiles.tx1 while it is split into Operatori.txt and Componenti.txt (no
// other member is written; earlier files of those names go first), the requested
// subjects that did not come are logged in Scarico.log, and the subjects are loaded
// (CaricaAziende), which unloads the list; once they are stored the per-user setting
// LastUpdate is today's date (dd/mm/yyyy). A download that brought no subject shows the
// list again: "Annulla" there ends, "Conferma" downloads again, under the wait panel
// again. A refused answer, an error page (ErrServer.html, shown as text) or a transfer
// error is reported and leaves the list loaded for the next update. A cancel from the
// wait panel ends the download without a message. Whatever the end, the wait panel is
// hidden and the pointer normal.
void ScaricoAziende();

// The wait panel's "Annulla...": cancels the request that is running, if any.
void AnnullaScaricoAziende();
