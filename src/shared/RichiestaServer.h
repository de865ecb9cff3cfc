#pragma once
// The one way the program talks to the region's services. A window that calls a
// service owns its transfer control (Inet) and one RichiestaServer on it, which keeps
// the exchange state (RispostaServer, RicezioneCompletata, CodiceErroreInet). One
// exchange, in order:
//   ImpostaServizio("NREG", Credenziale::Inserita);  // Stato::UrlServizio, NomeServizio
//   InviaModulo({{"gruppo", g}, ...});                 // posts, waits, collects the answer
//   if (RispostaAccolta(regola) && ...) ... else MostraFallimento(dicitura);
// While InviaModulo waits, window events keep running and StatoCambiato reports every
// state of the control: the window shows the message of state 11, most often with
// MostraErroreTrasmissione. The windows disable their buttons meanwhile, all but the
// one that gives up the wait: that button (and Escape) calls Annulla, most often
// through LasciaChiudere, which ends the request at once, and the window, finding the
// exchange Annullata, goes on with nothing of the answer: no message, no row, no file.
//
// The server credential (Stato::CredenzialiServer) goes only into the request's
// address (and from there, for an https address, into its Basic authorization): no
// message, log or file of this helper holds it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class Inet;
class QSslCertificate;

using CampiModulo = QList<QPair<QString, QString>>;

// The body of a form request: "name=value" pairs joined by "&", every name and value
// taken in Windows-1252 and percent-encoded (all bytes but letters, digits and "-._~").
QByteArray CodificaModulo(const CampiModulo& campi);

// The service name quoted in messages: what follows the first "/" found at or after
// the 8th character of the address and after its scheme's "//" (so "https://h/p"
// gives "p", as "http://h/p" does); the whole address when there is none.
QString NomeServizioDa(const QString& url);

// The address with the credential inserted, unchanged and with no separator of its
// own, after the first "/" and the character that follows it: right behind the
// scheme's "//". An empty address gives the credential alone.
QString ConCredenziale(const QString& url, const QString& credenziale);

// The certificates of the file CA_ROOT.DER in the program folder (DER or PEM), which the
// message about an unknown certificate authority tells the user to look for: every
// request trusts them beside the system's store. Empty when there is no such file, or
// no regular file of at most 1 MiB (LetturaLimitata).
QList<QSslCertificate> CertificatiDellaRegione();

// Piece `numero` of `testo` cut at the one-character `separatore`: piece 1 is the text
// before the first separator, piece n the text between separators n - 1 and n. The
// piece that ends the text loses its last character, a separator or not, and a piece
// beyond the last gives that last piece, so shortened; an empty text gives "".
QString EstraiCampo(const QString& testo, QChar separatore, int numero);

// An answer holding "<h" or "<H" is taken for a server's error page.
bool PaginaHtml(const QString& risposta);

// ErrServer.html in the program folder.
QString PercorsoErrServer();

// The page with the certificate for the region's servers and its instructions, quoted
// in the messages about failed connections: plain HTTP on the host of
// Stato::IndirizzoServer, and on its port when that server is plain HTTP too (an
// https server's port is no http one), path "/qnv/procedure-sw/certificato.html".
QString IndirizzoPaginaCertificato();

class RichiestaServer : public QObject {
    Q_OBJECT
public:
    enum class Credenziale { Nessuna, Inserita };

    // The accept rules of the services' answers. Each also wants the answer received
    // whole with an HTTP status 2xx.
    enum class Regola {
        SenzaERRORE,         // no "ERRORE" as written (registration number, registry download)
        SenzaErroreNePagina, // no "errore" in any letter case, no "<h" or "<H" (version
                             // check, subjects download, help-desk post)
    };

    // What the message of a transfer error adds when the server's certificate is not
    // trusted (12045).
    enum class AvvisoCertificato {
        Pagina,      // where the certificate page is (version check, upload)
        FileRegione, // to look for the file CA_ROOT.DER (registry and subjects downloads)
    };

    // How the failure display names the service.
    enum class Dicitura {
        Servizio,           // "(servizio: ...)" (version check)
        ServerDestinazione, // "(server di destinazione: ...)" (upload)
    };

    // The three header lines of every form request, each ended by CR LF.
    static const QString IntestazioniModulo;

    explicit RichiestaServer(Inet& inet, QObject* parent = nullptr);

    // Stato::UrlServizio := [CONNESSIONE] `chiave` of FileINI() (default empty; the
    // INI object is left in that section), Stato::NomeServizio from it, then
    // Stato::UrlServizio with Stato::CredenzialiServer inserted when asked.
    void ImpostaServizio(const QString& chiave, Credenziale credenziale);

    // Empties the exchange state, posts the form with IntestazioniModulo to
    // Stato::UrlServizio, trusting CertificatiDellaRegione(), and returns once the
    // transfer has ended, processing window
    // events meanwhile. Another request still running on the control counts as a
    // transfer that was not completed.
    void InviaModulo(const CampiModulo& campi);
    // The same with the body as it stands and no header text (the upload): the
    // control's default content type goes with it.
    void InviaCorpo(const QByteArray& corpo);

    // Gives up the running request at once: the control stops, no further state comes
    // and the exchange is Annullata, not received, until the next request. Nothing when
    // no request runs.
    void Annulla();
    // The last request was given up by Annulla.
    bool Annullata() const { return annullata_; }
    // The whole request of the last exchange went out to the server (state 6): given up
    // after that, the server may have acted on it.
    bool RichiestaInviata() const { return richiestaInviata_; }
    // A request is running: the window is waiting on the server.
    bool InAttesa() const;
    // A window asked to close (its exit button, Escape): true when it may close now,
    // that is when it is not `occupata` with its procedure or when that procedure is
    // waiting on the server, whose request is then given up (Annulla).
    bool LasciaChiudere(bool occupata);

    // The answer collected at state 12, "" otherwise.
    const QString& RispostaServer() const { return risposta_; }
    // True once state 12 came, false after state 11 or a cancelled transfer.
    bool RicezioneCompletata() const { return ricezioneCompletata_; }
    // The control's response code kept at state 11, 0 otherwise.
    long CodiceErroreInet() const { return codiceErrore_; }
    // The HTTP status of the answer; 0 when none was received.
    int StatoHttp() const;

    // The answer passes the rule.
    bool RispostaAccolta(Regola regola = Regola::SenzaERRORE) const;
    // Received whole, with an HTTP status 2xx, and holding `testo` as written.
    bool RispostaConTesto(const QString& testo) const;

    // The message of a transfer error (state 11): "Si è verificato un errore in
    // trasmissione, " with the control's ResponseCode and ResponseInfo and, for 12045,
    // the certificate's advice. The certificate page's variant quotes
    // Stato::NomeServizio and breaks its lines with CR LF.
    QString TestoErroreTrasmissione(AvvisoCertificato avviso) const;
    // That text in a critical box titled "Errore di trasmissione".
    void MostraErroreTrasmissione(AvvisoCertificato avviso) const;

    // After an answer that was not accepted, the first of: nothing more for 12045 (the
    // state-11 message said it all); for any other transfer error "Errore di
    // connessione al server ..."; for an error page MostraErroreServer; else the
    // server's answer quoted whole under "Errore restituito dal Server".
    void MostraFallimento(Dicitura dicitura) const;
    // After an answer that was not accepted, as the registry and subjects downloads show
    // it: the answer judged is the server's or, after a transfer error, the text of its
    // message (TestoErroreTrasmissione with AvvisoCertificato::FileRegione), which the user
    // thus reads a second time; an error page goes to MostraErroreServer, anything else
    // is quoted whole under "Errore restituito dal Server".
    void MostraRifiuto() const;

    // The server's answer, empty after a transfer error, quoted whole in the critical
    // message "Operazione non riuscita ..." (title "Errore restituito dal Server").
    void MostraRispostaRifiutata(Dicitura dicitura) const;

    // The critical message "Si è verificato un errore sul server ..." (title
    // "ERRORE") quoting Stato::IndirizzoServer (and Stato::NomeServizio in the
    // service's wording), then MostraPaginaErrore.
    void MostraErroreServer(Dicitura dicitura = Dicitura::Servizio) const;
    // ErrServer.html := the whole answer as one line with CR LF (an earlier file is
    // replaced), then shown inside the program as read-only plain text: nothing of it
    // is interpreted, run or fetched.
    void MostraPaginaErrore() const;

    // Asks [CONNESSIONE] VERSIONE whether the program of version `versione` may
    // transmit. A check given up (Annullata) gives false at once, with nothing shown and
    // the normal pointer. An answer refused by Regola::SenzaErroreNePagina, or empty, is
    // shown by MostraFallimento and gives false with the normal pointer. Otherwise the answer's
    // pieces "minimum#newest#status#message#" decide: status "S" (no longer served) and
    // "A" (message, critical) refuse; "M" shows its message and goes on; then a version
    // below the minimum is refused and one below the newest is warned about. Versions
    // are compared as texts, character by character (1.10.0 is below 1.9.0). True
    // leaves the mouse pointer as the caller set it.
    bool ControllaVersione(Credenziale credenziale, const QString& versione);

signals:
    // Every state the control reports, after this helper has taken what it needs
    // (at 12 the whole answer is already in RispostaServer).
    void StatoCambiato(int stato);

private:
    void invia(const QByteArray& corpo, const QString& intestazioni);
    void alCambioStato(int stato);
    void leggiRisposta();

    Inet& inet_;
    QString risposta_;
    bool ricezioneCompletata_ = false;
    long codiceErrore_ = 0;
    bool annullata_ = false;
    bool richiestaInviata_ = false;
};
