// The download of the promoting and supporting subjects against the stand-in subjects
// service: a whole download with its rows, archives, log of missing subjects and date;
// the answers refused, the bundle's members it does not write, the retry when no subject
// came, a bad subject or seat record that keeps the records before it, a cancel from the
// wait panel;
// the keyed load of the subjects; and the stand-in's own answers.
#include "Ambiente.h"
#include "CaricaAziende.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestraModale.h"
#include "FrmScaricoAziende.h"
#include "Inet.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaServer.h"
#include "RigaComando.h"
#include "ScaricoAziende.h"
#include "ServiziRegione.h"
#include "ServizioAziende.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "clsFileINI.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

using Righe = QList<QVariantList>;

// The leading slash lets this be appended to indirizzo() to form the service URL; the message
// texts name the service without it, hence the second constant.
const QString Percorso = QStringLiteral("/qnv/servizi/AZIENDE");
const QString NomeServizio = QStringLiteral("qnv/servizi/AZIENDE");
// A fixed past date that init() stores as LastUpdate. A test that expects an undated download
// compares with it; a dated one compares with today, so the two outcomes cannot be confused.
const QString UltimoScarico = QStringLiteral("01/01/2018");
const QString Successo = QStringLiteral("Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo.");
// Closing text when part of the load failed. The download is still dated in those cases, so this
// text and the stored date are checked separately.
const QString Problemi = QStringLiteral("Durante l'aggiornamento 'Soggetti Proponenti / Sostenitori' si sono verificati "
                                        "dei problemi, è consigliabile riprovare.");

// Builds an answer of two members, each a name line, its records and an EOF line. An empty list
// adds no line break of its own, so bundle({}, {}) gives "Operatori.txt", "EOF", "Componenti.txt",
// "EOF" with no blank line that could pass for a record.
QString bundle(const QStringList& soggetti, const QStringList& sedi)
{
    return "Operatori.txt\r\n" + soggetti.join("\r\n") + (soggetti.isEmpty() ? "" : "\r\n") + "EOF\r\nComponenti.txt\r\n"
        + sedi.join("\r\n") + (sedi.isEmpty() ? "" : "\r\n") + "EOF\r\n";
}

// Five fields, each between # signs: group letter, number, name and two codes. These are the five
// columns the load writes; the table's last two are not in the file.
const QString Soggetto = QStringLiteral("#A#,#101#,#CONFARTIGIANATO VALDESSA#,#01#,#90011220931#");
const QString SedeSoggetto = QStringLiteral("#A#,#101#,#1#,#SL#,#SEDE#,#903001#,#38510#,#VIA 1#,#0462#,#0462/511100#,"
                                            "#0462#,#0462/511101#,##,##,#a@esempio.it#,#ROSSI#,#104#");
// The # signs in the pattern limit the replacement to the whole field: the phone number ending in
// 511101 is left alone. It relies on SedeSoggetto being defined above it, since constants of one
// source file are initialised in order.
const QString SedeSoggetto102 = QString(SedeSoggetto).replace("#101#", "#102#");

// The text of the refusal box with the whole answer embedded. For a transfer error the answer is
// the text of the previous box, so the same helper serves there too.
QString operazioneNonRiuscita(const QString& risposta)
{
    return "Operazione non riuscita (servizio: " + NomeServizio
        + "). Il server ha restituito il seguente messaggio di errore: \r\n\r\n" + risposta
        + "\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il servizio di assistenza "
          "Kalvor riportando questo messaggio.";
}

// Types the subjects ("A 101", "B 7-8" for a range) into the list and confirms it.
void compila(FrmScaricoAziende& f, const QStringList& soggetti)
{
    for (const QString& s : soggetti) {
        // mid(2) drops the letter and the space. "B 7-8" leaves "7-8", which splits in two and
        // goes to the range fields; "A 101" leaves one piece and goes to the single subject
        // fields.
        const QStringList range = s.mid(2).split('-');
        if (range.size() == 2) {
            QTest::keyClicks(casella(f, "TxtGr1"), s.left(1));
            QTest::keyClicks(casella(f, "Txtda1"), range[0]);
            QTest::keyClicks(casella(f, "Txta1"), range[1]);
        } else {
            QTest::keyClicks(casella(f, "TxtGrup"), s.left(1));
            QTest::keyClicks(casella(f, "TxtOper"), s.mid(2));
        }
        // Each entry is inserted before the next one is typed, since the loop uses the same input
        // fields again.
        pulsante(f, "CmdIns")->click();
    }
}

// Leaves the list filled and confirmed, which is the state ScaricoAziende() starts from. The
// handler is registered before the form is opened, because it is the handler that closes it. The
// subjects are captured by value, so the handler does not depend on the caller's temporary list.
void confermaElenco(const QStringList& soggetti)
{
    quandoAppare<FrmScaricoAziende>([soggetti](FrmScaricoAziende& f) {
        compila(f, soggetti);
        pulsante(f, "cmdOk")->click();
    });
    MostraElencoScaricoAziende();
}

// Returns whole rows, so a test can compare them with literals in which a NULL column is an empty
// QVariant(). A query that may return several rows needs an ORDER BY, since the comparison depends
// on their order.
Righe contenuto(const QString& sql)
{
    return CorsiDB().Seleziona(sql).righe;
}

} // namespace

Q_DECLARE_METATYPE(DialoghiScriptati::Finestra)

class TestScaricoAziende : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() by name around each test function, and around each row
    // when a _data slot of the same name supplies a table. Every row therefore starts from a new
    // service, folder and database.
    void init();
    void cleanup();

    void scaricoCompleto();
    void rispostaRifiutata_data();
    void rispostaRifiutata();
    void erroreDiTrasmissione_data();
    void erroreDiTrasmissione();
    void soloIFileDelloScarico();
    void nessunSoggetto_data();
    void nessunSoggetto();
    void soggettoErratoInMezzo();
    void sediFalliteTengonoISoggetti();
    void annullatoDalPannello();
    void caricaTabellaChiaviComeScritti();
    void caricaTabellaChiavi_data();
    void caricaTabellaChiavi();
    void servizioAziende_data();
    void servizioAziende();

private:
    // Needs a live service: it must not be called in a _data slot, which runs before init(), nor
    // after a test has released servizi_.
    QString indirizzo() const { return servizi_->indirizzoHttp(); }
    // Looks in the folder of the test's environment. It is true for directories as well, which is
    // how the tests check for the archive folder "Car".
    bool esiste(const QString& nome) const { return QFileInfo::exists(ambiente_->percorso(nome)); }
    // The download with the wait panel shown, as the update command runs it.
    void scarica();

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
};

// The order matters: the service is started first because its address goes into the INI text, and
// the environment must exist before its database is opened. A failed start returns from here, and
// QtTest then does not run the test itself.
void TestScaricoAziende::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraAziende(*servizi_);
    // The full service URL is written under AZIENDE in the CONNESSIONE section;
    // erroreDiTrasmissione later rewrites this same key to move the download to https.
    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nAZIENDE=" + indirizzo()
                                           + Percorso);
    ambiente_->apriDB();
    Ambiente::azzeraImpostazioniUtente();
    // Saved after the user settings are reset, so that the reset cannot take the known date away.
    SalvaImpostazioneUtente("LastUpdate", UltimoScarico);
    // The same address that the box for an HTML answer is expected to name.
    Stato::IndirizzoServer = indirizzo();
    // Connects the wait panel's cancel button to the download; annullatoDalPannello clicks that
    // button.
    RegistraFinestraMenu(PulsanteMenu::cmdAnnullaAgg, AnnullaScaricoAziende);
    FormMain();
}

// Undoes what outlives a single test: the menu handler, the command line that may carry DEBUG, and
// the main window. The window is unloaded while its environment still exists.
void TestScaricoAziende::cleanup()
{
    RegistraFinestraMenu(PulsanteMenu::cmdAnnullaAgg, {});
    RigaComando::imposta({});
    ScaricaMain();
    ambiente_.reset();
    // One transfer error row has already released the service; resetting an empty pointer does
    // nothing, so no check is needed.
    servizi_.reset();
}

// Kept out of the slots, or QtTest would run it as a test. A failed QVERIFY here returns from this
// helper and marks the test as failed, but the calling test goes on with its own checks.
void TestScaricoAziende::scarica()
{
    controllo<QFrame>(FormMain(), "pnlAttesa")->show();
    ScaricoAziende();
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
}

// A subject the registry held keeps its correspondence seat; the one the service does
// not know is logged.
void TestScaricoAziende::scaricoCompleto()
{
    // The old row differs from the service's data in name and codes and has 3 in the sixth column.
    // After the download the first must be replaced and the 3 must still be there.
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('A', 101, 'VECCHIO', 'XX', 'CF', 3, NULL)");
    confermaElenco({"A 101", "A 102", "B 7-8", "Z 5"});
    // One answer for each message box. The log window shown between the two takes none, so three
    // windows need two answers.
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    scarica();

    const RichiestaRicevuta r = servizi_->ultimaRichiesta();
    QCOMPARE(r.percorso, Percorso);
    // The neighbouring numbers A 101 and A 102, entered one by one, are sent as the range 101 to
    // 102. The single Z 5 comes first although it was entered last.
    QCOMPARE(r.corpo, QByteArray("g=Z&c=5&grda=A&da=101&a=102&grda=B&da=7&a=8"));
    QCOMPARE(r.intestazione("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(r.intestazione("Authorization").isEmpty());

    const QString log = ambiente_->percorso("Scarico.log");
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 3);
    QCOMPARE(mostrate[0].titolo, QStringLiteral("SCARICO AZIENDE"));
    QCOMPARE(mostrate[1], (Finestra{"VisLog", log, "Scarico.log", 0}));
    QCOMPARE(mostrate[2], (Finestra{"MsgBox", Successo, "Aggiornamento", vbInformation}));
    // The letter is followed by padding and the number is right-aligned after the dash. The next
    // check makes sure that the found subjects did not get a line as well.
    QVERIFY(LeggiRigheFile(log).contains("Azienda: Z      -     5"));
    QCOMPARE(LeggiRigheFile(log).filter("Azienda:").size(), 1);

    // A 101 has the new name and codes with its old 3; the newly inserted rows have NULL in the
    // last two columns. The range B 7-8 brings one row for each number.
    QCOMPARE(contenuto("SELECT * FROM PromotoriSostenitori_Oper ORDER BY GrupOpe, Operatore"),
             (Righe{{"A", 101, "CONFARTIGIANATO VALDESSA - ASSOCIAZIONE ARTIGIANI", "01", "90011220931", 3, QVariant()},
                    {"A", 102, "UNIONE AGRICOLTORI DELLA VALDESSA", "02", "90022330932", QVariant(), QVariant()},
                    {"B", 7, "CAMERA DI COMMERCIO DI CASTELMORENA", "01", "80055660935", QVariant(), QVariant()},
                    {"B", 8, "COMUNE DI PORTOLIDRA", "01", "80066770936", QVariant(), QVariant()}}));
    QCOMPARE(contenuto("SELECT GrupOpe, Operatore, Componente, Indirizzo FROM PromotoriSostenitori_Compo ORDER BY 1, "
                       "2, 3"),
             (Righe{{"A", 101, 1, "VIA DEGLI ARTIGIANI 4"},
                    {"A", 101, 2, "PIAZZA DELLA FONTANA 9"},
                    {"A", 102, 1, "STRADA DEI VIGNETI 21"},
                    {"B", 7, 1, "PIAZZA DEL MERCATO 1"},
                    {"B", 8, 1, "PIAZZA DEL MUNICIPIO 1"},
                    {"B", 8, 2, "VIA DEL PORTO 15"}}));
    // The two members and the temporary file must be gone from the program folder once everything
    // has been loaded.
    for (const char* nome : {"Operatori.txt", "Componenti.txt", "$tmpFiles.tx1"})
        QVERIFY2(!esiste(nome), nome);
    // The archived files hold one line per record, 4 subjects and 6 seats as in the tables,
    // without the EOF lines of the answer.
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/Operatori.txt")).size(), 4);
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/Componenti.txt")).size(), 6);
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));
    QVERIFY(ElencoScaricoAziende().Voci().isEmpty()); // unloaded: a new list
    QVERIFY(controllo<QLabel>(FormMain(), "LblCont")->text().isEmpty());
}

void TestScaricoAziende::rispostaRifiutata_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<QList<Finestra>>("attese");
    // A well-formed answer with one subject and one seat, so that the row with status 500 is
    // refused for its status alone.
    const QString testo = bundle({Soggetto}, {SedeSoggetto});
    // The service does not exist yet when this table is built, so its address is left as @SERVER@
    // and filled in by the test. The path of the saved error page is treated the same way with
    // @ERRSERVER@.
    const QString errorePagina = "Si è verificato un errore sul server @SERVER@ (servizio: " + NomeServizio
        + "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. Contattare il "
          "servizio assistenza Kalvor riportando questo messaggio e le informazioni visualizzate";
    const QString rifiutata = "Errore restituito dal Server";
    // The status is not an error here: the word alone causes the refusal, and lower case counts.
    QTest::newRow("errore in minuscolo") << RispostaServizio::Testo("Esito: errore interno")
                                         << QList<Finestra>{{"MsgBox", operazioneNonRiuscita("Esito: errore interno"),
                                                             rifiutata, vbCritical}};
    // The word is looked for in the whole text, so a subject whose name contains it gets an
    // otherwise well-formed bundle refused.
    QTest::newRow("ERRORE in un nome") << RispostaServizio::Testo(bundle({"#A#,#9#,#ERRORE SRL#,#01#,#CF#"}, {}))
                                       << QList<Finestra>{{"MsgBox",
                                                           operazioneNonRiuscita(
                                                               bundle({"#A#,#9#,#ERRORE SRL#,#01#,#CF#"}, {})),
                                                           rifiutata, vbCritical}};
    QTest::newRow("stato 500") << RispostaServizio::Testo(testo, 500)
                               << QList<Finestra>{{"MsgBox", operazioneNonRiuscita(testo), rifiutata, vbCritical}};
    // An HTML answer gives a box and then the page itself in the log viewer, instead of the
    // answer's text inside the box.
    QTest::newRow("pagina html") << RispostaServizio::Html("<HTML><BODY>Servizio sospeso</BODY></HTML>")
                                 << QList<Finestra>{{"MsgBox", errorePagina, "ERRORE", vbCritical},
                                                    {"VisLog", "@ERRSERVER@", "ErrServer.html", 0}};
    // The member has a complete record but no closing EOF line, so the answer counts as cut short
    // in transit and nothing of it is stored.
    QTest::newRow("senza EOF") << RispostaServizio::Testo("Operatori.txt\r\n" + Soggetto + "\r\n")
                               << QList<Finestra>{{"MsgBox",
                                                   "Si sono verificati degli errori in fase di trasmissione.\nSi "
                                                   "consiglia di riprovare in un secondo momento.",
                                                   "Errore di trasmissione", vbCritical}};
}

// Nothing is written but the error page, the date stays and the list stays loaded for
// the next update.
void TestScaricoAziende::rispostaRifiutata()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(QList<Finestra>, attese);
    // Fills in the placeholders and queues one OK for each expected message box. The HTML row
    // expects two windows but gets one answer, since the log viewer needs none.
    for (Finestra& f : attese) {
        f.testo.replace("@SERVER@", indirizzo()).replace("@ERRSERVER@", PercorsoErrServer());
        if (f.tipo == u"MsgBox")
            DialoghiScriptati::accoda(vbOK);
    }
    // Queued ahead of the download, so that the next request for AZIENDE receives this answer
    // instead of the one computed from the registered subjects.
    servizi_->accoda("AZIENDE", risposta);
    confermaElenco({"A 101"});

    scarica();

    QCOMPARE(DialoghiScriptati::mostrate(), attese);
    // Car is in the list because a refused answer must not even create the archive folder.
    for (const char* nome : {"Operatori.txt", "Componenti.txt", "$tmpFiles.tx1", "Car"})
        QVERIFY2(!esiste(nome), nome);
    QCOMPARE(contenuto("SELECT COUNT(*) FROM PromotoriSostenitori_Oper"), Righe{{0}});
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), UltimoScarico);
    QCOMPARE(ElencoScaricoAziende().Voci().size(), 1);
    // Only the HTML row ends with the log viewer. The saved page is the body as received plus one
    // line break.
    if (attese.last().tipo == u"VisLog")
        QCOMPARE(leggiFile(PercorsoErrServer()), risposta.corpo + "\r\n");
}

void TestScaricoAziende::erroreDiTrasmissione_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("inizio");
    // Only the beginning of the message is listed, since the rest of the text after the code is
    // not compared as a whole.
    QTest::newRow("connessione rifiutata") << false << "Si è verificato un errore in trasmissione, 12029 : ";
    QTest::newRow("certificato") << true << "Si è verificato un errore in trasmissione, 12045 : ";
}

// The transfer error's message, then its text as the server's answer.
void TestScaricoAziende::erroreDiTrasmissione()
{
    QFETCH(bool, https);
    QFETCH(QString, inizio);
    confermaElenco({"A 101"});
    // The section is chosen first because the write below names just the key.
    FileINI().setSezione("CONNESSIONE");
    if (https) {
        QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
        // Only the address changes: the path is the same, so the failure comes from the secure
        // connection and not from a different service.
        FileINI().Scrivi("AZIENDE", servizi_->indirizzoHttps() + Percorso);
    } else {
        // Releasing the service closes its port while the INI still holds its address, so the
        // connection is refused. indirizzo() must not be called from here on.
        servizi_.reset();
    }
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    scarica();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QVERIFY2(mostrate[0].testo.startsWith(inizio), qPrintable(mostrate[0].testo));
    QCOMPARE(mostrate[0].titolo, QStringLiteral("Errore di trasmissione"));
    // Compared with the flag and not just verified, so one line checks both cases: the certificate
    // advice is present over https and absent when the connection is refused.
    QCOMPARE(mostrate[0].testo.contains("\n\nE' necessario installare il certificato di autorizzazione per "
                                        "l'accesso al server sicuro 127.0.0.1.\nPer procedere alla reinstallazione, "
                                        "cercare nel sistema il file CA_ROOT.DER"),
             https);
    // The second box repeats the first one's text in the place of the server's answer, so the
    // expected value is built from what was actually shown.
    QCOMPARE(mostrate[1].testo, operazioneNonRiuscita(mostrate[0].testo));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), UltimoScarico);
}

// Other members of the bundle are not written, and an earlier file of the download's
// names does not survive it.
void TestScaricoAziende::soloIFileDelloScarico()
{
    // Read before the download for a byte-by-byte comparison afterwards, because the answer
    // contains a member with this same name.
    const QByteArray ini = leggiFile(ambiente_->percorso("QZ41VMK.INI"));
    // Were this old file to survive, the seats would be loaded from it and the error expected
    // below would not appear.
    scriviFile(ambiente_->percorso("Componenti.txt"), "#VECCHIO#\r\n");
    // Three members: the program's own INI, a path that climbs out of the folder, and the
    // subjects. Only the last has a name the download writes, and Componenti.txt is absent on
    // purpose.
    servizi_->accoda("AZIENDE", RispostaServizio::Testo("QZ41VMK.INI\r\n#[Installazione]#\r\nEOF\r\n../fuori.txt\r\n"
                                                        "#X#\r\nEOF\r\nOperatori.txt\r\n"
                                                        + Soggetto + "\r\nEOF\r\n"));
    confermaElenco({"A 101"});
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    scarica();

    QCOMPARE(leggiFile(ambiente_->percorso("QZ41VMK.INI")), ini);
    QVERIFY(!QFileInfo::exists(ambiente_->cartella() + "../fuori.txt"));
    // Without Componenti.txt the subjects are stored and archived all the same, and the
    // download is dated.
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].titolo, QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
    QVERIFY(mostrate[0].testo.startsWith("Errore  53 --> "));
    QCOMPARE(mostrate[1], (Finestra{"MsgBox", Problemi, "Aggiornamento", vbInformation}));
    QCOMPARE(contenuto("SELECT GrupOpe, Operatore FROM PromotoriSostenitori_Oper"), (Righe{{"A", 101}}));
    QVERIFY(!esiste("Operatori.txt"));
    QVERIFY(esiste("Car/Operatori.txt"));
    // The old file is removed although the answer had nothing to replace it with, and it is not
    // archived either.
    QVERIFY(!esiste("Componenti.txt"));
    QVERIFY(!esiste("Car/Componenti.txt"));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));
}

void TestScaricoAziende::nessunSoggetto_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<bool>("riprova");
    QTest::addColumn<bool>("logDeiMancanti");
    // The subjects' member is present with no records. In senzaSoggetti the member itself is
    // missing, even though a seat arrives.
    const auto vuoto = RispostaServizio::Testo(bundle({}, {}));
    const auto senzaSoggetti = RispostaServizio::Testo("Componenti.txt\r\n" + SedeSoggetto + "\r\nEOF\r\n");
    // The last column follows from that difference: the requested subjects are logged as missing
    // when the member is there and empty, not when it is absent.
    QTest::newRow("membro vuoto, annulla") << vuoto << false << true;
    QTest::newRow("membro vuoto, riprova") << vuoto << true << true;
    QTest::newRow("senza membro, riprova") << senzaSoggetti << true << false;
}

// The list comes back as it was, once the requested subjects missing from an empty
// member are logged; "Annulla" ends with nothing loaded, "Conferma" downloads again and
// loads once. A file of the download's name left in the folder before does not count.
void TestScaricoAziende::nessunSoggetto()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(bool, riprova);
    QFETCH(bool, logDeiMancanti);
    // A valid subject left from before. If it were taken for the download's result, A 101 would be
    // loaded and the list would not come back.
    scriviFile(ambiente_->percorso("Operatori.txt"), Soggetto.toLatin1() + "\r\n");
    // Just one answer is queued, so a second download gets the service's normal answer and finds
    // both subjects.
    servizi_->accoda("AZIENDE", risposta);
    confermaElenco({"A 101"});
    QStringList riproposte;
    bool pannelloNascosto = false;
    // Registered after confermaElenco(), whose own handler has already been used, and before the
    // download that reopens the form. Capturing by reference is sound because scarica() runs while
    // these locals are alive.
    quandoAppare<FrmScaricoAziende>([&](FrmScaricoAziende& f) {
        // Read before anything is typed, so it shows the list exactly as it was offered again.
        riproposte = f.Voci();
        pannelloNascosto = controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden();
        if (riprova) {
            compila(f, {"A 102"});
            pulsante(f, "cmdOk")->click();
        } else {
            pulsante(f, "cmdEsci")->click();
        }
    });
    // Counts the message boxes: one for no subject received, one before the log of missing
    // subjects, one for the final success. An empty member with a retry needs three answers.
    const int scatole = 1 + int(logDeiMancanti) + int(riprova);
    for (int i = 0; i < scatole; ++i)
        DialoghiScriptati::accoda(vbOK);

    scarica();

    QCOMPARE(riproposte, QStringList{"A      -   101"});
    QVERIFY(pannelloNascosto);
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    // Windows shown before the "no subject" box: the log's box and the log viewer, or none. An
    // empty member with a retry gives 2 + 1 + 1 = 4 windows for three answers.
    const qsizetype primaDelNessuno = logDeiMancanti ? 2 : 0;
    QCOMPARE(mostrate.size(), primaDelNessuno + 1 + int(riprova));
    if (logDeiMancanti)
        QCOMPARE(mostrate[1].tipo, QStringLiteral("VisLog"));
    QCOMPARE(mostrate[primaDelNessuno],
             (Finestra{"MsgBox",
                       "Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.\n\n"
                       "Controllare l'elenco degli operatori da scaricare e rieffettuare lo scarico.",
                       "Scarico soggetti Proponenti / Sostenitori", vbInformation}));
    QCOMPARE(servizi_->richieste().size(), riprova ? 2 : 1);
    if (!riprova) {
        QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), UltimoScarico);
        QCOMPARE(contenuto("SELECT COUNT(*) FROM PromotoriSostenitori_Oper"), Righe{{0}});
        return;
    }
    // The list kept A 101 and the handler added A 102, so the second request carries the two as
    // one range.
    QCOMPARE(servizi_->ultimaRichiesta().corpo, QByteArray("grda=A&da=101&a=102"));
    QCOMPARE(mostrate.last().testo, Successo);
    QCOMPARE(contenuto("SELECT Operatore FROM PromotoriSostenitori_Oper ORDER BY 1"), (Righe{{101}, {102}}));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));
}

// A bad subject record between two good ones: its box names it and the load stops
// there, the subject before it stored and the one after it not; Operatori.txt stays in
// the program folder, the seats are not loaded, the download is dated; a later download
// of the same run loads the rest.
void TestScaricoAziende::soggettoErratoInMezzo()
{
    // A good record placed after the bad one: its absence from the table shows that the load
    // stopped and did not just skip a line.
    const QString dopo = QStringLiteral("#A#,#102#,#DOPO#,#01#,#CF2#");
    // "1x" stands where the subject's number is expected. It is the second record, the position
    // that the box reports.
    servizi_->accoda("AZIENDE", RispostaServizio::Testo(bundle({Soggetto, "#A#,#1x#,#ERRATO#,#01#,#CF#", dopo},
                                                               {SedeSoggetto})));
    confermaElenco({"A 101-102"});
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    scarica();

    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "Errore  13 --> Tipo non corrispondente\ndurante l'aggiornamento della tabella "
                               "PromotoriSostenitori_Oper, record 2.\n\rImpossibile continuare con l'aggiornamento.",
                               "Aggiornamento tabelle di decodifica", vbCritical},
                              {"MsgBox", Problemi, "Aggiornamento", vbInformation}}));
    QCOMPARE(contenuto("SELECT GrupOpe, Operatore, Denominazione FROM PromotoriSostenitori_Oper"),
             (Righe{{"A", 101, "CONFARTIGIANATO VALDESSA"}}));
    QCOMPARE(contenuto("SELECT COUNT(*) FROM PromotoriSostenitori_Compo"), Righe{{0}});
    // The file is left whole, with its 3 records, including the one already stored and the bad
    // one.
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Operatori.txt")).size(), 3);
    QVERIFY(esiste("Componenti.txt"));
    QVERIFY(!esiste("Car"));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));

    // The corrected answer repeats A 101, which is already stored: it must be updated and not
    // inserted twice, giving 101 and 102 once each. One box is expected this time, so one answer
    // is queued.
    servizi_->accoda("AZIENDE", RispostaServizio::Testo(bundle({Soggetto, dopo}, {SedeSoggetto})));
    confermaElenco({"A 101-102"});
    DialoghiScriptati::accoda(vbOK);
    scarica();
    // The windows of both downloads are in the same record, hence the check on the last one only.
    QCOMPARE(DialoghiScriptati::mostrate().last(), (Finestra{"MsgBox", Successo, "Aggiornamento", vbInformation}));
    QCOMPARE(contenuto("SELECT Operatore FROM PromotoriSostenitori_Oper ORDER BY 1"), (Righe{{101}, {102}}));
}

// A bad seat record between two good ones: the subjects stay stored (a known one keeps
// its correspondence seat) and Operatori.txt archived; the seat before it is stored, the
// one after it not, and Componenti.txt stays for another try; the download is dated.
void TestScaricoAziende::sediFalliteTengonoISoggetti()
{
    // The 3 in the sixth column must survive even though the load of the seats fails after the
    // subjects have been updated.
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('A', 101, 'VECCHIO', 'XX', 'CF', 3, NULL)");
    // The third field of the bad seat is "x" where a number is expected. The seat after it is
    // valid, so its absence can only come from the load having stopped.
    servizi_->accoda("AZIENDE", RispostaServizio::Testo(bundle({Soggetto, "#A#,#102#,#NUOVO#,#01#,#CF2#"},
                                                               {SedeSoggetto, "#A#,#102#,#x#", SedeSoggetto102})));
    confermaElenco({"A 101-102"});
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    scarica();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].testo, QStringLiteral("Errore  13 --> Tipo non corrispondente\n\rdurante il caricamento dei "
                                               "dati anagrafici del COMPONENTE/I"));
    QCOMPARE(mostrate[1].testo, Problemi);
    QCOMPARE(contenuto("SELECT * FROM PromotoriSostenitori_Oper ORDER BY Operatore"),
             (Righe{{"A", 101, "CONFARTIGIANATO VALDESSA", "01", "90011220931", 3, QVariant()},
                    {"A", 102, "NUOVO", "01", "CF2", QVariant(), QVariant()}}));
    QCOMPARE(contenuto("SELECT GrupOpe, Operatore, Componente FROM PromotoriSostenitori_Compo"),
             (Righe{{"A", 101, 1}}));
    QVERIFY(!esiste("Operatori.txt"));
    // The archive has both subjects: their file is moved once they are loaded, whatever happens to
    // the seats.
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/Operatori.txt")).size(), 2);
    QVERIFY(esiste("Componenti.txt"));
    QVERIFY(!esiste("Car/Componenti.txt"));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));
}

// The wait panel's "Annulla..." ends the download without a message.
void TestScaricoAziende::annullatoDalPannello()
{
    // The delay of 3000 keeps the request pending, so the click arrives before any answer can be
    // processed.
    servizi_->accoda("AZIENDE", RispostaServizio::Testo(bundle({Soggetto}, {SedeSoggetto})).conRitardo(3000));
    confermaElenco({"A 101"});
    // The click is tied to the request's arrival at the service and not to a timer, so the cancel
    // always falls after the request was sent.
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, this,
            [] { pulsante(FormMain(), "cmdAnnullaAgg")->click(); });

    scarica();

    // No answer was queued either: the cancelled download must not open a window at all.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!esiste("Operatori.txt"));
    QCOMPARE(LeggiImpostazioneUtente("LastUpdate"), UltimoScarico);
    QCOMPARE(ElencoScaricoAziende().Voci().size(), 1);
}

// The five columns as the file has them, neither trimmed nor cut; the others kept.
void TestScaricoAziende::caricaTabellaChiaviComeScritti()
{
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('A', 101, 'VECCHIO', 'XX', 'CF', 3, 2)");
    // 127 characters with a blank at each end, so that both trimming and cutting would show in the
    // comparison.
    const QString nome = " NOME " + QString(120, 'N') + " ";
    // The first line has blanks outside the record and a sixth field, which must not reach the
    // table. The blanks inside "# CF #" belong to the value and must be kept.
    QVERIFY(ScriviRigheFile(ambiente_->percorso("Operatori.txt"),
                            {"  #A#,#101#,#" + nome + "#,#012#,# CF #,#ALTRO#  ", "#B#,#7#,#NUOVO#,#01#,#CFB#"}));

    // The first two fields form the key, group and number. A 101 is found and updated, keeping its
    // 3 and 2, while B 7 has no row and is inserted.
    QVERIFY(CaricaTabellaChiavi(ambiente_->percorso("Operatori.txt"), "PromotoriSostenitori_Oper",
                                {"GrupOpe='", "Operatore=", ""}));

    QCOMPARE(contenuto("SELECT * FROM PromotoriSostenitori_Oper ORDER BY GrupOpe"),
             (Righe{{"A", 101, nome, "012", " CF ", 3, 2}, {"B", 7, "NUOVO", "01", "CFB", QVariant(), QVariant()}}));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(controllo<QLabel>(FormMain(), "LblCont")->text().isEmpty());
}

void TestScaricoAziende::caricaTabellaChiavi_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<int>("scatole");
    const QString dopo = QStringLiteral("#A#,#102#,#DOPO#,#01#,#CF2#");
    QTest::newRow("chiave non numerica") << QStringList{Soggetto, "#A#,#x#,#N#", dopo} << false << 1;
    // With DEBUG on the command line the same bad record is tried three times, and each attempt
    // shows its box.
    QTest::newRow("con DEBUG, tre tentativi") << QStringList{Soggetto, "#A#,#x#,#N#", dopo} << true << 3;
    QTest::newRow("riga che non è un record") << QStringList{Soggetto, "testo qualsiasi", dopo} << false << 1;
}

// The box names the record; the records before it stay stored, none after it.
void TestScaricoAziende::caricaTabellaChiavi()
{
    QFETCH(QStringList, righe);
    QFETCH(bool, debug);
    QFETCH(int, scatole);
    // Set explicitly in both cases; cleanup() empties the command line again, so DEBUG does not
    // reach the next row.
    RigaComando::imposta(debug ? QStringList{"DEBUG"} : QStringList{});
    QVERIFY(ScriviRigheFile(ambiente_->percorso("Operatori.txt"), righe));
    for (int i = 0; i < scatole; ++i)
        DialoghiScriptati::accoda(vbOK);

    QVERIFY(!CaricaTabellaChiavi(ambiente_->percorso("Operatori.txt"), "PromotoriSostenitori_Oper",
                                 {"GrupOpe='", "Operatore=", ""}));

    const Finestra errore = {"MsgBox",
                             "Errore  13 --> Tipo non corrispondente\ndurante l'aggiornamento della tabella "
                             "PromotoriSostenitori_Oper, record 2.\n\rImpossibile continuare con l'aggiornamento.",
                             "Aggiornamento tabelle di decodifica", vbCritical};
    // A list of identical boxes, one per attempt. Each one names record 2, so a new attempt
    // neither moves on nor starts counting again.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(scatole, errore));
    QCOMPARE(contenuto("SELECT Operatore FROM PromotoriSostenitori_Oper"), Righe{{101}});
    // A failed load must not leave a transaction open, which would also hold up later work on the
    // same database.
    QVERIFY(!CorsiDB().inTransazione());
    QVERIFY(controllo<QLabel>(FormMain(), "LblCont")->text().isEmpty());
    // A missing file returns false with no box, as the unchanged count below shows; reporting it
    // is left to the caller.
    QVERIFY(!CaricaTabellaChiavi(ambiente_->percorso("nessuno.txt"), "PromotoriSostenitori_Oper", {"GrupOpe='"}));
    QCOMPARE(DialoghiScriptati::mostrate().size(), scatole);
}

void TestScaricoAziende::servizioAziende_data()
{
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("risposta");
    const QString c102 = "#A#,#102#,#UNIONE AGRICOLTORI DELLA VALDESSA#,#02#,#90022330932#";
    const QString s102 = "#A#,#102#,#1#,#SL#,#UNIONE AGRICOLTORI DELLA VALDESSA#,#906001#,#38840#,#STRADA DEI "
                         "VIGNETI 21#,#0468#,#0468/300400#,#0468#,#0468/300401#,##,##,#info@agricoltori-valdessa."
                         "example#,##,#106#";
    // Subjects that are not registered, A 999 and Q 1, are left out of the answer without an
    // error. It is the client that finds and logs what is missing.
    QTest::newRow("singolo e sconosciuti") << QByteArray("g=A&c=102&g=A&c=999&g=Q&c=1") << bundle({c102}, {s102});
    // The range 8 to 20 gives just B 8, as its limits need not be registered subjects; B 7 lies
    // outside. One subject can have several seats.
    QTest::newRow("range con due sedi") << QByteArray("grda=B&da=8&a=20")
                                        << bundle({"#B#,#8#,#COMUNE DI PORTOLIDRA#,#01#,#80066770936#"},
                                                  {"#B#,#8#,#1#,#SL#,#COMUNE DI PORTOLIDRA#,#905001#,#38730#,#PIAZZA "
                                                   "DEL MUNICIPIO 1#,#0465#,#0465/710000#,#0465#,#0465/710001#,##,##,"
                                                   "##,#UFFICIO LAVORO#,#105#",
                                                   "#B#,#8#,#2#,#SO#,#COMUNE DI PORTOLIDRA - CENTRO PER L'IMPIEGO#,"
                                                   "#905002#,#38732#,#VIA DEL PORTO 15#,#0465#,#0465/720000#,##,##,##,"
                                                   "##,#centroimpiego@portolidra.example#,##,#105#"});
    // Finding nothing is not an error: the answer has both members, empty, which is the case
    // nessunSoggetto handles.
    QTest::newRow("nessuno trovato") << QByteArray("g=C&c=5") << bundle({}, {});
    QTest::newRow("vuota") << QByteArray() << "ERRORE: nessun soggetto richiesto";
    QTest::newRow("g senza c") << QByteArray("g=A") << "ERRORE: richiesta non valida: atteso il campo c";
    // The fields are expected in a fixed order: after da comes a, so a c in its place is reported
    // as the missing a.
    QTest::newRow("range senza a") << QByteArray("grda=A&da=1&c=2")
                                   << "ERRORE: richiesta non valida: atteso il campo a";
    QTest::newRow("campo sconosciuto") << QByteArray("x=1") << "ERRORE: richiesta non valida: campo 'x' inatteso";
    QTest::newRow("gruppo minuscolo") << QByteArray("g=a&c=1") << "ERRORE: gruppo non valido: 'a'";
    // %2C is decoded before the check, so the message quotes the value as 1,5.
    QTest::newRow("numero non intero") << QByteArray("g=A&c=1%2C5") << "ERRORE: codice soggetto non valido: '1,5'";
}

// Sends the body directly, without the list form, so that requests the form would not compose can
// be tried too.
void TestScaricoAziende::servizioAziende()
{
    QFETCH(QByteArray, corpo);
    QFETCH(QString, risposta);
    servizi_->accodaNormale("AZIENDE");
    Inet inet;
    RichiestaServer richiesta(inet);
    // InviaCorpo() receives only the body, so the address has to be set beforehand.
    Stato::UrlServizio = indirizzo() + Percorso;
    richiesta.InviaCorpo(corpo);
    QCOMPARE(richiesta.RispostaServer(), risposta);
    // Errors too come with status 200, so a client has to recognise them by the word ERRORE in the
    // text.
    QCOMPARE(richiesta.StatoHttp(), 200);
}

// Supplies a main() with the application object that the forms need. The .moc file is included at
// the end because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestScaricoAziende)
#include "tst_scaricoaziende.moc"
