// The upload window against the stand-in: the address box, a confirmed upload (what the
// service received, the mark, the file), the body made from the bytes written, the answers that confirm nothing, an untrusted
// certificate, a mark that cannot be stored; the account shows nowhere.
#include "Ambiente.h"
#include "ChiaveCredenziale.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FileTesto.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "InvioDomanda.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaServer.h"
#include "ServiziRegione.h"
#include "ServizioUpload.h"
#include "ServizioVersione.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "clsFileINI.h"
#include "frmInet.h"
#include "mdCreaFileTrasm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using DialoghiScriptati::Finestra;
Q_DECLARE_METATYPE(DialoghiScriptati::Finestra)

// What the user does after typing an address, ending with the focus in the box again.
using Ritorno = std::function<void(QDialog& finestra, QLineEdit& txFrom)>;
Q_DECLARE_METATYPE(Ritorno)

namespace {

const QString Utente = QStringLiteral("caricatore");
const QString Password = QStringLiteral("parola-riservata");
const QString PercorsoUpload = QStringLiteral("/cgi-bin/qn/upload/allegati_qn_upload");
const QString Email = QStringLiteral("mario.rossi@example.it");
const QString Conferma = QStringLiteral("Trasmissione completata con successo");

Finestra scatola(const QString& testo, const QString& titolo, int stile)
{
    return {QStringLiteral("MsgBox"), testo, titolo, stile};
}

qint64 domandaTrasmessa()
{
    return CorsiDB()
        .Scalare("SELECT DomandaTrasmessa FROM Domande WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere})
        .toLongLong();
}

void riattiva(QWidget& finestra)
{
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
}

} // namespace

class TestFrmInet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void indirizzoMostrato_data();
    void indirizzoMostrato();
    void indirizzoRifiutatoRestaDaCorreggere();
    void indirizzoScrittoAlRitornoDelFuoco_data();
    void indirizzoScrittoAlRitornoDelFuoco();
    void invioConfermato();
    void corpoDelFileScritto();
    void invioNonConfermato_data();
    void invioNonConfermato();
    void certificatoNonAttendibileEliminaIlFile();
    void segnoNonRegistratoTieneIlFile();

private:
    QString fileTrasmissione() const { return a_->percorso(NomeFileDaTrasmettere); }
    // Shows the window with its box focused, as the send dialog opens it.
    void apri();
    // Clicks Invia, answering OK to the boxes of `attese`; returns what was shown.
    QStringList invia(const QList<Finestra>& attese);
    // Clicks Invia, answering OK to one box, which must be the only one shown.
    Finestra inviaConUnaScatola();
    // Neither a box nor ErrServer.html holds the account.
    void contoNascosto() const;

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmInet> finestra_;
};

void TestFrmInet::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    RegistraVersione(*servizi_);
    RegistraUpload(*servizi_, Utente, Password);
    const QString conto = DecodificaStringa(Utente + ":" + Password + "@", ChiaveCredenzialeServer);
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nVERSIONE=" + servizi_->indirizzoHttp()
                                    + "/qnv/servizi/VERSIONE\nUPLOAD=" + servizi_->indirizzoHttps() + PercorsoUpload
                                    + "\nPWDUPLOAD=" + conto);
    scriviFile(a_->percorso("CA_ROOT.DER"), servizi_->certificato().toDer());
    a_->apriDB();
    InserisciDomandaDaTrasmettere();
    Stato::CredenzialiServer = QStringLiteral("utente:segreto@");
    Stato::IndirizzoServer = servizi_->indirizzoHttp();
    Ambiente::azzeraImpostazioniUtente();
}

void TestFrmInet::cleanup()
{
    finestra_.reset();
    a_.reset();
    servizi_.reset();
}

void TestFrmInet::apri()
{
    finestra_ = std::make_unique<frmInet>();
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    QCOMPARE(QApplication::focusWidget(), casella(*finestra_, "txFrom"));
}

QStringList TestFrmInet::invia(const QList<Finestra>& attese)
{
    return scatoleDi(attese, [&] { pulsante(*finestra_, "Cmd_Send")->click(); });
}

Finestra TestFrmInet::inviaConUnaScatola()
{
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*finestra_, "Cmd_Send")->click();
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    if (mostrate.size() != 1)
        QTest::qFail(qPrintable(descrivi(mostrate).join('\n')), __FILE__, __LINE__);
    return mostrate.value(0);
}

void TestFrmInet::contoNascosto() const
{
    for (const Finestra& f : DialoghiScriptati::mostrate())
        QVERIFY2(!f.testo.contains(Password) && !f.testo.contains(Utente), qPrintable(f.testo));
    QVERIFY(!leggiFile(PercorsoErrServer()).contains(Password.toLatin1()));
    for (const RichiestaRicevuta& r : servizi_->richieste())
        QVERIFY(!r.corpo.contains(Password.toLatin1()) && !r.percorso.contains(Password));
}

void TestFrmInet::indirizzoMostrato_data()
{
    QTest::addColumn<QString>("salvato"); // empty: no address stored
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("salvato") << Email << Email;
    QTest::newRow("nessuno: il testo da sostituire") << "" << "Indirizzo E-Mail...";
}

// The default text is no address: nothing is sent.
void TestFrmInet::indirizzoMostrato()
{
    QFETCH(QString, salvato);
    QFETCH(QString, mostrato);
    if (!salvato.isEmpty())
        SalvaEmailUtente(salvato);
    apri();
    QLineEdit* txFrom = casella(*finestra_, "txFrom");
    QCOMPARE(txFrom->text(), mostrato);
    QCOMPARE(txFrom->selectedText(), mostrato);
    if (salvato.isEmpty()) {
        const QList<Finestra> spazi = {scatola("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o "
                                               "internamente.",
                                               "Indirizzo e-mail", vbInformation)};
        QCOMPARE(invia(spazi), descrivi(spazi));
        QVERIFY(servizi_->richieste().isEmpty());
        QCOMPARE(LeggiEmailUtente(), QString());
    }
}

// Whenever the user enters the box it shows the stored address again; when the check
// hands the keys back, the box keeps what was typed, the refused blank selected.
void TestFrmInet::indirizzoRifiutatoRestaDaCorreggere()
{
    SalvaEmailUtente(Email);
    apri();
    QLineEdit* txFrom = casella(*finestra_, "txFrom");
    txFrom->setText("altro@example.it");
    pulsante(*finestra_, "Cmd_Esci")->setFocus(Qt::TabFocusReason);
    txFrom->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(txFrom->text(), Email);

    txFrom->setText("mario rossi@example.it");
    const QList<Finestra> spazi = {scatola("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o "
                                           "internamente.",
                                           "Indirizzo e-mail", vbInformation)};
    QCOMPARE(invia(spazi), descrivi(spazi));
    QCOMPARE(txFrom->text(), QStringLiteral("mario rossi@example.it"));
    QCOMPARE(txFrom->selectedText(), QStringLiteral(" "));
    QCOMPARE(QApplication::focusWidget(), txFrom);
    QVERIFY(servizi_->richieste().isEmpty());
    QCOMPARE(LeggiEmailUtente(), Email);
}

void TestFrmInet::indirizzoScrittoAlRitornoDelFuoco_data()
{
    QTest::addColumn<Ritorno>("ritorno");
    QTest::addColumn<bool>("ricaricato");
    QTest::newRow("Tab to Invia, Shift+Tab back") << Ritorno([](QDialog&, QLineEdit& txFrom) {
        QTest::keyClick(&txFrom, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }) << true;
    QTest::newRow("Tab to Invia, a click back") << Ritorno([](QDialog&, QLineEdit& txFrom) {
        QTest::keyClick(&txFrom, Qt::Key_Tab);
        QTest::mouseClick(&txFrom, Qt::LeftButton);
    }) << true;
    // The window manager gives the activation back to the window under a closed box.
    QTest::newRow("the refused character's box, closed") << Ritorno([](QDialog& finestra, QLineEdit& txFrom) {
        DialoghiScriptati::disattiva();
        quandoAppare<QMessageBox>([](QMessageBox& box) { box.buttons().constFirst()->click(); });
        QTest::keyClick(&txFrom, '#');
        DialoghiScriptati::attiva();
        riattiva(finestra);
    }) << false;
    QTest::newRow("another window, and back") << Ritorno([](QDialog& finestra, QLineEdit&) {
        QWidget altra;
        altra.show();
        QVERIFY(QTest::qWaitForWindowActive(&altra));
        riattiva(finestra);
    }) << false;
}

// The box shows the stored address again when the user moves into it from another of the
// window's controls, not when the window gets the focus back: what was typed stays for
// the user to correct or send.
void TestFrmInet::indirizzoScrittoAlRitornoDelFuoco()
{
    QFETCH(Ritorno, ritorno);
    QFETCH(bool, ricaricato);
    const QString scritto = QStringLiteral("altro@example.it");
    SalvaEmailUtente(Email);
    apri();
    QLineEdit* txFrom = casella(*finestra_, "txFrom");
    QTest::keyClicks(txFrom, scritto);
    QCOMPARE(txFrom->text(), scritto);

    ritorno(*finestra_, *txFrom);

    QTRY_COMPARE(QApplication::focusWidget(), txFrom);
    QCOMPARE(txFrom->text(), ricaricato ? Email : scritto);
}

// The service gets the file's name and lines, each ended by a line feed, with the
// account as Basic authorization; the version check went without the server credential.
void TestFrmInet::invioConfermato()
{
    apri();
    casella(*finestra_, "txFrom")->setText(Email);
    QByteArray fileAlMomento;
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, this, [&](const RichiestaRicevuta& r) {
        if (r.percorso == PercorsoUpload)
            fileAlMomento = leggiFile(fileTrasmissione());
    });
    const QList<Finestra> attese = {scatola(Conferma, "TRASMISSIONE TERMINATA", vbInformation)};
    QCOMPARE(invia(attese), descrivi(attese));

    QCOMPARE(servizi_->richieste().size(), 2);
    const RichiestaRicevuta versione = servizi_->richieste().at(0);
    QCOMPARE(versione.servizio, QStringLiteral("VERSIONE"));
    QCOMPARE(versione.intestazione("Authorization"), QByteArray());
    const RichiestaRicevuta upload = servizi_->richieste().at(1);
    QCOMPARE(upload.percorso, PercorsoUpload);
    QCOMPARE(upload.intestazione("Authorization"), "Basic " + (Utente + ":" + Password).toLatin1().toBase64());
    QVERIFY(fileAlMomento.endsWith("#Z#,#EOF#\r\n"));
    QCOMPARE(upload.corpo, NomeFileDaTrasmettere.toLatin1() + "\n" + QByteArray(fileAlMomento).replace("\r\n", "\n"));

    QVERIFY(!QFileInfo::exists(fileTrasmissione()));
    QCOMPARE(domandaTrasmessa(), 1);
    QVERIFY(!finestra_->isVisible());
    QCOMPARE(finestra_->result(), int(QDialog::Accepted));
    QCOMPARE(LeggiEmailUtente(), Email);
    QCOMPARE(Stato::EmailMittente, Email);
    QVERIFY(!QApplication::overrideCursor());
    contoNascosto();
}

// The body is made from the bytes the program wrote: a link to a private file that
// another account puts at the file's name once it is written is not what is sent.
void TestFrmInet::corpoDelFileScritto()
{
    Stato::EmailMittente = Email;
    QVERIFY(CreaFile(NumeroDomandaDaTrasmettere));
    const QByteArray scritto = leggiFile(fileTrasmissione());
    QTemporaryDir esterna;
    const QString privato = esterna.filePath("privato");
    scriviFile(privato, "dati riservati dell'utente\r\n");
    QVERIFY(QFile::remove(fileTrasmissione()) && QFile::link(privato, fileTrasmissione()));
    QVERIFY(scritto.endsWith("#Z#,#EOF#\r\n"));
    QCOMPARE(Win1252::codifica(CorpoInvio()),
             NomeFileDaTrasmettere.toLatin1() + "\n" + QByteArray(scritto).replace("\r\n", "\n"));
}

void TestFrmInet::invioNonConfermato_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<QString>("indirizzo"); // of the upload, in place of the stand-in's; "" keeps it
    QTest::addColumn<QList<Finestra>>("tabella");

    // The window quotes the destination as scheme and host; @SERVER@ is the
    // registration server's address, @ERRSERVER@ ErrServer.html.
    const QString destinazione = QStringLiteral("https://127.0.0.1");
    const auto rifiutata = [&](const QString& testo) {
        return QList<Finestra>{scatola("Operazione non riuscita (server di destinazione: " + destinazione
                                           + "). Il server ha restituito il seguente messaggio di errore: \r\n\r\n"
                                           + testo + "\r\n\r\nControllare i dati immessi e ritentare l'operazione, "
                                           "oppure contattare il servizio di assistenza Kalvor riportando questo "
                                           "messaggio.",
                                       "Errore restituito dal Server", vbCritical)};
    };
    QTest::newRow("senza il testo di conferma") << RispostaServizio::Testo("Ricevuto") << "" << rifiutata("Ricevuto");
    QTest::newRow("conferma in minuscolo") << RispostaServizio::Testo(Conferma.toLower()) << ""
                                           << rifiutata(Conferma.toLower());
    QTest::newRow("rifiuto del servizio") << RispostaServizio::Testo("ERRORE: file incompleto") << ""
                                          << rifiutata("ERRORE: file incompleto");
    QTest::newRow("conferma con stato 500") << RispostaServizio::Testo(Conferma, 500) << "" << rifiutata(Conferma);
    QTest::newRow("pagina HTML")
        << RispostaServizio::Html("<html><body>Errore interno</body></html>", 500) << ""
        << QList<Finestra>{scatola("Si è verificato un errore sul server @SERVER@, cliccando su OK il sistema cercherà "
                                   "di visualizzare ulteriori informazioni sull'errore. Contattare il servizio "
                                   "assistenza Kalvor riportando questo messaggio e le informazioni visualizzate",
                                   "ERRORE", vbCritical),
                           {"VisLog", "@ERRSERVER@", "ErrServer.html", 0}};
    QTest::newRow("connessione rifiutata")
        << RispostaServizio{} << "https://127.0.0.1:1" + PercorsoUpload
        << QList<Finestra>{scatola("Si è verificato un errore in trasmissione, 12029 : Impossibile collegarsi al "
                                   "server: la connessione è stata rifiutata o la rete non è disponibile (servizio: "
                                   + destinazione + ")",
                                   "Errore di trasmissione", vbCritical),
                           scatola("Errore di connessione al server (server di destinazione: " + destinazione
                                       + "). Riprovare in un secondo momento, oppure contattare il servizio di "
                                       "assistenza Kalvor riportando questo messaggio.",
                                   "Errore di connessione", vbCritical)};
}

// The window stays for another attempt with the file; nothing is marked.
void TestFrmInet::invioNonConfermato()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(QString, indirizzo);
    QFETCH(QList<Finestra>, tabella);
    if (indirizzo.isEmpty())
        servizi_->accoda("allegati_qn_upload", risposta);
    else {
        FileINI().setSezione("CONNESSIONE");
        FileINI().Scrivi("UPLOAD", indirizzo);
    }
    QList<Finestra> attese = tabella;
    for (Finestra& f : attese)
        f.testo.replace("@SERVER@", Stato::IndirizzoServer).replace("@ERRSERVER@", PercorsoErrServer());
    SalvaEmailUtente(Email);
    apri();
    // While a request runs "Invia" is disabled; "Esci", which gives the wait up, is not.
    QList<bool> inviaDurante;
    QList<bool> esciDurante;
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, this, [&] {
        inviaDurante << pulsante(*finestra_, "Cmd_Send")->isEnabled();
        esciDurante << pulsante(*finestra_, "Cmd_Esci")->isEnabled();
    });
    QCOMPARE(invia(attese), descrivi(attese));
    QVERIFY(!inviaDurante.isEmpty() && !inviaDurante.contains(true));
    QVERIFY(!esciDurante.contains(false));

    QVERIFY(QFileInfo::exists(fileTrasmissione()));
    QCOMPARE(domandaTrasmessa(), 0);
    QVERIFY(finestra_->isVisible());
    QVERIFY(pulsante(*finestra_, "Cmd_Send")->isEnabled());
    QVERIFY(pulsante(*finestra_, "Cmd_Esci")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    contoNascosto();
}

// The certificate's message is the only one; the file goes and the window closes.
void TestFrmInet::certificatoNonAttendibileEliminaIlFile()
{
    QFile::remove(a_->percorso("CA_ROOT.DER"));
    SalvaEmailUtente(Email);
    apri();
    const Finestra mostrata = inviaConUnaScatola();
    QCOMPARE(mostrata.titolo, QStringLiteral("Errore di trasmissione"));
    QVERIFY(mostrata.testo.startsWith("Si è verificato un errore in trasmissione, 12045 : "));
    QVERIFY(mostrata.testo.contains("Il certificato e le istruzioni per l'installazione"));
    QVERIFY(!QFileInfo::exists(fileTrasmissione()));
    QCOMPARE(domandaTrasmessa(), 0);
    QVERIFY(!finestra_->isVisible());
    contoNascosto();
}

// The service has the file, but the program could not note it: it says so and keeps
// the file, and the window stays.
void TestFrmInet::segnoNonRegistratoTieneIlFile()
{
    CorsiDB().Execute("CREATE TRIGGER blocca BEFORE UPDATE OF DomandaTrasmessa ON Domande "
                      "BEGIN SELECT RAISE(ABORT, 'scrittura bloccata'); END");
    SalvaEmailUtente(Email);
    apri();
    const Finestra mostrata = inviaConUnaScatola();
    QCOMPARE(mostrata.titolo, QStringLiteral("Errore"));
    QCOMPARE(mostrata.stile, vbCritical);
    QVERIFY2(QRegularExpression("^Errore -?\\d+\r\nI dati violano un vincolo della base dati").match(mostrata.testo).hasMatch(),
             qPrintable(mostrata.testo));
    QVERIFY(QFileInfo::exists(fileTrasmissione()));
    QCOMPARE(domandaTrasmessa(), 0);
    QVERIFY(finestra_->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestFrmInet)
#include "tst_frminet.moc"
