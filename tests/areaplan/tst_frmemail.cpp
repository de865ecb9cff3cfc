// The help-desk request form against the stand-in: what it shows at load, the fields
// the service receives (line breaks, "&" and "=" intact), the order of the checks, an
// accepted answer, the answers refused (the word "errore", an HTML page, status 500), a
// transfer error and an untrusted certificate, the window closed while a request runs,
// and the rectangles behind its buttons.
#include "Ambiente.h"
#include "Controlli.h"
#include "FinestraAttiva.h"
#include "FinestreMostrate.h"
#include "InfoSistema.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaAssistenza.h"
#include "RichiestaServer.h"
#include "RiepilogoAssistenza.h"
#include "ServiziRegione.h"
#include "ServizioAssistenza.h"
#include "Stato.h"
#include "frmEmail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using DialoghiScriptati::Finestra;
// Allows lists of expected windows to be a column of the refused-answers table.
Q_DECLARE_METATYPE(DialoghiScriptati::Finestra)

namespace {

const QString Email = QStringLiteral("mario.rossi@example.it");
// Begins with a slash because it is appended to the server's address; the messages quote the same
// path without it.
const QString Servizio = QStringLiteral("/qnv/servizi/ASSISTENZA");

Finestra scatola(const QString& testo, const QString& titolo, int stile)
{
    return {QStringLiteral("MsgBox"), testo, titolo, stile};
}

// The box for an answer that was not accepted, with the answer quoted between two pairs of line
// breaks. An empty answer leaves only the text around it, which is what a failed transfer
// produces.
Finestra rifiutata(const QString& risposta)
{
    return scatola("Operazione non riuscita (servizio: qnv/servizi/ASSISTENZA). Il server ha restituito il seguente "
                   "messaggio di errore: \r\n\r\n"
                       + risposta
                       + "\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                         "di assistenza Kalvor riportando questo messaggio.",
                   "Errore restituito dal Server", vbCritical);
}

// Counterpart of casella() for the boxes that hold several lines, which are of another widget
// class.
QPlainTextEdit* multiriga(const QObject& f, const QString& nome)
{
    return controllo<QPlainTextEdit>(f, nome);
}

} // namespace

class TestFrmEmail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void caricamento();
    void riepilogo();
    void campiRicevuti();
    void controlli_data();
    void controlli();
    void risposteRifiutate_data();
    void risposteRifiutate();
    void erroreDiTrasferimento();
    void certificatoNonAttendibile();
    void chiusuraDuranteLaRichiesta();
    void riquadri();

private:
    void apri();
    // The three boxes filled in as given, the address valid.
    void compila(const QString& telefono = "0422 1", const QString& riferimento = "ROSSI",
                 const QString& problema = "NON STAMPA");
    QStringList invia(const QList<Finestra>& attese);
    QList<Finestra> inviaVerso(const QString& indirizzo);

    // Declared first and so destroyed last: the server outlives the environment that names its
    // address and the window that sends to it.
    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmEmail> f_;
};

void TestFrmEmail::init()
{
    // The server starts before the environment is built, because its address goes into the
    // configuration text. If it cannot start, the test fails here with the server's own error.
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraAssistenza(*servizi_);
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nASSISTENZA="
                                    + servizi_->indirizzoHttp() + Servizio);
    // These three values come back in the tests: as the fields g, c and d of the request, and as
    // the "Operatore" line of the summary.
    Stato::GrupOpeDomanda = "D";
    Stato::OperatoreDomanda = "123";
    Stato::DenominazioneOPDomanda = "ENTE DI PROVA";
    Stato::IndirizzoServer = servizi_->indirizzoHttp();
    // The form stores an accepted address in the user's settings. Without this, one test's address
    // would replace the default text that caricamento() expects and the empty value in
    // controlli().
    Ambiente::azzeraImpostazioniUtente();
}

void TestFrmEmail::cleanup()
{
    // Window, then environment, then server: each goes before what it depends on.
    f_.reset();
    a_.reset();
    servizi_.reset();
}

void TestFrmEmail::apri()
{
    // Called by each test after its own preparation, so that what the form reads at load is
    // already in place.
    f_ = mostra<frmEmail>();
}

void TestFrmEmail::compila(const QString& telefono, const QString& riferimento, const QString& problema)
{
    // The subject and the summary are left alone: both are read-only and filled in by the form
    // itself.
    casella(*f_, "txtMittente")->setText(Email);
    casella(*f_, "txtNumTel")->setText(telefono);
    casella(*f_, "TxtRif")->setText(riferimento);
    multiriga(*f_, "TxtProb")->setPlainText(problema);
}

// Presses the send button and returns a description of the boxes shown meanwhile. Callers compare
// it with descrivi() of the same list, so a missing, extra or different box fails the test; an
// empty list demands silence.
QStringList TestFrmEmail::invia(const QList<Finestra>& attese)
{
    return scatoleDi(attese, [&] { pulsante(*f_, "InviaMail")->click(); });
}

void TestFrmEmail::caricamento()
{
    apri();
    QCOMPARE(f_->windowTitle(), QStringLiteral("Contatta l'assistenza"));
    QCOMPARE(casella(*f_, "txtMittente")->text(), QStringLiteral("Indirizzo e-mail..."));
    QCOMPARE(casella(*f_, "txtOggetto")->text(), OggettoAssistenza());
    QVERIFY(casella(*f_, "txtOggetto")->isReadOnly());
    QPlainTextEdit* riepilogo = multiriga(*f_, "TxtMessaggioFX");
    QVERIFY(riepilogo->isReadOnly());
    // Line breaks may come back as LF, CR LF or the paragraph separator, so all three are
    // accepted. The 14 lines are the title, the operator, the system heading with its two lines,
    // the browser, the memory heading with its four lines, and three blank lines.
    QCOMPARE(riepilogo->toPlainText().split(QRegularExpression("\r?\n|\u2029")).size(), 14);
    QVERIFY(riepilogo->toPlainText().startsWith("RICHIESTA ASSISTENZA"));
}

void TestFrmEmail::riepilogo()
{
    // The system, browser and memory texts are passed in, so the whole layout can be compared
    // exactly on any machine; only the operator comes from the shared state.
    QCOMPARE(RiepilogoAssistenza("     LINUX X   \r\n     Versione: 6.1.0", "     BROWSER",
                                 "     Total RAM = 1MB\r\n     Available RAM = 1MB\r\n     Total Virtual Memory = "
                                 "1MB\r\n     Available Virtual Memory = 1MB"),
             QStringLiteral("RICHIESTA ASSISTENZA\r\n\r\nOperatore: D - 123    ENTE DI PROVA\r\n\r\nSistema "
                            "Operativo: \r\n     LINUX X   \r\n     Versione: 6.1.0\r\n     BROWSER\r\n\r\nStato della "
                            "Memoria:\r\n     Total RAM = 1MB\r\n     Available RAM = 1MB\r\n     Total Virtual "
                            "Memory = 1MB\r\n     Available Virtual Memory = 1MB"));
}

// Every field as typed, the problem's line breaks as CR LF; the answer shown as it came;
// the window stays open with its buttons usable again.
void TestFrmEmail::campiRicevuti()
{
    apri();
    // Two spaces count as a telephone number: the check refuses only an empty box, and the spaces
    // are sent untrimmed.
    compila("  ", "MARIO & C. = SOCI", "riga uno\nriga due");
    // The service quotes the contact and the number it received. The three spaces before the full
    // stop are the one in the sentence and the two typed as the number.
    const QString risposta = "Richiesta di assistenza ricevuta: il servizio assistenza contatterà MARIO & C. = SOCI "
                             "al numero   .";
    const QList<Finestra> attese = {scatola(risposta, "Contatta l'assistenza", vbInformation)};
    QCOMPARE(invia(attese), descrivi(attese));
    const RichiestaRicevuta r = servizi_->ultimaRichiesta();
    QCOMPARE(r.intestazione("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The comparison covers the order of the fields as well as their names and values. The memory
    // figures change from moment to moment, so "mem" is compared with itself here and only its
    // number of lines is checked below.
    const QList<QPair<QString, QString>> attesi = {
        {"fr", Email}, {"su", OggettoAssistenza()}, {"g", "D"}, {"c", "123"}, {"d", "ENTE DI PROVA"}, {"cp", ""},
        {"so", SistemaOperativo()}, {"ie", VersioneBrowser()}, {"mem", r.campo("mem")}, {"tel", "  "},
        {"rif", "MARIO & C. = SOCI"}, {"prb", "riga uno\r\nriga due"}, {"ap", "QZ41VMK"}};
    QCOMPARE(r.campi, attesi);
    QCOMPARE(r.campo("mem").split("\r\n").size(), 4);
    // The address has been stored for the next time the form is opened.
    QCOMPARE(LeggiEmailUtente(), Email);
    QVERIFY(f_->isVisible());
    QVERIFY(pulsante(*f_, "InviaMail")->isEnabled() && pulsante(*f_, "cmdEsci")->isEnabled());
    // The wait cursor must be gone once the answer has been shown, or it would stay over the whole
    // application.
    QVERIFY(!QApplication::overrideCursor());
}

void TestFrmEmail::controlli_data()
{
    QTest::addColumn<QString>("mittente");
    QTest::addColumn<QStringList>("caselle"); // telephone, contact, problem
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("titolo");
    // Box expected to have the focus after the message; empty means that the focus is not checked.
    QTest::addColumn<QString>("fuoco");
    QTest::addColumn<QString>("salvato");
    // The text shown at load contains a space, so sending without changing it is refused by the
    // address check. The other boxes are empty too, yet only this message appears and nothing is
    // stored.
    QTest::newRow("indirizzo predefinito") << "Indirizzo e-mail..." << QStringList{"", "", ""}
                                           << "L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o "
                                              "internamente."
                                           << "Controllo Email" << "" << "";
    QTest::newRow("telefono vuoto") << Email << QStringList{"", "R", "P"} << "Indicare un numero di telefono."
                                    << "Contatta l'Assistenza" << "txtNumTel" << Email;
    // The problem is empty as well, but only the contact is reported: the checks stop at the first
    // one that fails.
    QTest::newRow("riferimento vuoto") << Email << QStringList{"1", "", ""} << "Indicare una persona di riferimento."
                                       << "Contatta l'Assistenza" << "TxtRif" << Email;
    QTest::newRow("problema vuoto") << Email << QStringList{"1", "R", ""} << "Indicare il problema riscontrato."
                                    << "Contatta l'Assistenza" << "TxtProb" << Email;
}

// The address first, stored once it passes; then the boxes in order; nothing is sent.
void TestFrmEmail::controlli()
{
    QFETCH(QString, mittente);
    QFETCH(QStringList, caselle);
    QFETCH(QString, messaggio);
    QFETCH(QString, titolo);
    QFETCH(QString, fuoco);
    QFETCH(QString, salvato);
    apri();
    compila(caselle[0], caselle[1], caselle[2]);
    // Replaces the valid address that compila() always enters.
    casella(*f_, "txtMittente")->setText(mittente);
    const QList<Finestra> attese = {scatola(messaggio, titolo, vbCritical)};
    QCOMPARE(invia(attese), descrivi(attese));
    if (!fuoco.isEmpty())
        QCOMPARE(QApplication::focusWidget(), controllo<QWidget>(*f_, fuoco));
    // In the rows with a valid address it is already stored although the request was then refused,
    // because storing comes before the checks on the other boxes.
    QCOMPARE(LeggiEmailUtente(), salvato);
    QVERIFY(servizi_->richieste().isEmpty());
}

void TestFrmEmail::risposteRifiutate_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<QList<Finestra>>("attese");
    // The status is not given as an error here, so the word in the text is what makes the form
    // refuse the answer.
    QTest::newRow("la parola errore") << RispostaServizio::Testo("Si è verificato un errore")
                                      << QList<Finestra>{rifiutata("Si è verificato un errore")};
    // The opposite case: the text has nothing wrong in it and the status alone causes the refusal.
    QTest::newRow("stato 500") << RispostaServizio::Testo("Ricevuta", 500) << QList<Finestra>{rifiutata("Ricevuta")};
    // An HTML page is not quoted in the message; a second window shows it from a file. The markers
    // take the place of the server's address and the file's path, since the table is built before
    // init() starts the server.
    QTest::newRow("pagina HTML")
        << RispostaServizio::Html("<html><body>Fuori servizio</body></html>")
        << QList<Finestra>{scatola("Si è verificato un errore sul server @SERVER@ (servizio: "
                                   "qnv/servizi/ASSISTENZA), cliccando su OK il sistema cercherà di "
                                         "visualizzare ulteriori informazioni sull'errore. Contattare il servizio "
                                         "assistenza Kalvor riportando questo messaggio e le informazioni visualizzate",
                                   "ERRORE", vbCritical),
                           {"VisLog", "@ERRSERVER@", "ErrServer.html", 0}};
}

void TestFrmEmail::risposteRifiutate()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(QList<Finestra>, attese);
    // Takes the place of the usual answer for the request about to be sent.
    servizi_->accoda("ASSISTENZA", risposta);
    apri();
    compila();
    // Completes the expected texts now that the server is running. The order of the two
    // replacements does not matter, as "@SERVER@" does not occur inside "@ERRSERVER@"; rows
    // without markers are unchanged.
    for (Finestra& f : attese) {
        f.testo.replace("@ERRSERVER@", PercorsoErrServer());
        f.testo.replace("@SERVER@", Stato::IndirizzoServer);
    }
    QCOMPARE(invia(attese), descrivi(attese));
    QVERIFY(f_->isVisible());
}

// A request to that address with the boxes filled in, each box answered OK: what was shown.
QList<Finestra> TestFrmEmail::inviaVerso(const QString& indirizzo)
{
    // The old environment is destroyed before the new one is built. A single assignment would
    // construct the second while the first was still alive.
    a_.reset();
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nASSISTENZA=" + indirizzo);
    apri();
    compila();
    // Starts from an empty record, so that the list returned holds only the boxes of this request.
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "InviaMail")->click();
    // Returns the windows themselves and not their descriptions, because the callers check just
    // the beginning or the end of some texts.
    return DialoghiScriptati::mostrate();
}

// Two boxes: the transfer's, then the server's message with nothing to quote.
void TestFrmEmail::erroreDiTrasferimento()
{
    // The address points at port 1 of the local machine instead of the test server, so the
    // connection itself is what fails.
    const QList<Finestra> mostrate = inviaVerso("http://127.0.0.1:1" + Servizio);
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].titolo, QStringLiteral("Errore di trasmissione"));
    QCOMPARE(mostrate[0].stile, vbCritical);
    // Only the code and the words before it are fixed; the description that follows is left open.
    QVERIFY(mostrate[0].testo.startsWith("Si è verificato un errore in trasmissione, 12029 : "));
    QCOMPARE(mostrate[1], rifiutata(""));
}

// No CA_ROOT.DER trusted: the transfer's message tells where to look for it.
void TestFrmEmail::certificatoNonAttendibile()
{
    // Started beside the plain HTTP server from init(); only the service address given to the form
    // changes.
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    const QList<Finestra> mostrate = inviaVerso(servizi_->indirizzoHttps() + Servizio);
    QCOMPARE(mostrate.size(), 2);
    QVERIFY(mostrate[0].testo.startsWith("Si è verificato un errore in trasmissione, 12045 : "));
    // The message names the host alone, without the port that is part of the address.
    QVERIFY(mostrate[0].testo.endsWith("\n\nE' necessario installare il certificato di autorizzazione per l'accesso "
                                       "al server sicuro 127.0.0.1.\nPer procedere alla reinstallazione, cercare nel "
                                       "sistema il file CA_ROOT.DER ed eseguire un doppio click su di esso.\nSe il file "
                                       "è assente dal sistema, contattare il servizio assistenza"));
    QCOMPARE(mostrate[1], rifiutata(""));
    // The transfer stops before the request is delivered, so no data from the form reaches the
    // service.
    QVERIFY(servizi_->richieste().isEmpty());
}

// While the answer is awaited "Invia Messaggio" is disabled and "Esci" is not; closing
// the window gives the request up at once, with no message, however late the answer.
void TestFrmEmail::chiusuraDuranteLaRichiesta()
{
    // The delay is longer than the 2000 ms allowed below, so a form that waited for the answer
    // could not pass.
    servizi_->accoda("ASSISTENZA", RispostaServizio::Testo("Ricevuta").conRitardo(3000));
    apri();
    compila();
    // Each flag starts at the value that fails its check, so the test cannot pass if the timer's
    // function never runs.
    bool inviaAbilitato = true;
    bool esciAbilitato = false;
    bool visibileDopoChiusura = true;
    // The click below does not return until the request ends, so the form has to be examined from
    // a timer, which fires in the events processed during the wait.
    QTimer::singleShot(100, this, [&] {
        inviaAbilitato = pulsante(*f_, "InviaMail")->isEnabled();
        esciAbilitato = pulsante(*f_, "cmdEsci")->isEnabled();
        f_->close();
        visibileDopoChiusura = f_->isVisible();
    });
    QElapsedTimer tempo;
    tempo.start();
    // Closing the window must produce neither a refusal nor a transfer error, hence no expected
    // box and no queued answer.
    QCOMPARE(invia({}), QStringList());
    QVERIFY2(tempo.elapsed() < 2000, qPrintable(QString::number(tempo.elapsed())));
    QVERIFY(!inviaAbilitato);
    QVERIFY(esciAbilitato);
    QVERIFY(!visibileDopoChiusura);
    // Giving the request up must restore the cursor just as a completed request does.
    QVERIFY(!QApplication::overrideCursor());
}

// The rectangle of the button under the mouse is drawn, the other's not; a button
// pressed takes the rectangle's colour until it is released.
void TestFrmEmail::riquadri()
{
    apri();
    QFrame* invia = controllo<QFrame>(*f_, "ShpInvia");
    QFrame* esci = controllo<QFrame>(*f_, "ShpEsci");
    QPushButton* pulsanteInvia = pulsante(*f_, "InviaMail");
    QCOMPARE(invia->frameShape() == QFrame::NoFrame && esci->frameShape() == QFrame::NoFrame, true);
    // The events are built by hand and sent straight to the widgets, so the outcome does not
    // depend on where the real pointer is.
    QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(pulsanteInvia, &entra);
    QCOMPARE(invia->frameShape(), QFrame::Box);
    QCOMPARE(esci->frameShape(), QFrame::NoFrame);
    // No leave event is sent to the first button: entering the second must be enough to remove the
    // first one's rectangle.
    QApplication::sendEvent(pulsante(*f_, "cmdEsci"), &entra);
    QCOMPARE(invia->frameShape(), QFrame::NoFrame);
    QCOMPARE(esci->frameShape(), QFrame::Box);
    QTest::mouseMove(f_.get(), QPoint(1, 1));
    // Sent to the form itself, as when the pointer is over its background: this clears whichever
    // rectangle is still drawn.
    QMouseEvent movimento(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, {}, {});
    QApplication::sendEvent(f_.get(), &movimento);
    QCOMPARE(esci->frameShape(), QFrame::NoFrame);

    const QColor grigio(0xE0, 0xE0, 0xE0);
    QCOMPARE(pulsanteInvia->palette().color(QPalette::Button), grigio);
    QMouseEvent premi(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(pulsanteInvia, &premi);
    // Asserts only that the colour has changed, not which one it has become.
    QVERIFY(pulsanteInvia->palette().color(QPalette::Button) != grigio);
    // Released outside the button, at (-5, -5): the grey must return all the same, and Qt does not
    // count this as a click, so no request starts.
    QMouseEvent rilascia(QEvent::MouseButtonRelease, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton, {}, {});
    QApplication::sendEvent(pulsanteInvia, &rilascia);
    QCOMPARE(pulsanteInvia->palette().color(QPalette::Button), grigio);
}

QTEST_MAIN(TestFrmEmail)
#include "tst_frmemail.moc"
