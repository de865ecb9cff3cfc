// The transfer control against the stand-in server: a completed answer read in pieces,
// HTTP error statuses that still complete, transfer failures, the time-out and the
// request's deadline, the size cap (with the memory an endless answer may take), Cancel,
// the certificate check over HTTPS and the credential sent with the first request.
#include "Inet.h"
#include "ServiziRegione.h"
#include "TestoWin1252.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Intestazioni = QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"
                                            "Proxy-Connection: Keep-Alive\r\n"
                                            "HTTP: Protocol Version = HTTP/1.1 \r\n");

// What a window's state handler sees of one request.
struct Esito {
    QList<int> stati;
    QStringList pezzi;             // the answer as read at state 12
    bool eseguivaNelGestore = false;
};

Esito esegui(Inet& inet, const QString& url, const QByteArray& corpo = "a=1")
{
    Esito esito;
    const auto connessione = QObject::connect(&inet, &Inet::StateChanged, [&](int stato) {
        esito.stati << stato;
        if (stato != Inet::icResponseCompleted)
            return;
        esito.eseguivaNelGestore = inet.StillExecuting();
        for (QString pezzo = inet.GetChunk(1024); !pezzo.isEmpty(); pezzo = inet.GetChunk(1024))
            esito.pezzi << pezzo;
    });
    [&] { QVERIFY(inet.Execute(url, QStringLiteral("POST"), corpo, Intestazioni)); }();
    AttendiRisposta(inet);
    QObject::disconnect(connessione);
    return esito;
}

// A port on which nobody listens.
quint16 portaChiusa()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A server on a thread of its own that answers one request with a body that never ends
// and declares no length (chunked, or up to the connection's close), sending as fast as
// the client takes it until the client goes; it counts the body's bytes sent.
class ServerSenzaFine {
public:
    explicit ServerSenzaFine(bool chunked)
    {
        ascolto_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (::bind(ascolto_, reinterpret_cast<sockaddr*>(&indirizzo), lunghezza) != 0 || ::listen(ascolto_, 1) != 0
            || ::getsockname(ascolto_, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0)
            return;
        porta_ = ntohs(indirizzo.sin_port);
        filo_ = std::thread([this, chunked] { servi(chunked); });
    }
    ~ServerSenzaFine()
    {
        ::shutdown(ascolto_, SHUT_RDWR);
        if (filo_.joinable())
            filo_.join();
        ::close(ascolto_);
    }
    QString indirizzo() const { return QStringLiteral("http://127.0.0.1:%1/qnv/PROVA").arg(porta_); }
    qint64 byteInviati() const { return inviati_; }
    bool finito() const { return finito_; }

private:
    static constexpr qsizetype Blocco = 64 * 1024;
    // A client that never stops reading still ends the test.
    static constexpr qint64 Massimo = qint64(8) * 1024 * 1024 * 1024;

    void servi(bool chunked)
    {
        const int connessione = ::accept(ascolto_, nullptr, nullptr);
        if (connessione >= 0) {
            leggiRichiesta(connessione);
            const QByteArray intestazioni = chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                    : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
            const QByteArray corpo(Blocco, 'x');
            const QByteArray pezzo = chunked ? QByteArray::number(Blocco, 16) + "\r\n" + corpo + "\r\n" : corpo;
            if (invia(connessione, intestazioni)) {
                while (inviati_ < Massimo && invia(connessione, pezzo))
                    inviati_ += Blocco;
            }
            ::close(connessione);
        }
        finito_ = true;
    }
    static void leggiRichiesta(int connessione)
    {
        QByteArray richiesta;
        char buffer[4096];
        ssize_t letti = 0;
        while (!richiesta.contains("\r\n\r\n") && (letti = ::recv(connessione, buffer, sizeof buffer, 0)) > 0)
            richiesta.append(buffer, letti);
    }
    static bool invia(int connessione, const QByteArray& byte)
    {
        for (qsizetype fatti = 0; fatti < byte.size();) {
            const ssize_t n = ::send(connessione, byte.constData() + fatti, size_t(byte.size() - fatti), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            fatti += n;
        }
        return true;
    }

    int ascolto_ = -1;
    quint16 porta_ = 0;
    std::thread filo_;
    std::atomic<qint64> inviati_ = 0;
    std::atomic<bool> finito_ = false;
};

// The process's resident memory, in bytes: now, or at its peak since the last reset.
qint64 memoriaResidente(const char* voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression riga(QStringLiteral("^%1:\\s*(\\d+) kB").arg(QLatin1String(voce)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch trovata = riga.match(QString::fromLatin1(stato.readAll()));
    return trovata.hasMatch() ? trovata.captured(1).toLongLong() * 1024 : -1;
}

bool azzeraPiccoMemoria()
{
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    return azzera.open(QIODevice::WriteOnly) && azzera.write("5") == 1;
}

} // namespace

class TestInet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { servizi_.reset(); }

    void rispostaCompletaLettaAPezzi();
    void statoHttpDiErroreCompletaConIlCorpo_data();
    void statoHttpDiErroreCompletaConIlCorpo();
    void trasferimentoNonRiuscito_data();
    void trasferimentoNonRiuscito();
    void tempoMassimoSenzaRisposta();
    void serverAGocciaFermatoAllaScadenza();
    void rispostaTroppoGrandeRifiutata_data();
    void rispostaTroppoGrandeRifiutata();
    void rispostaSenzaFineNonRiempieLaMemoria_data();
    void rispostaSenzaFineNonRiempieLaMemoria();
    void annullaTerminaSenzaStati();
    void httpsConCertificatoAttendibile();
    void httpsConCertificatoSconosciutoDa12045();
    void credenzialeConLaPrimaRichiesta();

private:
    QString url(const QString& servizio = QStringLiteral("PROVA")) const
    {
        return servizi_->indirizzoHttp() + "/qnv/" + servizio;
    }

    std::unique_ptr<ServiziRegione> servizi_;
};

void TestInet::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
}

void TestInet::rispostaCompletaLettaAPezzi()
{
    const QString testo = QStringLiteral("àèìòù €") + QString(2500, u'x') + QStringLiteral("fine");
    servizi_->accoda("PROVA", RispostaServizio::Testo(testo));
    Inet inet;
    const Esito esito = esegui(inet, url(), "gruppo=D&email=a%40b.it");

    QCOMPARE(esito.stati.last(), int(Inet::icResponseCompleted));
    QVERIFY(!esito.stati.contains(Inet::icError));
    QVERIFY(esito.eseguivaNelGestore);
    QVERIFY(!inet.StillExecuting());
    QCOMPARE(esito.pezzi.join(QString()), testo);
    QCOMPARE(esito.pezzi.size(), 3);
    QCOMPARE(esito.pezzi.first().size(), 1024);
    QCOMPARE(inet.StatoHttp(), 200);
    QCOMPARE(inet.ResponseCode(), 0L);

    const RichiestaRicevuta r = servizi_->ultimaRichiesta();
    QCOMPARE(r.metodo, QStringLiteral("POST"));
    QCOMPARE(r.percorso, QStringLiteral("/qnv/PROVA"));
    QCOMPARE(r.corpo, QByteArray("gruppo=D&email=a%40b.it"));
    QCOMPARE(r.campo("email"), QStringLiteral("a@b.it"));
    QCOMPARE(r.intestazione("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.intestazione("Proxy-Connection"), QByteArray("Keep-Alive"));
}

void TestInet::statoHttpDiErroreCompletaConIlCorpo_data()
{
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("corpo");
    QTest::newRow("500") << 500 << QStringLiteral("Errore interno del server");
    QTest::newRow("404") << 404 << QStringLiteral("<html><body>non trovato</body></html>");
    QTest::newRow("401") << 401 << QStringLiteral("non autorizzato");
}

void TestInet::statoHttpDiErroreCompletaConIlCorpo()
{
    QFETCH(int, stato);
    QFETCH(QString, corpo);
    servizi_->accoda("PROVA", RispostaServizio::Testo(corpo, stato));
    Inet inet;
    const Esito esito = esegui(inet, url());
    QCOMPARE(esito.stati.last(), int(Inet::icResponseCompleted));
    QCOMPARE(esito.pezzi.join(QString()), corpo);
    QCOMPARE(inet.StatoHttp(), stato);
    QCOMPARE(inet.ResponseCode(), 0L);
}

void TestInet::trasferimentoNonRiuscito_data()
{
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<long>("codice");
    QTest::newRow("porta chiusa") << QStringLiteral("http://127.0.0.1:%1/qnv/X").arg(portaChiusa())
                                  << Inet::ErrConnessioneNonRiuscita;
    QTest::newRow("vuoto") << QString() << Inet::ErrIndirizzoNonValido;
    QTest::newRow("solo credenziale") << QStringLiteral("utente:segreto@") << Inet::ErrIndirizzoNonValido;
    QTest::newRow("altro schema") << QStringLiteral("ftp://127.0.0.1/qnv/X") << Inet::ErrIndirizzoNonValido;
}

// The failure comes as state 11 from the wait, never from Execute itself, and its
// description never quotes the address.
void TestInet::trasferimentoNonRiuscito()
{
    QFETCH(QString, indirizzo);
    QFETCH(long, codice);
    Inet inet;
    const Esito esito = esegui(inet, indirizzo);
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), codice);
    QVERIFY(!inet.ResponseInfo().isEmpty());
    QVERIFY(!inet.ResponseInfo().contains(QLatin1String("segreto")));
    QCOMPARE(inet.StatoHttp(), 0);
    QVERIFY(!inet.StillExecuting());
}

void TestInet::tempoMassimoSenzaRisposta()
{
    servizi_->accoda("PROVA", RispostaServizio::Testo("tardi").conRitardo(4000));
    Inet inet;
    inet.setRequestTimeout(1);
    QElapsedTimer cronometro;
    cronometro.start();
    const Esito esito = esegui(inet, url());
    QVERIFY(cronometro.elapsed() < 3000);
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), Inet::ErrTempoScaduto);
    QVERIFY(inet.GetChunk(1024).isEmpty());
}

// A server that sends a byte now and then never lets the idle time-out run out; the
// request's deadline ends it all the same.
void TestInet::serverAGocciaFermatoAllaScadenza()
{
    servizi_->accoda("PROVA", RispostaServizio::Testo(QString(100, u'x')).aPezzi(1, 200));
    Inet inet;
    inet.setRequestTimeout(1);
    inet.setDurataMassima(2);
    QElapsedTimer cronometro;
    cronometro.start();
    const Esito esito = esegui(inet, url());
    QVERIFY2(cronometro.elapsed() >= 1900 && cronometro.elapsed() < 4000, qPrintable(QString::number(cronometro.elapsed())));
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), Inet::ErrTempoScaduto);
    QCOMPARE(inet.ResponseInfo(),
             QStringLiteral("La risposta del server non si è completata entro il tempo massimo della richiesta"));
    QVERIFY(esito.stati.contains(Inet::icResponseReceived));
}

void TestInet::rispostaTroppoGrandeRifiutata_data()
{
    QTest::addColumn<bool>("senzaLunghezza");
    QTest::newRow("lunghezza dichiarata") << false;
    QTest::newRow("lunghezza non dichiarata") << true;
}

// An answer beyond the cap ends the request as soon as it is seen: the client takes no
// more than the cap, and the server gets to send only a small part of it.
void TestInet::rispostaTroppoGrandeRifiutata()
{
    QFETCH(bool, senzaLunghezza);
    constexpr qint64 Limite = 1024 * 1024;
    constexpr qsizetype Enorme = 64 * 1024 * 1024;
    RispostaServizio enorme = RispostaServizio::Testo(QString()).aPezzi(64 * 1024, 0);
    enorme.corpo = QByteArray(Enorme, 'x');
    enorme.senzaLunghezza = senzaLunghezza;
    servizi_->accoda("PROVA", enorme);
    Inet inet;
    inet.setDimensioneMassima(Limite);

    const Esito esito = esegui(inet, url());
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), Inet::ErrRispostaNonValida);
    QCOMPARE(inet.ResponseInfo(), QStringLiteral("La risposta del server supera la dimensione massima ammessa"));
    QVERIFY(inet.GetChunk(1024).isEmpty());
    QTRY_VERIFY(servizi_->byteInviati() > 0);
    QVERIFY2(servizi_->byteInviati() < Enorme / 4, qPrintable(QString::number(servizi_->byteInviati())));
}

void TestInet::rispostaSenzaFineNonRiempieLaMemoria_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("a pezzi") << true;
    QTest::newRow("fino alla chiusura") << false;
}

// However fast a server sends an answer of no declared length, the transfer takes no
// more than the cap and a bounded buffer before it is refused: neither the memory nor
// what the server gets to send grows far beyond the cap.
void TestInet::rispostaSenzaFineNonRiempieLaMemoria()
{
    QFETCH(bool, chunked);
    constexpr qint64 Margine = 32 * 1024 * 1024;
    const ServerSenzaFine server(chunked);
    Inet inet;
    QVERIFY(azzeraPiccoMemoria());
    const qint64 prima = memoriaResidente("VmRSS");

    const Esito esito = esegui(inet, server.indirizzo());
    const qint64 picco = memoriaResidente("VmHWM") - prima;
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), Inet::ErrRispostaNonValida);
    QCOMPARE(inet.ResponseInfo(), QStringLiteral("La risposta del server supera la dimensione massima ammessa"));
    QTRY_VERIFY(server.finito());
    qInfo("peak resident memory above baseline: %lld KiB; body sent by the server: %lld KiB", picco / 1024,
          server.byteInviati() / 1024);
    QVERIFY2(picco < Margine, qPrintable(QString::number(picco)));
    QVERIFY2(server.byteInviati() < Inet::DimensioneMassimaPredefinita + Margine,
             qPrintable(QString::number(server.byteInviati())));
}

// Cancel, here from a timer that runs while the caller waits, ends the wait at once
// with no state; the control takes the next request.
void TestInet::annullaTerminaSenzaStati()
{
    servizi_->accoda("PROVA", RispostaServizio::Testo("tardi").conRitardo(4000));
    Inet inet;
    QTimer::singleShot(100, &inet, &Inet::Cancel);
    QElapsedTimer cronometro;
    cronometro.start();
    const Esito annullata = esegui(inet, url());
    QVERIFY(cronometro.elapsed() < 3000);
    QVERIFY(!annullata.stati.contains(Inet::icError));
    QVERIFY(!annullata.stati.contains(Inet::icResponseCompleted));
    QVERIFY(!inet.StillExecuting());

    servizi_->accoda("PROVA", RispostaServizio::Testo("di nuovo"));
    QCOMPARE(esegui(inet, url()).pezzi.join(QString()), QStringLiteral("di nuovo"));
}

void TestInet::httpsConCertificatoAttendibile()
{
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    servizi_->accoda("PROVA", RispostaServizio::Testo("sicuro"));
    Inet inet;
    inet.setCertificatiAttendibili({servizi_->certificato()});
    const Esito esito = esegui(inet, servizi_->indirizzoHttps() + "/qnv/PROVA");
    QCOMPARE(esito.stati.last(), int(Inet::icResponseCompleted));
    QCOMPARE(esito.pezzi.join(QString()), QStringLiteral("sicuro"));
}

void TestInet::httpsConCertificatoSconosciutoDa12045()
{
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    Inet inet;
    const Esito esito = esegui(inet, servizi_->indirizzoHttps() + "/qnv/PROVA");
    QCOMPARE(esito.stati.last(), int(Inet::icError));
    QCOMPARE(inet.ResponseCode(), Inet::ErrCertificato);
    QCOMPARE(inet.ResponseInfo(), QStringLiteral("Il certificato del server non è stato rilasciato da un'autorità di "
                                                 "certificazione attendibile"));
    QVERIFY(servizi_->richieste().isEmpty());
}

// The credential of an https address goes with the first request: the server never has
// to ask for it, and the address it sees carries none.
void TestInet::credenzialeConLaPrimaRichiesta()
{
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    servizi_->richiediCredenziale("utente", "segr:eto");
    servizi_->accoda("PROVA", RispostaServizio::Testo("autorizzato"));
    Inet inet;
    inet.setCertificatiAttendibili({servizi_->certificato()});
    const QString indirizzo = servizi_->indirizzoHttps().replace("https://", "https://utente:segr%3Aeto@");
    const Esito esito = esegui(inet, indirizzo + "/qnv/PROVA");

    QCOMPARE(esito.pezzi.join(QString()), QStringLiteral("autorizzato"));
    QCOMPARE(servizi_->richieste().size(), 1);
    QCOMPARE(servizi_->ultimaRichiesta().intestazione("Authorization"),
             "Basic " + QByteArray("utente:segr:eto").toBase64());
}

QTEST_MAIN(TestInet)
#include "tst_inet.moc"
