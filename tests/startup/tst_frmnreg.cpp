// The registration window against the stand-in registration service: the new
// application's row, the refusals of the service and of the database, a number the
// database already holds after a restart of the service, failed connections, the
// e-mail window, and the credential that must stay in the address.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FrmnReg.h"
#include "Inet.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaServer.h"
#include "ServiziRegione.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "clsFileINI.h"
#include "frmMailAggInst.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

const QString Percorso = QStringLiteral("/qnv/servizi/NREG");
const QString NomeServizio = QStringLiteral("qnv/servizi/NREG");
const QString Credenziale = QStringLiteral("utente:segreto@");
const QString Email = QStringLiteral("mario.rossi@esempio.it");

// Answers the e-mail window each time it opens, in order: an address is typed and
// confirmed; an empty text, or no answer left, cancels.
class RispostaEmail : public QObject {
public:
    explicit RispostaEmail(QStringList indirizzi) : indirizzi_(std::move(indirizzi))
    {
        connect(&controllo_, &QTimer::timeout, this, &RispostaEmail::rispondi);
        controllo_.start(5);
    }
    int aperture() const { return aperture_; }

private:
    void rispondi()
    {
        auto* finestra = qobject_cast<frmMailAggInst*>(QApplication::activeModalWidget());
        if (!finestra || !finestra->isVisible())
            return;
        ++aperture_;
        const QString indirizzo = indirizzi_.isEmpty() ? QString() : indirizzi_.takeFirst();
        if (indirizzo.isEmpty()) {
            finestra->findChild<QToolButton*>("imgAnnulla")->click();
            return;
        }
        finestra->findChild<QLineEdit*>("txtEMail")->setText(indirizzo);
        finestra->findChild<QToolButton*>("imgConferma")->click();
    }

    QStringList indirizzi_;
    QTimer controllo_;
    int aperture_ = 0;
};

// The operator D 123: every column of its row holds a value of its own, so that a
// shifted copy shows.
QVariantList rigaOperatore()
{
    const RisultatoQuery info = CorsiDB().Seleziona("PRAGMA table_info(CorsiOper)");
    QVariantList valori = {"D", 123};
    for (qsizetype i = 2; i < info.righe.size(); ++i) {
        const QString nome = info.righe[i][1].toString();
        valori << (info.righe[i][2].toString() == "INTEGER" ? QVariant(100 + i) : QVariant("op " + nome));
    }
    return valori;
}

void inserisciOperatore()
{
    const QVariantList valori = rigaOperatore();
    QStringList segnaposto;
    for (qsizetype i = 0; i < valori.size(); ++i)
        segnaposto << "?";
    CorsiDB().Execute("INSERT INTO CorsiOper VALUES (" + segnaposto.join(",") + ")", valori);
    const QString sede = "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
                         "CodComune, Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, "
                         "Riferimento) VALUES ('D', 123, ?, ?, ?, 'A001', '31100', 'Via Roma 1', '0422 1', "
                         "'0422 2', 7, '', '', 'sede@esempio.it', 'Bianchi')";
    CorsiDB().Execute(sede, {1, "SO", "Sede operativa"});
    CorsiDB().Execute(sede, {2, "SL", "Sede legale"});
    CorsiDB().Execute(sede, {3, "SL", "Seconda sede legale"});
}

// The operator's applications so far: the highest progressive with PROV "0" is 1.
void inserisciDomandePrecedenti()
{
    const QString sql = "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda) VALUES (?, ?, 123, ?, ?)";
    CorsiDB().Execute(sql, {900, "D", "0", 1});
    CorsiDB().Execute(sql, {901, "D", "5", 7});
    CorsiDB().Execute(sql, {902, "E", "0", 4});
}

qint64 numeroDomande()
{
    return CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toLongLong();
}

void verificaFinestra(const Finestra& f, const QString& testo, const QString& titolo, int stile)
{
    QCOMPARE(f.tipo, QStringLiteral("MsgBox"));
    QCOMPARE(f.testo, testo);
    QCOMPARE(f.titolo, titolo);
    QCOMPARE(f.stile, stile);
}

} // namespace

class TestFrmnReg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nuovaDomandaCompleta();
    void rispostaDelServizio_data();
    void rispostaDelServizio();
    void connessioneNonRiuscitaTermina_data();
    void connessioneNonRiuscitaTermina();
    void riprovaDopoErroreCreaUnaSolaDomanda();
    void senzaEmailNessunaRichiesta();
    void rigaRifiutataDalDatabase_data();
    void rigaRifiutataDalDatabase();
    void servizioRiavviato_data();
    void servizioRiavviato();
    void bloccoOperatoreAllineatoAlloSchema();
    void indirizzoDelServizio_data();
    void indirizzoDelServizio();
    void finestraEmail();

private:
    QString indirizzoServer() const { return servizi_->indirizzoHttp(); }
    void usaHttps();
    void registra(FrmnReg& f, const QStringList& indirizzi, int* aperture = nullptr);
    void avviaServizi(const QString& fileNumeri = QString());
    void nessunaTracciaDellaCredenziale();

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
};

void TestFrmnReg::init()
{
    avviaServizi();

    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nNREG="
                                           + indirizzoServer() + Percorso);
    ambiente_->apriDB();
    Ambiente::azzeraImpostazioniUtente();
    inserisciOperatore();
    inserisciDomandePrecedenti();

    Stato::IndirizzoServer = indirizzoServer();
    Stato::CredenzialiServer = Credenziale;
    Stato::GrupOpeDomanda = "D";
    Stato::OperatoreDomanda = "123";
    Stato::ProvCodice = "0";
    Stato::NumDomaCorrente = 900;
}

// The stand-in, started anew on the port of the one before it (if any), which it
// replaces; with a file, its numbers go on from those the file keeps.
void TestFrmnReg::avviaServizi(const QString& fileNumeri)
{
    const quint16 porta = servizi_ ? servizi_->portaHttp() : 0;
    servizi_.reset();
    servizi_ = std::make_unique<ServiziRegione>();
    servizi_->impostaProssimoNumero(5001);
    if (!fileNumeri.isEmpty())
        QVERIFY(servizi_->conservaNumeriIn(fileNumeri));
    QVERIFY2(servizi_->avviaHttp(porta), qPrintable(servizi_->errore()));
    servizi_->richiediCredenziale("utente", "segreto");
}

void TestFrmnReg::cleanup()
{
    ambiente_.reset();
    servizi_.reset();
}

// The same service over HTTPS, with its certificate trusted by nobody.
void TestFrmnReg::usaHttps()
{
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    Stato::IndirizzoServer = servizi_->indirizzoHttps();
    FileINI().setSezione("CONNESSIONE");
    FileINI().Scrivi("NREG", servizi_->indirizzoHttps() + Percorso);
}

void TestFrmnReg::registra(FrmnReg& f, const QStringList& indirizzi, int* aperture)
{
    RispostaEmail risposte(indirizzi);
    f.findChild<QPushButton*>("CmdnReg")->click();
    if (aperture)
        *aperture = risposte.aperture();
}

void TestFrmnReg::nessunaTracciaDellaCredenziale()
{
    for (const Finestra& f : DialoghiScriptati::mostrate())
        QVERIFY2(!f.testo.contains("segreto"), qPrintable(f.testo));
    QVERIFY(!leggiFile(PercorsoErrServer()).contains("segreto"));
}

void TestFrmnReg::nuovaDomandaCompleta()
{
    FrmnReg f;
    int aperture = 0;
    registra(f, {Email}, &aperture);

    QVERIFY(Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 5001);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(aperture, 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), Email);

    const RisultatoQuery riga = CorsiDB().Seleziona("SELECT * FROM Domande WHERE NumDoma = 5001");
    QCOMPARE(riga.righe.size(), 1);
    const QVariantList& d = riga.righe.first();
    const auto valore = [&](const char* colonna) { return d.at(riga.colonne.indexOf(colonna)); };
    QCOMPARE(valore("GrupOpe").toString(), QStringLiteral("D"));
    QCOMPARE(valore("Operatore").toInt(), 123);
    QCOMPARE(valore("PROV").toString(), QStringLiteral("0"));
    QCOMPARE(valore("Domanda").toInt(), 2);
    const QVariantList operatore = rigaOperatore();
    for (int i = 2; i < 22; ++i)
        QCOMPARE(d.at(i + 3), operatore.at(i));
    QCOMPARE(valore("Componente").toInt(), 2);
    QCOMPARE(valore("TipoCompo").toString(), QStringLiteral("SL"));
    QCOMPARE(valore("DenominazioneSL").toString(), QStringLiteral("Sede legale"));
    QCOMPARE(valore("Indirizzo").toString(), QStringLiteral("Via Roma 1"));
    QCOMPARE(valore("Cod_Quartiere").toInt(), 7);
    QCOMPARE(valore("EMail").toString(), QStringLiteral("sede@esempio.it"));
    QCOMPARE(valore("Riferimento").toString(), QStringLiteral("Bianchi"));
    QCOMPARE(valore("A_Direttiva").toString(), QString());
    QVERIFY(!valore("A_Direttiva").isNull());
    QCOMPARE(valore("Allega_6").toInt(), 0);
    QCOMPARE(valore("DomandaStampata").toInt(), 0);

    const RichiestaRicevuta r = servizi_->ultimaRichiesta();
    QCOMPARE(r.metodo, QStringLiteral("POST"));
    QCOMPARE(r.percorso, Percorso);
    QCOMPARE(r.corpo, QByteArray("gruppo=D&codice=123&compo=&applicativo=QZ41VMK&email=mario.rossi%40esempio.it"));
    QCOMPARE(r.intestazione("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.intestazione("Authorization"), "Basic " + QByteArray("utente:segreto").toBase64());
    QCOMPARE(Stato::NomeServizio, NomeServizio);
}

void TestFrmnReg::rispostaDelServizio_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<int>("numero"); // 0: refused
    QTest::newRow("spazi attorno") << RispostaServizio::Testo("  4711  ") << 4711;
    QTest::newRow("ERRORE") << RispostaServizio::Testo("ERRORE: operatore non abilitato") << 0;
    QTest::newRow("pagina html")
        << RispostaServizio::Html("<html><body><h1>Servizio sospeso</h1><script>alert(1)</script></body></html>") << 0;
    QTest::newRow("http 500") << RispostaServizio::Testo("Errore interno", 500) << 0;
    QTest::newRow("numero con http 500") << RispostaServizio::Testo("5002", 500) << 0;
    QTest::newRow("vuota") << RispostaServizio::Testo("") << 0;
    QTest::newRow("non numerica") << RispostaServizio::Testo("12a") << 0;
    QTest::newRow("zero") << RispostaServizio::Testo("0") << 0;
    QTest::newRow("decimale") << RispostaServizio::Testo("3,5") << 0;
    QTest::newRow("oltre 32 bit") << RispostaServizio::Testo("2147483648") << 0;
}

// A refusal is reported with the server's name and service, and the answer is kept in
// ErrServer.html and shown inside the program as text.
void TestFrmnReg::rispostaDelServizio()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(int, numero);
    servizi_->accoda("NREG", risposta);
    const qint64 domandePrima = numeroDomande();
    if (!numero)
        DialoghiScriptati::accoda(vbOK);
    FrmnReg f;
    registra(f, {Email});

    if (numero) {
        QVERIFY(Stato::NuovaDomandaOK);
        QCOMPARE(Stato::NumDomaCorrente, numero);
        QCOMPARE(CorsiDB().Scalare("SELECT Domanda FROM Domande WHERE NumDoma = ?", {numero}).toInt(), 2);
        return;
    }
    QVERIFY(!Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 900);
    QCOMPARE(numeroDomande(), domandePrima);
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    verificaFinestra(mostrate[0],
                     "Si è verificato un errore sul server " + indirizzoServer() + " (servizio: " + NomeServizio
                         + "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                           "sull'errore. Contattare il servizio assistenza Kalvor riportando questo messaggio e le "
                           "informazioni visualizzate",
                     "ERRORE", vbCritical);
    QCOMPARE(mostrate[1].tipo, QStringLiteral("VisLog"));
    QCOMPARE(mostrate[1].testo, PercorsoErrServer());
    QCOMPARE(leggiFile(PercorsoErrServer()), risposta.corpo + "\r\n");
    nessunaTracciaDellaCredenziale();
}

void TestFrmnReg::connessioneNonRiuscitaTermina_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("errore");
    QTest::newRow("tempo scaduto") << false
                                   << "12002 : Il server non ha risposto entro il tempo massimo di attesa";
    QTest::newRow("certificato") << true
                                 << "12045 : Il certificato del server non è stato rilasciato da un'autorità di "
                                    "certificazione attendibile";
}

// The transfer error, the question to try again and, on Cancel, the long message
// before the program ends.
void TestFrmnReg::connessioneNonRiuscitaTermina()
{
    QFETCH(bool, https);
    QFETCH(QString, errore);
    if (https)
        usaHttps();
    else
        servizi_->accoda("NREG", RispostaServizio::Testo("5001").conRitardo(4000));
    const QString server = Stato::IndirizzoServer;
    const qint64 domandePrima = numeroDomande();
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbCancel);
    DialoghiScriptati::accoda(vbOK);

    FrmnReg f;
    f.findChild<Inet*>("Inet")->setRequestTimeout(1);
    RispostaEmail risposte({Email});
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, f.CmdnReg_Click());
    CorsiDB().Close(); // as the end of the program does
    ambiente_->apriDB();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 3);
    verificaFinestra(mostrate[0], "Si è verificato un errore: " + errore, "Errore", vbCritical);
    verificaFinestra(mostrate[1],
                     "Si è verificato un errore in fase di connessione con il server " + server + " (servizio: "
                         + NomeServizio + "), è probabile che si tratti di un errore temporaneo, Riprovare?",
                     "ERRORE", vbOKCancel + vbCritical);
    verificaFinestra(mostrate[2],
                     "L'errore che si è verificato potrebbe essere causato dalla mancanza di autorizzazione per "
                     "accedere al server " + server + ". Per avere l'autorizzazione è necessario: \n"
                     "  - avere installato Microsoft Internet Explorer 4.01 o superiore \n"
                     "  - avere installato il certificato di autorizzazione per l'accesso al server " + server + ".\n"
                     "Se è necessario reinstallare il certificato di autorizzazione, riscaricarlo da Internet "
                     "dall'indirizzo: \n\nhttp://127.0.0.1" + (https ? QString() : ":" + QString::number(servizi_->portaHttp()))
                         + "/qnv/procedure-sw/certificato.html\n\n"
                     "Per ulteriori chiarimenti, contattare il servizio di assistenza K.V.R.Impossibile continuare "
                     "con l'esecuzione dell'applicativo, il programma verrà terminato.",
                     "ERRORE", vbCritical);
    QVERIFY(!Stato::NuovaDomandaOK);
    QCOMPARE(numeroDomande(), domandePrima);
    nessunaTracciaDellaCredenziale();
}

void TestFrmnReg::riprovaDopoErroreCreaUnaSolaDomanda()
{
    servizi_->accoda("NREG", RispostaServizio::Testo("4000").conRitardo(4000));
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    const qint64 domandePrima = numeroDomande();

    FrmnReg f;
    f.findChild<Inet*>("Inet")->setRequestTimeout(1);
    int aperture = 0;
    registra(f, {Email, Email}, &aperture);

    QCOMPARE(aperture, 2);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 2);
    QVERIFY(Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 5001);
    QCOMPARE(numeroDomande(), domandePrima + 1);
}

void TestFrmnReg::senzaEmailNessunaRichiesta()
{
    DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbNo);
    DialoghiScriptati::accoda(vbOK);
    const qint64 domandePrima = numeroDomande();
    FrmnReg f;
    int aperture = 0;
    registra(f, {QString(), QString()}, &aperture);

    QCOMPARE(aperture, 2);
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 3);
    const QString domanda = QStringLiteral("E' necessario specificare un indirizzo e-mail per procedere.\n"
                                           "Specificarlo ora?");
    verificaFinestra(mostrate[0], domanda, "E-Mail", vbYesNo + vbInformation);
    verificaFinestra(mostrate[1], domanda, "E-Mail", vbYesNo + vbInformation);
    verificaFinestra(mostrate[2], "E' impossibile continuare.\nTrasmissione interrotta.", "ERRORE", vbCritical);
    QVERIFY(servizi_->richieste().isEmpty());
    QVERIFY(!Stato::NuovaDomandaOK);
    QVERIFY(f.AnnullataDallUtente());
    QCOMPARE(numeroDomande(), domandePrima);
    QVERIFY(!f.isVisible());
}

void TestFrmnReg::rigaRifiutataDalDatabase_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("numero");
    QTest::newRow("operatore non in anagrafica") << "operatore" << 5001;
    QTest::newRow("base dati in sola lettura") << "sola lettura" << 5001;
}

// Nothing of the new row is left behind when the database refuses it, and the box
// blames the local database, not the server that gave the number.
void TestFrmnReg::rigaRifiutataDalDatabase()
{
    QFETCH(QString, caso);
    QFETCH(int, numero);
    servizi_->impostaProssimoNumero(numero);
    if (caso == "operatore")
        CorsiDB().Execute("DELETE FROM CorsiOper");
    const RisultatoQuery prima = CorsiDB().Seleziona("SELECT * FROM Domande ORDER BY NumDoma");
    if (caso == "sola lettura")
        CorsiDB().Execute("PRAGMA query_only = ON");
    DialoghiScriptati::accoda(vbOK);
    FrmnReg f;
    registra(f, {Email});
    CorsiDB().Execute("PRAGMA query_only = OFF");

    QVERIFY(!Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 900);
    QCOMPARE(CorsiDB().Seleziona("SELECT * FROM Domande ORDER BY NumDoma").righe, prima.righe);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const Finestra box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("QZ41VMK"));
    QCOMPARE(box.stile, vbCritical);
    QVERIFY2(box.testo.startsWith("Il server ha assegnato alla nuova proposta il numero di registrazione "
                                  + QString::number(numero)
                                  + ", ma non è stato possibile registrarla nella base dati del programma.\nErrore "),
             qPrintable(box.testo));
    QVERIFY(box.testo.endsWith("\n\nVerificare che la cartella del programma e la base dati siano accessibili in "
                               "scrittura, poi inserire di nuovo la domanda."));
    QVERIFY(!box.testo.contains("server " + indirizzoServer()));
}

void TestFrmnReg::servizioRiavviato_data()
{
    QTest::addColumn<bool>("numeriConservati");
    QTest::newRow("numeri conservati") << true;
    QTest::newRow("numeri ripartiti") << false;
}

// A service that keeps its numbers goes on after a restart. One that starts its
// numbers again hands out one the database holds: the box says so (not a write
// failure), nothing is written, and the next try gets the next number.
void TestFrmnReg::servizioRiavviato()
{
    QFETCH(bool, numeriConservati);
    const QString fileNumeri = numeriConservati ? ambiente_->percorso("servizi.numero") : QString();
    avviaServizi(fileNumeri);
    const qint64 domandePrima = numeroDomande();
    FrmnReg prima;
    registra(prima, {Email});
    QCOMPARE(Stato::NumDomaCorrente, 5001);

    avviaServizi(fileNumeri);
    Stato::NuovaDomandaOK = false; // as the selector sets it before each registration
    if (!numeriConservati) {
        DialoghiScriptati::accoda(vbOK);
        FrmnReg ripetuta;
        registra(ripetuta, {Email});
        QVERIFY(!Stato::NuovaDomandaOK);
        QCOMPARE(Stato::NumDomaCorrente, 5001);
        QCOMPARE(numeroDomande(), domandePrima + 1);
        QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
        verificaFinestra(DialoghiScriptati::ultima(),
                         "Il server ha assegnato alla nuova proposta il numero di registrazione 5001: numero già "
                         "presente nella base dati del programma, la domanda non è stata inserita.\n\nInserire di "
                         "nuovo la domanda per ricevere un altro numero; se il problema si ripete, contattare il "
                         "servizio di assistenza Kalvor riportando questo messaggio.",
                         "QZ41VMK", vbCritical);
    }
    FrmnReg seconda;
    registra(seconda, {Email});
    QVERIFY(Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 5002);
    QCOMPARE(numeroDomande(), domandePrima + 2);
    QCOMPARE(CorsiDB().Scalare("SELECT Domanda FROM Domande WHERE NumDoma = 5002").toInt(), 3);
}

// The operator block is copied by position: Domande's columns 6-25 must be CorsiOper's
// columns 3-22, in order and type, with exactly five columns before them.
void TestFrmnReg::bloccoOperatoreAllineatoAlloSchema()
{
    const QList<QVariantList> domande = CorsiDB().Seleziona("PRAGMA table_info(Domande)").righe;
    const QList<QVariantList> operatori = CorsiDB().Seleziona("PRAGMA table_info(CorsiOper)").righe;
    const QStringList testa = {"NumDoma", "GrupOpe", "Operatore", "PROV", "Domanda"};
    for (int i = 0; i < testa.size(); ++i)
        QCOMPARE(domande[i][1].toString(), testa[i]);
    QCOMPARE(operatori.size(), 22);
    for (int i = 2; i < 22; ++i) {
        const QVariantList& d = domande[i + 3];
        const QVariantList& o = operatori[i];
        QCOMPARE(d[2].toString(), o[2].toString());
        if (i > 2)
            QCOMPARE(d[1].toString(), o[1].toString());
    }
    QCOMPARE(domande[5][1].toString(), QStringLiteral("DenominazioneOp"));
    QCOMPARE(operatori[2][1].toString(), QStringLiteral("Denominazione"));
}

void TestFrmnReg::indirizzoDelServizio_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("conCredenziale");
    QTest::newRow("percorso") << "https://servizi.esempio.it/qnv/NREG" << "qnv/NREG"
                              << "https://utente:segreto@servizi.esempio.it/qnv/NREG";
    QTest::newRow("http") << "http://servizi.esempio.it:8080/qnv/NREG" << "qnv/NREG"
                          << "http://utente:segreto@servizi.esempio.it:8080/qnv/NREG";
    QTest::newRow("senza percorso") << "https://servizi.esempio.it" << "https://servizi.esempio.it"
                                    << "https://utente:segreto@servizi.esempio.it";
    QTest::newRow("vuoto") << QString() << QString() << "utente:segreto@";
}

void TestFrmnReg::indirizzoDelServizio()
{
    QFETCH(QString, url);
    QFETCH(QString, nome);
    QFETCH(QString, conCredenziale);
    QCOMPARE(NomeServizioDa(url), nome);
    QCOMPARE(ConCredenziale(url, Credenziale), conCredenziale);
}

// Entering the box shows the stored address, selected; an invalid address keeps the
// window open, a valid one is stored.
void TestFrmnReg::finestraEmail()
{
    SalvaImpostazioneUtente("E-Mail", "vecchio@esempio.it");
    frmMailAggInst f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto* casella = f.findChild<QLineEdit*>("txtEMail");
    QTRY_COMPARE(casella->selectedText(), QStringLiteral("vecchio@esempio.it"));

    casella->setText("non valido");
    DialoghiScriptati::accoda(vbOK);
    f.findChild<QToolButton*>("imgConferma")->click();
    QVERIFY(f.isVisible());
    QVERIFY(!Stato::EmailValida);
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Indirizzo e-mail"));
    QCOMPARE(casella->text(), QStringLiteral("non valido"));
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), QStringLiteral("vecchio@esempio.it"));

    casella->setText(Email);
    f.findChild<QToolButton*>("imgConferma")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(Stato::EmailValida);
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), Email);
}

QTEST_MAIN(TestFrmnReg)
#include "tst_frmnreg.moc"
