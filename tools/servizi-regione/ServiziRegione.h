#pragma once
// A local stand-in for the region's web services: a small HTTP/1.1 server on
// 127.0.0.1, over plain HTTP and, when asked, HTTPS with a self-signed certificate
// made at run time. Each service is one handler, chosen by the last segment of the
// request's path ("/qnv/servizi/NREG" -> "NREG"). Every request is recorded, its query
// as it arrived too; tests queue scripted answers per service, which are used before
// the normal answer.
// One connection serves one request and is then closed.
#include "NumeriRegistrazione.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

// A request as the server received it.
struct RichiestaRicevuta {
    QString metodo;
    QString percorso;                                  // without the query
    QString servizio;                                  // the last segment of the path
    QList<QPair<QByteArray, QByteArray>> intestazioni; // in arrival order
    QByteArray corpo;                                  // as received
    QList<QPair<QString, QString>> campi;              // the body's form fields, decoded
    QByteArray query;                                  // as received, without the "?"
    QList<QPair<QString, QString>> parametri;          // the query's fields, decoded

    // The first header of that name (any letter case); empty when there is none.
    QByteArray intestazione(const QByteArray& nome) const;
    // The first form field of that name (exact); empty when there is none.
    QString campo(const QString& nome) const;
    bool haCampo(const QString& nome) const;
};

// An answer of a service. The body is sent as it stands, at once or in pieces.
struct RispostaServizio {
    int stato = 200;
    QByteArray tipo = QByteArrayLiteral("text/plain; charset=windows-1252");
    QList<QPair<QByteArray, QByteArray>> intestazioni; // further headers
    QByteArray corpo;
    int ritardoMs = 0;           // the answer is sent after this delay
    qsizetype pezzo = 0;         // > 0: the body goes out in pieces of this many bytes
    int intervalloMs = 0;        // between two pieces; 0: as fast as the client takes them
    bool senzaLunghezza = false; // no Content-Length: the body ends with the connection

    // A text answer, written in Windows-1252.
    static RispostaServizio Testo(const QString& testo, int stato = 200);
    // An HTML page, written in Windows-1252.
    static RispostaServizio Html(const QString& pagina, int stato = 200);
    RispostaServizio conRitardo(int ms) const;
    // The body in pieces of `byte` bytes, one every `ms` milliseconds.
    RispostaServizio aPezzi(qsizetype byte, int ms) const;
};
Q_DECLARE_METATYPE(RispostaServizio) // for the tests' tables of answers

class ServiziRegione : public QObject {
    Q_OBJECT
public:
    using Gestore = std::function<RispostaServizio(const RichiestaRicevuta&)>;

    // The normal services are registered at once: "NREG" (registration number).
    explicit ServiziRegione(QObject* parent = nullptr);
    ~ServiziRegione() override;

    // Listens on 127.0.0.1 (0: an ephemeral port). False when the port is taken.
    bool avviaHttp(quint16 porta = 0);
    // The same over HTTPS with a new self-signed certificate for 127.0.0.1 and
    // localhost, made with the openssl command in `cartella` (empty: a temporary
    // folder of the server's own). False, with errore() saying why, when TLS is not
    // available, openssl fails or the port is taken.
    bool avviaHttps(quint16 porta = 0, const QString& cartella = QString());
    QString errore() const { return errore_; }

    quint16 portaHttp() const;
    quint16 portaHttps() const;
    // "http://127.0.0.1:port" and "https://127.0.0.1:port", without a final "/".
    QString indirizzoHttp() const;
    QString indirizzoHttps() const;
    // The HTTPS certificate, for the clients that are to trust it.
    QSslCertificate certificato() const { return certificato_; }

    // The handler of a service, replacing any earlier one. Adding a service is one
    // call of this.
    void registraServizio(const QString& servizio, Gestore gestore);

    // Scripted answers of a service, used once each in queue order before the normal
    // answer comes back.
    void accoda(const QString& servizio, const RispostaServizio& risposta);
    // The normal answer of the service, sent after the delay.
    void accodaNormale(const QString& servizio, int ritardoMs = 0);
    int inCoda(const QString& servizio) const;

    // Requests carrying no Basic authorization for this user and password get
    // 401 (empty user: no authorization required, the default). With a service named,
    // the account holds for that service alone, in place of the common one.
    void richiediCredenziale(const QString& utente, const QString& password, const QString& servizio = QString());

    // Every request received, in order.
    QList<RichiestaRicevuta> richieste() const { return richieste_; }
    RichiestaRicevuta ultimaRichiesta() const;
    void pulisciRichieste() { richieste_.clear(); }
    // The bytes the server has handed to the network for all its answers so far.
    qint64 byteInviati() const { return byteInviati_; }

    // The registration service: the next number it issues (1001 at start) and,
    // optionally, the file that keeps it across restarts (see NumeriRegistrazione).
    void impostaProssimoNumero(qint64 numero) { numeri_.imposta(numero); }
    qint64 prossimoNumero() const { return numeri_.prossimo(); }
    bool conservaNumeriIn(const QString& file) { return numeri_.conservaIn(file); }

signals:
    void richiestaRicevuta(const RichiestaRicevuta& richiesta);

private:
    struct Copione {
        std::optional<RispostaServizio> risposta; // none: the normal answer
        int ritardoMs = 0;
    };
    struct Connessione;

    bool ascolta(QTcpServer& server, quint16 porta);
    bool creaCertificato(const QString& cartella);
    void accogli(QTcpServer* server);
    void leggi(QTcpSocket* socket, const std::shared_ptr<Connessione>& connessione);
    void servi(QTcpSocket* socket, RichiestaRicevuta richiesta);
    RispostaServizio rispostaPer(const RichiestaRicevuta& richiesta);
    bool autorizzata(const RichiestaRicevuta& richiesta) const;
    static void invia(QTcpSocket* socket, const RispostaServizio& risposta);
    static void inviaAPezzi(QTcpSocket* socket, const RispostaServizio& risposta);

    RispostaServizio numeroRegistrazione(const RichiestaRicevuta& richiesta);

    std::unique_ptr<QTcpServer> http_;
    std::unique_ptr<QTcpServer> https_;
    std::unique_ptr<QTemporaryDir> cartellaTemporanea_;
    QSslCertificate certificato_;
    QSslKey chiave_;
    QString errore_;

    QMap<QString, Gestore> servizi_;
    QMap<QString, QList<Copione>> copioni_;
    QList<RichiestaRicevuta> richieste_;
    QMap<QString, QByteArray> autorizzazioni_; // by service; "" for every other service
    NumeriRegistrazione numeri_;
    qint64 byteInviati_ = 0;
};
