#pragma once
// The one way the program talks to the region's services. A window that calls a
// service owns its transfer control (Inet) and one RichiestaServer on it, which keeps
// the exchange state (RispostaServer, RicezioneCompletata, CodiceErroreInet). One
// exchange, in order:
//   ImpostaServizio("NREG", Credenziale::Inserita);  // Stato::UrlServizio, NomeServizio
//   InviaModulo({{"gruppo", g}, ...});                 // posts, waits, collects the answer
//   if (RispostaAccolta() && ...) ... else MostraErroreServer();
// While InviaModulo waits, window events keep running and StatoCambiato reports every
// state of the control: the window shows its own message for state 11, reading the
// control's ResponseCode and ResponseInfo.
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
// request trusts them beside the system's store. Empty when there is no such file.
QList<QSslCertificate> CertificatiDellaRegione();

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

    // The answer collected at state 12, "" otherwise.
    const QString& RispostaServer() const { return risposta_; }
    // True once state 12 came, false after state 11 or a cancelled transfer.
    bool RicezioneCompletata() const { return ricezioneCompletata_; }
    // The control's response code kept at state 11, 0 otherwise.
    long CodiceErroreInet() const { return codiceErrore_; }
    // The HTTP status of the answer; 0 when none was received.
    int StatoHttp() const;

    // Received whole, with an HTTP status 2xx, and without "ERRORE" (upper case, as
    // written) anywhere in it.
    bool RispostaAccolta() const;

    // The critical message "Si è verificato un errore sul server ..." (title
    // "ERRORE") quoting Stato::IndirizzoServer and Stato::NomeServizio, then
    // MostraPaginaErrore.
    void MostraErroreServer() const;
    // ErrServer.html := the whole answer as one line with CR LF (an earlier file is
    // replaced), then shown inside the program as read-only plain text: nothing of it
    // is interpreted, run or fetched.
    void MostraPaginaErrore() const;

signals:
    // Every state the control reports, after this helper has taken what it needs
    // (at 12 the whole answer is already in RispostaServer).
    void StatoCambiato(int stato);

private:
    void alCambioStato(int stato);
    void leggiRisposta();

    Inet& inet_;
    QString risposta_;
    bool ricezioneCompletata_ = false;
    long codiceErrore_ = 0;
};
