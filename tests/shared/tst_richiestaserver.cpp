// The request layer against the stand-in: over HTTPS the region's certificate file in
// the program folder is trusted beside the system's store and the server credential
// goes with the first request; the certificate page's address reaches the stand-in.
#include "Ambiente.h"
#include "FileDiProva.h"
#include "Inet.h"
#include "PagineDemo.h"
#include "RichiestaServer.h"
#include "ServiziRegione.h"
#include "Stato.h"

#include <QtTest>

class TestRichiestaServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void certificatoDellaRegione_data();
    void certificatoDellaRegione();
    void indirizzoPaginaCertificato_data();
    void indirizzoPaginaCertificato();
    void paginaCertificatoServitaDalSostituto();

private:
    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
};

void TestRichiestaServer::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    servizi_->richiediCredenziale("utente", "segreto");
    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nPROVA="
                                               + servizi_->indirizzoHttps() + "/qnv/servizi/PROVA",
                                           false);
    Stato::CredenzialiServer = QStringLiteral("utente:segreto@");
}

void TestRichiestaServer::cleanup()
{
    ambiente_.reset();
    servizi_.reset();
}

void TestRichiestaServer::certificatoDellaRegione_data()
{
    QTest::addColumn<QString>("formato"); // of CA_ROOT.DER; empty: no such file
    QTest::newRow("DER") << "DER";
    QTest::newRow("PEM") << "PEM";
    QTest::newRow("assente") << "";
    QTest::newRow("illeggibile") << "altro";
}

void TestRichiestaServer::certificatoDellaRegione()
{
    QFETCH(QString, formato);
    const QSslCertificate certificato = servizi_->certificato();
    if (!formato.isEmpty())
        scriviFile(ambiente_->percorso("CA_ROOT.DER"), formato == u"DER"   ? certificato.toDer()
                                                       : formato == u"PEM" ? certificato.toPem()
                                                                           : QByteArray("non un certificato"));
    servizi_->accoda("PROVA", RispostaServizio::Testo("accolta"));
    Inet inet;
    RichiestaServer richiesta(inet);
    richiesta.ImpostaServizio("PROVA", RichiestaServer::Credenziale::Inserita);
    richiesta.InviaModulo({{"a", "1"}});

    const bool attendibile = formato == u"DER" || formato == u"PEM";
    QCOMPARE(richiesta.RispostaAccolta(), attendibile);
    QCOMPARE(richiesta.CodiceErroreInet(), attendibile ? 0L : Inet::ErrCertificato);
    QCOMPARE(servizi_->richieste().size(), attendibile ? 1 : 0);
    if (attendibile) {
        QCOMPARE(richiesta.RispostaServer(), QStringLiteral("accolta"));
        QCOMPARE(servizi_->ultimaRichiesta().intestazione("Authorization"),
                 "Basic " + QByteArray("utente:segreto").toBase64());
    }
}

void TestRichiestaServer::indirizzoPaginaCertificato_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("pagina");
    const QString percorso = QStringLiteral("/qnv/procedure-sw/certificato.html");
    QTest::newRow("http con porta") << "http://127.0.0.1:47180" << "http://127.0.0.1:47180" + percorso;
    QTest::newRow("http senza porta") << "http://extranet.regione.example" << "http://extranet.regione.example" + percorso;
    QTest::newRow("https: la sua porta non vale per http") << "https://extranet.regione.example:8443"
                                                           << "http://extranet.regione.example" + percorso;
}

void TestRichiestaServer::indirizzoPaginaCertificato()
{
    QFETCH(QString, server);
    QFETCH(QString, pagina);
    Stato::IndirizzoServer = server;
    QCOMPARE(IndirizzoPaginaCertificato(), pagina);
}

void TestRichiestaServer::paginaCertificatoServitaDalSostituto()
{
    ServiziRegione demo;
    QVERIFY2(demo.avviaHttp(), qPrintable(demo.errore()));
    RegistraPagineDemo(demo);
    Stato::IndirizzoServer = demo.indirizzoHttp();
    Inet inet;
    QString pagina;
    connect(&inet, &Inet::StateChanged, this, [&](int stato) {
        if (stato == Inet::icResponseCompleted)
            pagina = inet.GetChunk(4096);
    });
    QVERIFY(inet.Execute(IndirizzoPaginaCertificato(), QStringLiteral("GET")));
    AttendiRisposta(inet);
    QCOMPARE(inet.StatoHttp(), 200);
    QVERIFY2(pagina.contains(QLatin1String("CA_ROOT.DER")), qPrintable(pagina));
}

QTEST_MAIN(TestRichiestaServer)
#include "tst_richiestaserver.moc"
