/*
 * Prepares the upload of an application and carries out what follows it, the mark in the database
 * and the removal of the file. The steps share Stato: CorpoInvio needs the name and bytes of a
 * file already created.
 */
#include "InvioDomanda.h"

#include "CartellaAperta.h"
#include "ChiaveCredenziale.h"
#include "clsFileINI.h"
#include "DataEnvironment.h"
#include "FileTesto.h"
#include "RichiestaServer.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QFile>
#include <QUrl>

void ImpostaServizioUpload()
{
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    const QString indirizzo = FileINI().Leggi(QStringLiteral("UPLOAD"), QString());
    const QString conto = DecodificaStringa(FileINI().Leggi(QStringLiteral("PWDUPLOAD"), QString()),
                                            ChiaveCredenzialeServer);
    // The name for messages is taken from the address before the account is inserted, and from
    // scheme and host only, so port and path drop out.
    const QUrl servizio(indirizzo);
    Stato::NomeServizio = servizio.scheme() + QStringLiteral("://") + servizio.host();
    Stato::UrlServizio = ConCredenziale(indirizzo, conto);
}

QString CorpoInvio()
{
    // Only CR LF pairs become a line feed; a lone CR or LF stays.
    return Stato::NomeFileTrasmissione + u'\n'
        + Win1252::decodifica(Stato::ByteTrasmissione).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void SegnaDomandaTrasmessa()
{
    CorsiDB().Execute(QStringLiteral("UPDATE Domande SET DomandaTrasmessa = 1 WHERE NumDoma = ?"),
                      {Stato::NumDomaCorrente});
}

void EliminaFileTrasmissione()
{
    RimuoviNonCartella(PercorsoNelProgramma(Stato::NomeFileTrasmissione));
}
