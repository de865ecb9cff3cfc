#pragma once
// The Internet transfer control of the windows that talk to the region's services,
// over QNetworkAccessManager. It behaves as the windows expect of it: Execute returns
// at once, the outcome arrives through StateChanged (11 error, 12 answer complete)
// while the caller waits in AttendiRisposta, the answer is read with GetChunk as
// Windows-1252 text, and StillExecuting turns false only after the handler of the
// final state has run.
//
// An HTTP error status is still an answer: state 12, with its body and StatoHttp().
// A transfer that fails reports state 11 with ResponseCode() and ResponseInfo():
//   12002  no byte for RequestTimeout() seconds (the time-out), or the answer not
//          complete DurataMassima() seconds after Execute (the request's deadline)
//   12005  the address is not http(s)://host... (nothing is sent)
//   12007  the server's name could not be resolved
//   12029  the connection was refused or could not be made
//   12030  the connection was closed before the answer was complete
//   12045  the server's certificate failed the check (untrusted authority, expired,
//          another name, revoked): ResponseInfo says which
//   12152  the server's answer is not valid HTTP, or is larger than DimensioneMassima()
//   12156  a redirection could not be followed
//   12157  no secure channel could be set up with the server
//   12165  the proxy could not be reached or refused the request
//   12004  any other network failure
// The descriptions are the program's own Italian texts; they never quote the address,
// which may carry the server credential. A credential in an https address is sent
// with the first request as Basic authorization. Certificates are checked against the
// system's store and never ignored; proxies are the system's settings, never used for
// this machine.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class Inet : public QObject {
    Q_OBJECT
public:
    // The states of StateChanged, with the transfer control's numbers.
    enum Stati {
        icNone = 0,
        icConnecting = 3,
        icConnected = 4,
        icRequestSent = 6,
        icReceivingResponse = 7,
        icResponseReceived = 8,
        icError = 11,
        icResponseCompleted = 12,
    };
    // GetChunk's data type: only text.
    enum TipoDati { icString = 0 };

    // ResponseCode values (WinInet's numbers).
    static constexpr long ErrTempoScaduto = 12002;
    static constexpr long ErrRete = 12004;
    static constexpr long ErrIndirizzoNonValido = 12005;
    static constexpr long ErrNomeNonRisolto = 12007;
    static constexpr long ErrConnessioneNonRiuscita = 12029;
    static constexpr long ErrConnessioneInterrotta = 12030;
    static constexpr long ErrCertificato = 12045;
    static constexpr long ErrRispostaNonValida = 12152;
    static constexpr long ErrReindirizzamento = 12156;
    static constexpr long ErrCanaleSicuro = 12157;
    static constexpr long ErrProxy = 12165;

    static constexpr int TempoMassimoPredefinito = 60;
    static constexpr int DurataMassimaPredefinita = 300;
    // Far above any answer of the region's services.
    static constexpr qint64 DimensioneMassimaPredefinita = 8 * 1024 * 1024;

    explicit Inet(QObject* parent = nullptr);
    ~Inet() override;

    // The address of the last Execute (it may hold the credential: never show it).
    QString URL() const { return url_; }

    // Seconds without any byte received or sent after which a request ends with
    // 12002; values below 1 give the default of 60.
    int RequestTimeout() const { return tempoMassimo_; }
    void setRequestTimeout(int secondi);

    // Seconds from Execute within which the whole answer must have arrived, however the
    // server trickles it, else 12002; values below 1 give the default of 300.
    int DurataMassima() const { return durataMassima_; }
    void setDurataMassima(int secondi);

    // Bytes of the largest answer taken; a larger one (declared or received) ends the
    // request with 12152 as soon as it is seen. Values below 1 give the default.
    qint64 DimensioneMassima() const { return dimensioneMassima_; }
    void setDimensioneMassima(qint64 byte);

    // Certificates trusted as authorities for this control's requests, on top of the
    // system's store (tests trust the stand-in server's certificate this way).
    QList<QSslCertificate> CertificatiAttendibili() const { return attendibili_; }
    void setCertificatiAttendibili(const QList<QSslCertificate>& certificati);

    // Starts the request and returns at once; its end comes through StateChanged, also
    // for an address that cannot be used. `operazione` is "POST" or anything else for
    // GET; `intestazioni` holds "Name: value" lines separated by CR LF. Returns false,
    // starting nothing, while another request is running.
    bool Execute(const QString& url, const QString& operazione, const QByteArray& dati = {},
                 const QString& intestazioni = {});
    bool StillExecuting() const { return inCorso_; }

    // The next piece of the answer, at most `dimensione` characters; "" once the
    // answer has been read whole.
    QString GetChunk(qsizetype dimensione, TipoDati tipo = icString);

    // The transfer error of the last request (state 11); 0 and "" after an answer.
    long ResponseCode() const { return codiceErrore_; }
    QString ResponseInfo() const { return descrizioneErrore_; }
    // The HTTP status of the last answer; 0 when there was none.
    int StatoHttp() const { return statoHttp_; }

    // Ends the running request at once, with no further state change.
    void Cancel();

signals:
    void StateChanged(int State);
    // The request has ended (after the handlers of state 11 or 12, or by Cancel).
    void terminata();

private:
    struct Interruzione {
        long codice;
        QString descrizione;
    };

    void inizia();
    static void limitaBuffer(QNetworkReply* reply);
    void collega(QNetworkReply* reply);
    void controllaLunghezza();
    bool prendiDati();
    void riceviDati();
    void allaFine();
    void interrompi(long codice, const QString& descrizione);
    void completa(int statoHttp);
    void fallisce(long codice, const QString& descrizione);
    void termina();
    void staccaRisposta();

    QNetworkAccessManager* rete_;
    QTimer* tempo_;
    QTimer* durata_;
    QNetworkReply* reply_ = nullptr;
    bool inCorso_ = false;
    quint64 numeroRichiesta_ = 0; // drops the late refusal of a cancelled request
    QString url_;
    int tempoMassimo_ = TempoMassimoPredefinito;
    int durataMassima_ = DurataMassimaPredefinita;
    qint64 dimensioneMassima_ = DimensioneMassimaPredefinita;
    QList<QSslCertificate> attendibili_;
    QList<QSslError> erroriCertificato_;
    std::optional<Interruzione> interruzione_; // why the running request was aborted

    QByteArray risposta_;
    qsizetype letti_ = 0;
    long codiceErrore_ = 0;
    QString descrizioneErrore_;
    int statoHttp_ = 0;
};

// Waits until the request of `inet` has ended, processing window events meanwhile
// (the state handlers run from here). Returns at once when nothing is running.
void AttendiRisposta(Inet& inet);
