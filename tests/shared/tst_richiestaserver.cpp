// The request layer against the stand-in: over HTTPS the region's certificate file in
// the program folder is trusted beside the system's store and the server credential
// goes with the first request; the certificate page's address reaches the stand-in;
// the version check decides from the service's pieces, refuses what is no permission
// and shows each failure once, never with the credential.
#include "Ambiente.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "Inet.h"
#include "MsgBox.h"
#include "PagineDemo.h"
#include "RichiestaServer.h"
#include "ServiziRegione.h"
#include "ServizioVersione.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QApplication>
#include <QtTest>

using DialoghiScriptati::Finestra;

// Runs the request layer against a local HTTPS server and compares what the server received and
// which windows were shown. For each row init starts the server, then builds a program folder
// whose settings point at it, and cleanup takes both down in reverse. Most tests then put the
// certificate file in the folder, queue a reply and send one request, directly or through the
// version check. The address and credential are in the shared Stato fields, so a test may change
// them and the next init sets them again. The declared metatypes let these types be columns of the
// data tables.
Q_DECLARE_METATYPE(DialoghiScriptati::Finestra)
Q_DECLARE_METATYPE(RichiestaServer::Credenziale)
Q_DECLARE_METATYPE(RichiestaServer::AvvisoCertificato)

namespace {

// The path has no leading slash: init adds one when it builds the settings, while the messages and
// Stato::NomeServizio show it in this form.
const QString ServizioVersione = QStringLiteral("qnv/servizi/VERSIONE");

// Gives the expected message box in the same form as the recorded windows, so that text, title and
// style are all compared.
Finestra scatola(const QString& testo, const QString& titolo, int stile)
{
    return {QStringLiteral("MsgBox"), testo, titolo, stile};
}

QString rigaVersione(const QString& versione)
{
    return "La presente versione dell'applicativo ( " + versione + " ) ";
}

// The tables are made before the stand-in and the program folder of each row: their
// texts name the server as @SERVER@ and ErrServer.html as @ERRSERVER@.
QList<Finestra> conIndirizzi(QList<Finestra> finestre)
{
    // The list is a copy taken by value, so the caller's table keeps its placeholders. Call this
    // only after init, when Stato::IndirizzoServer holds the address of this row's server.
    for (Finestra& f : finestre)
        f.testo.replace("@SERVER@", Stato::IndirizzoServer).replace("@ERRSERVER@", PercorsoErrServer());
    return finestre;
}

} // namespace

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

    void estraiCampo_data();
    void estraiCampo();
    void decisioneDellaVersione_data();
    void decisioneDellaVersione();
    void rispostaDellaVersioneRifiutata_data();
    void rispostaDellaVersioneRifiutata();
    void certificatoNonAttendibile_data();
    void certificatoNonAttendibile();
    void credenzialeSoloNellaVarianteCheLaInserisce_data();
    void credenzialeSoloNellaVarianteCheLaInserisce();
    void regoleDiAccoglienza_data();
    void regoleDiAccoglienza();

private:
    // The region's certificate file in the program folder: the stand-in is trusted.
    void fidatiDelSostituto();
    // Runs the version check of the program `versione` with the state-11 message of
    // the version windows; what it showed is in DialoghiScriptati::mostrate().
    bool controllaVersione(RichiestaServer::Credenziale credenziale, const QString& versione, int tempoMassimo = 0);

    // Declared before ambiente_, so it is also destroyed after it, the same order that cleanup
    // follows.
    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
};

void TestRichiestaServer::init()
{
    // The server must be listening before the environment is made, because its address is written
    // into the settings text. A failed start ends init here, and QtTest then does not run the test
    // function.
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    servizi_->richiediCredenziale("utente", "segreto");
    RegistraVersione(*servizi_);
    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nPROVA="
                                               + servizi_->indirizzoHttps() + "/qnv/servizi/PROVA\nVERSIONE="
                                               + servizi_->indirizzoHttps() + "/" + ServizioVersione,
                                           false);
    // The final @ is the form a credential has in front of a host in an address. The Authorization
    // header checked later encodes utente:segreto without it.
    Stato::CredenzialiServer = QStringLiteral("utente:segreto@");
    Stato::IndirizzoServer = servizi_->indirizzoHttps();
}

void TestRichiestaServer::fidatiDelSostituto()
{
    // Kept out of init because certificatoNonAttendibile needs a folder without this file, and
    // certificatoDellaRegione writes its own variants of it.
    scriviFile(ambiente_->percorso("CA_ROOT.DER"), servizi_->certificato().toDer());
}

bool TestRichiestaServer::controllaVersione(RichiestaServer::Credenziale credenziale, const QString& versione,
                                            int tempoMassimo)
{
    // Both objects live for this one check only. The handler holds richiesta by reference, which
    // is sound because the connection ends when richiesta, its sender, is destroyed.
    Inet inet;
    inet.setRequestTimeout(tempoMassimo);
    RichiestaServer richiesta(inet);
    connect(&richiesta, &RichiestaServer::StatoCambiato, this, [&](int stato) {
        // Only the error state shows a message from here, the one for a failed transfer. Boxes
        // about a reply that did arrive come from ControllaVersione itself.
        if (stato == Inet::icError)
            richiesta.MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::Pagina);
    });
    return richiesta.ControllaVersione(credenziale, versione);
}

void TestRichiestaServer::cleanup()
{
    // The environment goes first, while the server its settings refer to still exists.
    ambiente_.reset();
    servizi_.reset();
}

void TestRichiestaServer::certificatoDellaRegione_data()
{
    QTest::addColumn<QString>("formato"); // of CA_ROOT.DER; empty: no such file
    QTest::newRow("DER") << "DER";
    QTest::newRow("PEM") << "PEM";
    QTest::newRow("assente") << "";
    // Any other non-empty word falls through to the last branch of the test, which writes a file
    // that holds no certificate. The outcome must be the same as with no file.
    QTest::newRow("illeggibile") << "altro";
}

void TestRichiestaServer::certificatoDellaRegione()
{
    QFETCH(QString, formato);
    const QSslCertificate certificato = servizi_->certificato();
    // The file keeps its .DER name in every row, so the PEM row shows that the format is found
    // from the content and not from the extension.
    if (!formato.isEmpty())
        scriviFile(ambiente_->percorso("CA_ROOT.DER"), formato == u"DER"   ? certificato.toDer()
                                                       : formato == u"PEM" ? certificato.toPem()
                                                                           : QByteArray("non un certificato"));
    // The reply is queued for the failing rows too. That no request arrives there shows that the
    // connection stopped at the certificate, not for want of an answer.
    servizi_->accoda("PROVA", RispostaServizio::Testo("accolta"));
    Inet inet;
    RichiestaServer richiesta(inet);
    richiesta.ImpostaServizio("PROVA", RichiestaServer::Credenziale::Inserita);
    richiesta.InviaModulo({{"a", "1"}});

    const bool attendibile = formato == u"DER" || formato == u"PEM";
    QCOMPARE(richiesta.RispostaAccolta(), attendibile);
    QCOMPARE(richiesta.CodiceErroreInet(), attendibile ? 0L : Inet::ErrCertificato);
    // Exactly one request means that the credential went out at once, without a first refusal by
    // the server and a second try.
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
    // The scheme becomes http and port 8443 is dropped, while an address that is already http
    // keeps its port, as 47180 does in the first row.
    QTest::newRow("https: la sua porta non vale per http") << "https://extranet.regione.example:8443"
                                                           << "http://extranet.regione.example" + percorso;
}

void TestRichiestaServer::indirizzoPaginaCertificato()
{
    QFETCH(QString, server);
    QFETCH(QString, pagina);
    // Overwrites the value set by init; no request is sent, so the example hosts are never
    // contacted.
    Stato::IndirizzoServer = server;
    QCOMPARE(IndirizzoPaginaCertificato(), pagina);
}

void TestRichiestaServer::paginaCertificatoServitaDalSostituto()
{
    // A second server is needed because the page address is always plain http, and servizi_ was
    // started for HTTPS.
    ServiziRegione demo;
    QVERIFY2(demo.avviaHttp(), qPrintable(demo.errore()));
    RegistraPagineDemo(demo);
    Stato::IndirizzoServer = demo.indirizzoHttp();
    Inet inet;
    QString pagina;
    // The page text is taken when the response is complete, so pagina is filled while
    // AttendiRisposta waits and must not be read before that.
    connect(&inet, &Inet::StateChanged, this, [&](int stato) {
        if (stato == Inet::icResponseCompleted)
            pagina = inet.GetChunk(4096);
    });
    QVERIFY(inet.Execute(IndirizzoPaginaCertificato(), QStringLiteral("GET")));
    AttendiRisposta(inet);
    QCOMPARE(inet.StatoHttp(), 200);
    QVERIFY2(pagina.contains(QLatin1String("CA_ROOT.DER")), qPrintable(pagina));
}

void TestRichiestaServer::estraiCampo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("pezzo");
    // The function counts on a separator after each piece. For the last piece it takes the rest of
    // the text and drops its final character: "b#" gives b, "abc" gives ab and a lone "X" gives
    // nothing.
    QTest::newRow("l'ultimo pezzo perde l'ultimo carattere") << "abc" << 1 << "ab";
    QTest::newRow("primo") << "a#b#" << 1 << "a";
    QTest::newRow("secondo") << "a#b#" << 2 << "b";
    QTest::newRow("oltre l'ultimo: l'ultimo") << "a#b#" << 5 << "b";
    QTest::newRow("pezzo vuoto") << "1.0.0#1.0.0##" << 3 << "";
    QTest::newRow("ultimo senza separatore") << "1.0.0#1.2.0#X" << 3 << "";
    QTest::newRow("testo vuoto") << "" << 1 << "";
    // Numbers outside the pieces present, 0 here and 5 above, give the last piece and raise no
    // error.
    QTest::newRow("numero zero: l'ultimo") << "a#bc#" << 0 << "bc";
}

void TestRichiestaServer::estraiCampo()
{
    QFETCH(QString, testo);
    QFETCH(int, numero);
    QFETCH(QString, pezzo);
    QCOMPARE(EstraiCampo(testo, u'#', numero), pezzo);
}

void TestRichiestaServer::decisioneDellaVersione_data()
{
    QTest::addColumn<QString>("versione"); // of the program
    // The four values are the lowest version admitted, the latest one, a code letter and a message
    // text.
    QTest::addColumn<RispostaVersione>("risposta");
    QTest::addColumn<bool>("ammessa");
    QTest::addColumn<QList<Finestra>>("finestre");

    const QString titolo = QStringLiteral("Controllo Versione");
    const Finestra nonAutorizzata =
        scatola(rigaVersione("1.0.0") + "non è autorizzata a trasmettere.\r\nScaricare da Internet la nuova versione: "
                    "2.1.0",
                titolo, vbCritical);
    QTest::newRow("uguale: nessun messaggio") << "1.0.0" << RispostaVersione{"1.0.0", "1.0.0", "", ""} << true
                                              << QList<Finestra>{};
    // 1.0.0 meets the lowest version but is below the latest, 1.2.0, so the box only advises and
    // the check still passes. The code X has no effect of its own.
    QTest::newRow("non la piu' recente")
        << "1.0.0" << RispostaVersione{"1.0.0", "1.2.0", "X", ""} << true
        << QList<Finestra>{scatola(rigaVersione("1.0.0") + "non è la più recente.\r\nSi consiglia di scaricare da "
                                       "Internet la nuova versione: 1.2.0\r\nLa trasmissione avverrà comunque.",
                                   titolo, vbExclamation)};
    // M only adds its message in front; the versions still decide. 1.0.0 is below 2.0.0 and is
    // refused, and the second box names the latest version, 2.1.0, not the lowest admitted.
    QTest::newRow("M: il messaggio, poi le versioni")
        << "1.0.0" << RispostaVersione{"2.0.0", "2.1.0", "M", "Aggiornare"} << false
        << QList<Finestra>{scatola("Aggiornare", "Trasmissione", vbInformation), nonAutorizzata};
    QTest::newRow("M con la versione in regola")
        << "1.0.0" << RispostaVersione{"1.0.0", "1.0.0", "M", "Avviso"} << true
        << QList<Finestra>{scatola("Avviso", "Trasmissione", vbInformation)};
    // A refuses even though the versions match, and no box about versions follows.
    QTest::newRow("A: il messaggio e basta") << "1.0.0" << RispostaVersione{"1.0.0", "1.0.0", "A", "Bando chiuso"}
                                             << false
                                             << QList<Finestra>{scatola("Bando chiuso", "Trasmissione", vbCritical)};
    // S also refuses with matching versions, but shows a fixed text; the service's own message
    // must not appear.
    QTest::newRow("S: non piu' gestita")
        << "1.0.0" << RispostaVersione{"1.0.0", "1.0.0", "S", "ignorato"} << false
        << QList<Finestra>{scatola(rigaVersione("1.0.0") + "non è più gestita dalla Regione.\r\nImpossibile "
                                       "effettuare la trasmissione, per ulteriori informazioni contattare il servizio "
                                       "di assistenza Kalvor.",
                                   titolo, vbExclamation)};
    QTest::newRow("s minuscola non e' S") << "1.0.0" << RispostaVersione{"1.0.0", "1.0.0", "s", ""} << true
                                          << QList<Finestra>{};
    // The texts first differ at their third character, where 1 sorts before 9, so 1.10.0 counts as
    // lower than 1.9.0 and is refused.
    QTest::newRow("confronto come testo: 1.10.0 sotto 1.9.0")
        << "1.10.0" << RispostaVersione{"1.9.0", "1.9.0", "", ""} << false
        << QList<Finestra>{scatola(rigaVersione("1.10.0") + "non è autorizzata a trasmettere.\r\nScaricare da "
                                       "Internet la nuova versione: 1.9.0",
                                   titolo, vbCritical)};
}

void TestRichiestaServer::decisioneDellaVersione()
{
    QFETCH(QString, versione);
    QFETCH(RispostaVersione, risposta);
    QFETCH(bool, ammessa);
    QFETCH(QList<Finestra>, finestre);
    fidatiDelSostituto();
    // Registers the row's reply in place of the one that init set up.
    RegistraVersione(*servizi_, risposta);

    // Starts as the opposite of the expected result, so the last check cannot pass unless the call
    // has assigned it.
    bool esito = !ammessa;
    QCOMPARE(scatoleDi(finestre, [&] { esito = controllaVersione(RichiestaServer::Credenziale::Inserita, versione); }),
             descrivi(finestre));
    QCOMPARE(esito, ammessa);
    const RichiestaRicevuta ricevuta = servizi_->ultimaRichiesta();
    // The request does not carry the program's version: the body is the same in every row, and the
    // comparison is made on this side from the reply.
    QCOMPARE(ricevuta.corpo, QByteArray("applicativo=QZ41VMK&anno=2018"));
    QCOMPARE(ricevuta.intestazione("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(ricevuta.intestazione("Proxy-Connection"), QByteArray("Keep-Alive"));
}

void TestRichiestaServer::rispostaDellaVersioneRifiutata_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<int>("tempoMassimo"); // seconds; 0: the control's default
    QTest::addColumn<QList<Finestra>>("tabella");

    const QString servizio = " (servizio: " + ServizioVersione + ")";
    // The reply is quoted whole and unchanged, even when it is empty, so the expected text differs
    // between rows only in that part.
    const auto rifiutata = [&](const QString& testo) {
        return scatola("Operazione non riuscita" + servizio + ". Il server ha restituito il seguente messaggio di "
                           "errore: \r\n\r\n" + testo + "\r\n\r\nControllare i dati immessi e ritentare "
                           "l'operazione, oppure contattare il servizio di assistenza Kalvor riportando questo "
                           "messaggio.",
                       "Errore restituito dal Server", vbCritical);
    };
    // A reply taken for a page gives two windows: a box that names the server, then the log viewer
    // opened on the saved page.
    const auto paginaErrore = [&] {
        return QList<Finestra>{
            scatola("Si è verificato un errore sul server @SERVER@" + servizio
                        + ", cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                          "Contattare il servizio assistenza Kalvor riportando questo messaggio e le informazioni "
                          "visualizzate",
                    "ERRORE", vbCritical),
            {"VisLog", "@ERRSERVER@", "ErrServer.html", 0}};
    };
    QTest::newRow("errore minuscolo") << RispostaServizio::Testo("1.0.0#1.0.0#errore#") << 0
                                      << QList<Finestra>{rifiutata("1.0.0#1.0.0#errore#")};
    QTest::newRow("Errore misto") << RispostaServizio::Testo("Errore: bando chiuso") << 0
                                  << QList<Finestra>{rifiutata("Errore: bando chiuso")};
    QTest::newRow("vuota: nessun permesso") << RispostaServizio::Testo("") << 0 << QList<Finestra>{rifiutata("")};
    // The text alone would admit the program, since both versions are 1.0.0; the HTTP status 500
    // is what refuses it.
    QTest::newRow("stato 500 in testo") << RispostaServizio::Testo("1.0.0#1.0.0##", 500) << 0
                                        << QList<Finestra>{rifiutata("1.0.0#1.0.0##")};
    // The letters <h are enough to have a reply treated as a page, even when it is sent as plain
    // text.
    QTest::newRow("<h in un testo") << RispostaServizio::Testo("1.0.0#1.0.0#<h#") << 0 << paginaErrore();
    QTest::newRow("pagina HTML") << RispostaServizio::Html("<HTML><BODY>Guasto</BODY></HTML>", 500) << 0
                                 << paginaErrore();
    // The reply is delayed beyond the one-second limit. The first box comes from the state handler
    // in controllaVersione, the second from the version check when it ends without a reply.
    QTest::newRow("tempo scaduto")
        << RispostaServizio::Testo("1.0.0#1.0.0##").conRitardo(2500) << 1
        << QList<Finestra>{
               scatola("Si è verificato un errore in trasmissione, 12002 : Il server non ha risposto entro il tempo "
                       "massimo di attesa" + servizio,
                       "Errore di trasmissione", vbCritical),
               scatola("Errore di connessione al server (server: @SERVER@, servizio: "
                           + ServizioVersione + "). Riprovare in un secondo momento, oppure contattare il servizio "
                           "di assistenza Kalvor riportando questo messaggio.",
                       "Errore di connessione", vbCritical)};
}

void TestRichiestaServer::rispostaDellaVersioneRifiutata()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(int, tempoMassimo);
    QFETCH(QList<Finestra>, tabella);
    // The placeholders can be replaced only here, since the table was filled before init made this
    // row's server and folder.
    const QList<Finestra> finestre = conIndirizzi(tabella);
    fidatiDelSostituto();
    servizi_->accoda("VERSIONE", risposta);

    bool esito = true;
    QCOMPARE(scatoleDi(finestre, [&] {
                 esito = controllaVersione(RichiestaServer::Credenziale::Inserita, "1.0.0", tempoMassimo);
             }),
             descrivi(finestre));
    QVERIFY(!esito);
    // The wait cursor must be gone after a failure as well, or the application would go on looking
    // busy.
    QVERIFY(!QApplication::overrideCursor());
    // Only rows that end in the log viewer save a file: it holds the reply's bytes followed by one
    // CR LF.
    if (!finestre.isEmpty() && finestre.last().tipo == u"VisLog")
        QCOMPARE(leggiFile(PercorsoErrServer()), risposta.corpo + "\r\n");
    // Looks at every window really shown, because the messages name the server and the credential
    // is kept in a form meant for its address.
    for (const Finestra& f : DialoghiScriptati::mostrate())
        QVERIFY2(!f.testo.contains(QLatin1String("segreto")), qPrintable(f.testo));
}

void TestRichiestaServer::certificatoNonAttendibile_data()
{
    QTest::addColumn<RichiestaServer::AvvisoCertificato>("avviso");
    QTest::addColumn<QString>("consiglio"); // after the transfer error's text

    const QString errore = QStringLiteral("Si è verificato un errore in trasmissione, 12045 : Il certificato del "
                                          "server non è stato rilasciato da un'autorità di certificazione attendibile");
    // The page address has no port because it is derived from an HTTPS one, while the server named
    // just before keeps its full address.
    QTest::newRow("pagina del certificato")
        << RichiestaServer::AvvisoCertificato::Pagina
        << errore + " (servizio: " + ServizioVersione + ")\r\n\r\nE' necessario installare il certificato di "
               "autorizzazione per l'accesso al server @SERVER@.\r\nIl certificato e le istruzioni per "
               "l'installazione sono reperibili all'indirizzo:\r\n\r\nhttp://127.0.0.1/qnv/procedure-sw/"
               "certificato.html\r\n\r\nSe, dopo l'installazione, il problema persiste contattare il servizio "
               "assistenza Kalvor riportando questo messaggio";
    // This variant names the host alone, leaves out the service and breaks lines with LF only; the
    // comparison is exact, so these differences count.
    QTest::newRow("file CA_ROOT.DER")
        << RichiestaServer::AvvisoCertificato::FileRegione
        << errore + "\n\nE' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
               "127.0.0.1.\nPer procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire "
               "un doppio click su di esso.\nSe il file è assente dal sistema, contattare il servizio assistenza";
}

// The state-11 message says it all: the failure display adds nothing.
void TestRichiestaServer::certificatoNonAttendibile()
{
    QFETCH(RichiestaServer::AvvisoCertificato, avviso);
    QFETCH(QString, consiglio);
    // The helper controllaVersione always asks for the Pagina variant, so this test connects its
    // own handler to use the row's.
    Inet inet;
    RichiestaServer richiesta(inet);
    connect(&richiesta, &RichiestaServer::StatoCambiato, this, [&](int stato) {
        if (stato == Inet::icError)
            richiesta.MostraErroreTrasmissione(avviso);
    });
    const QList<Finestra> attese = conIndirizzi({scatola(consiglio, "Errore di trasmissione", vbCritical)});
    bool esito = true;
    QCOMPARE(scatoleDi(attese, [&] { esito = richiesta.ControllaVersione(RichiestaServer::Credenziale::Inserita, "1.0.0"); }),
             descrivi(attese));
    QVERIFY(!esito);
    QCOMPARE(richiesta.CodiceErroreInet(), Inet::ErrCertificato);
    // The failure comes before anything is sent, so neither a request nor the credential has
    // reached the server.
    QVERIFY(servizi_->richieste().isEmpty());
}

void TestRichiestaServer::credenzialeSoloNellaVarianteCheLaInserisce_data()
{
    QTest::addColumn<RichiestaServer::Credenziale>("credenziale");
    QTest::addColumn<QByteArray>("autorizzazione");
    QTest::newRow("inserita") << RichiestaServer::Credenziale::Inserita
                              << "Basic " + QByteArray("utente:segreto").toBase64();
    QTest::newRow("nessuna") << RichiestaServer::Credenziale::Nessuna << QByteArray();
}

void TestRichiestaServer::credenzialeSoloNellaVarianteCheLaInserisce()
{
    QFETCH(RichiestaServer::Credenziale, credenziale);
    QFETCH(QByteArray, autorizzazione);
    fidatiDelSostituto();
    // Lifts the requirement set by init; with it in force the server would not admit the row that
    // sends no credential.
    servizi_->richiediCredenziale(QString(), QString());
    // The empty list means that no window may appear. QVERIFY inside the lambda leaves only the
    // lambda, but still marks the test as failed.
    QCOMPARE(scatoleDi({}, [&] { QVERIFY(controllaVersione(credenziale, "1.0.0")); }), QStringList());
    QCOMPARE(servizi_->ultimaRichiesta().intestazione("Authorization"), autorizzazione);
    // The check leaves the service name and the settings section set behind it, and both are
    // tested here as part of its result.
    QCOMPARE(Stato::NomeServizio, ServizioVersione);
    QCOMPARE(FileINI().Sezione(), QStringLiteral("CONNESSIONE"));
}

void TestRichiestaServer::regoleDiAccoglienza_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<bool>("senzaERRORE");
    QTest::addColumn<bool>("senzaErroreNePagina");
    QTest::addColumn<bool>("conTesto"); // "Trasmissione completata con successo"

    const QString conferma = QStringLiteral("Trasmissione completata con successo");
    QTest::newRow("pulita") << RispostaServizio::Testo("1001") << true << true << false;
    QTest::newRow("ERRORE") << RispostaServizio::Testo("ERRORE: x") << false << false << false;
    // SenzaERRORE looks for the capital letters only, whereas SenzaErroreNePagina refuses the word
    // in any case and HTML pages too.
    QTest::newRow("errore minuscolo") << RispostaServizio::Testo("errore: x") << true << false << false;
    QTest::newRow("pagina") << RispostaServizio::Html("<html>ok</html>") << true << false << false;
    QTest::newRow("conferma") << RispostaServizio::Testo(conferma) << true << true << true;
    // The confirmation must match in case: in small letters the reply still passes both general
    // rules but not the text check.
    QTest::newRow("conferma in minuscolo") << RispostaServizio::Testo(conferma.toLower()) << true << true << false;
    QTest::newRow("conferma con stato 500") << RispostaServizio::Testo(conferma, 500) << false << false << false;
    // Status 204 counts as success although its body is empty; only the check for a given text
    // fails.
    QTest::newRow("stato 204") << RispostaServizio::Testo("", 204) << true << true << false;
}

void TestRichiestaServer::regoleDiAccoglienza()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(bool, senzaERRORE);
    QFETCH(bool, senzaErroreNePagina);
    QFETCH(bool, conTesto);
    fidatiDelSostituto();
    servizi_->accoda("PROVA", risposta);
    Inet inet;
    RichiestaServer richiesta(inet);
    richiesta.ImpostaServizio("PROVA", RichiestaServer::Credenziale::Inserita);
    richiesta.InviaCorpo("corpo\n");
    QCOMPARE(servizi_->ultimaRichiesta().corpo, QByteArray("corpo\n"));
    // One reply is judged by three rules in turn, so asking must neither consume nor change it.
    QCOMPARE(richiesta.RispostaAccolta(RichiestaServer::Regola::SenzaERRORE), senzaERRORE);
    QCOMPARE(richiesta.RispostaAccolta(RichiestaServer::Regola::SenzaErroreNePagina), senzaErroreNePagina);
    QCOMPARE(richiesta.RispostaConTesto("Trasmissione completata con successo"), conTesto);
}

QTEST_MAIN(TestRichiestaServer)
#include "tst_richiestaserver.moc"
