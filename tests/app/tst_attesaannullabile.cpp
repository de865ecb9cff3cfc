// Every wait on the region's services is shown and can be given up: against a service
// that sends its answer one byte a second, the waiting window says what it waits for and
// its cancel button is enabled, and pressed after a second it ends the request at once.
// "Esci" closes the window, "Annulla" hides the wait and leaves the window open (the
// menu's wait panel goes), with nothing more shown but the warning of a send whose
// application had gone out, and the normal pointer; the program folder and the database
// are as they were before the request.
#include "Ambiente.h"
#include "ChiaveCredenziale.h"
#include "ComandoAggiorna.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FileTesto.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "FrmScaricoAziende.h"
#include "FrmnReg.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Seldoma.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "ServizioAssistenza.h"
#include "ServizioAziende.h"
#include "ServizioUpload.h"
#include "ServizioVersione.h"
#include "Stato.h"
#include "Trasmis.h"
#include "frmEmail.h"
#include "frmFlagAgg.h"
#include "frmInet.h"
#include "frmInstOper.h"
#include "frmMailAggInst.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using Passo = std::function<void()>;
Q_DECLARE_METATYPE(Passo)

namespace {

const QString Email = QStringLiteral("mario.rossi@esempio.it");
const QString Servizi = QStringLiteral("/qnv/servizi/");
const QString PercorsoUpload = QStringLiteral("/cgi-bin/qn/upload/allegati_qn_upload");
const QString UtenteUpload = QStringLiteral("caricatore");
const QString PasswordUpload = QStringLiteral("parola-riservata");
// A whole answer at this pace takes longer than the test lets a given-up wait last.
const RispostaServizio RispostaLenta =
    RispostaServizio::Testo(QStringLiteral("ERRORE: risposta lenta")).aPezzi(1, 1000);
constexpr int AttesaPrimaDelClic = 1000;
constexpr int DurataMassimaDopoIlClic = 2000;

void premi(QWidget& finestra, const char* nome)
{
    QTimer::singleShot(0, pulsante(finestra, nome), &QPushButton::click);
}

// What a wait could leave behind: every file of the program folder with its bytes (the
// database's own files aside) and every row of the database.
QStringList impronta(const QString& cartella)
{
    QStringList righe;
    QDirIterator voci(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        const QFileInfo voce = voci.nextFileInfo();
        if (voce.fileName().startsWith(QLatin1String("QZ41VMK.db")))
            continue;
        const QString nome = voce.filePath().mid(cartella.size());
        if (voce.isFile())
            righe << nome + " " + QCryptographicHash::hash(leggiFile(voce.filePath()), QCryptographicHash::Md5).toHex();
        else
            righe << nome;
    }
    const RisultatoQuery tabelle = CorsiDB().Seleziona("SELECT name FROM sqlite_master WHERE type = 'table'");
    for (const QVariantList& tabella : tabelle.righe)
        for (const QVariantList& riga : CorsiDB().Seleziona("SELECT * FROM \"" + tabella[0].toString() + "\"").righe) {
            QStringList valori{tabella[0].toString()};
            for (const QVariant& v : riga)
                valori << v.toString();
            righe << valori.join(u'|');
        }
    righe.sort();
    return righe;
}

} // namespace

class TestAttesaAnnullabile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void annullaDuranteLAttesa_data();
    void annullaDuranteLAttesa();

private:
    // What the cancel button found and did, a second after the request reached the service.
    struct Clic {
        bool fatto = false;
        bool abilitato = false;
        bool apertaPrima = false;
        bool chiusaDopo = false;
        QString rigaPrima;
        qsizetype scatolePrima = 0;
        QElapsedTimer tempo;
    };
    void premiAnnulla(const QString& nomePulsante, const QString& nomeChiuso, const QString& nomeRiga);

    // The ways to each wait, as a user takes them from the window or the menu; each sets
    // finestra_ to the window with the cancel button.
    void numeroDiRegistrazione();
    void aggiornamento(bool soggetti, const Passo& poi = {});
    // The subjects download whose first answer brings no subject: the list, shown again,
    // is confirmed as it stands.
    void secondoScaricoDeiSoggetti();
    void controlloPrimaDellaCopia();
    void invioDellaDomanda();
    void richiestaDiAssistenza();
    // Shows a window of its own as the program opens it over the menu.
    template <class T>
    T& apri();

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<QWidget> propria_;
    QPointer<QWidget> finestra_;
    Clic clic_;
};

void TestAttesaAnnullabile::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    RegistraVersione(*servizi_);
    RegistraUpload(*servizi_, UtenteUpload, PasswordUpload);
    RegistraAggiornaDB(*servizi_);
    RegistraAziende(*servizi_);
    RegistraAssistenza(*servizi_);
    const QString http = servizi_->indirizzoHttp() + Servizi;
    QString connessione = "\n[CONNESSIONE]";
    for (const char* servizio : {"NREG", "VERSIONE", "AGGIORNADB", "AZIENDE", "ASSISTENZA"})
        connessione += QStringLiteral("\n%1=%2%1").arg(QLatin1String(servizio), http);
    connessione += "\nUPLOAD=" + servizi_->indirizzoHttps() + PercorsoUpload + "\nPWDUPLOAD="
        + DecodificaStringa(UtenteUpload + ":" + PasswordUpload + "@", ChiaveCredenzialeServer);
    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + connessione);
    scriviFile(ambiente_->percorso("CA_ROOT.DER"), servizi_->certificato().toDer());
    ambiente_->apriDB();
    InserisciDomandaDaTrasmettere();
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 56)");
    ambiente_->esegui("UPDATE Domande SET DomandaStampata = 1");
    Stato::DomandaStampataCorrente = true;
    Stato::ProvCodice = QStringLiteral("0");
    Stato::IndirizzoServer = servizi_->indirizzoHttp();
    Stato::CredenzialiServer.clear();
    Ambiente::azzeraImpostazioniUtente();
    SalvaEmailUtente(Email);
    RegistraAggiornamentoBaseDati();
    FormMain();
    clic_ = {};
}

void TestAttesaAnnullabile::cleanup()
{
    propria_.reset();
    RegistraFinestraMenu(PulsanteMenu::cmdAggInst, {});
    RegistraFinestraMenu(PulsanteMenu::cmdAnnullaAgg, {});
    ScaricaMain();
    ambiente_.reset();
    servizi_.reset();
}

template <class T>
T& TestAttesaAnnullabile::apri()
{
    propria_ = std::make_unique<T>(&FormMain());
    finestra_ = propria_.get();
    propria_->show();
    return static_cast<T&>(*propria_);
}

// "Inserisci Nuova Domanda" of the application selector, for the current operator.
void TestAttesaAnnullabile::numeroDiRegistrazione()
{
    Seldoma& s = apri<Seldoma>();
    quandoAppare<FrmnReg>([this](FrmnReg& f) {
        finestra_ = &f;
        quandoAppare<frmMailAggInst>([](frmMailAggInst& e) {
            casella(e, "txtEMail")->setText(Email);
            controllo<QToolButton>(e, "imgConferma")->click();
        });
        pulsante(f, "CmdnReg")->click();
    });
    pulsante(s, "cmdInserisci")->click();
}

// "Aggiorna base dati" from the menu, through its confirmations and chooser; `poi`
// queues the answers of the boxes that come after them.
void TestAttesaAnnullabile::aggiornamento(bool soggetti, const Passo& poi)
{
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbYes);
    if (poi)
        poi();
    quandoAppare<frmFlagAgg>([soggetti](frmFlagAgg& f) {
        opzione(f, soggetti ? "optAziende" : "optAggiorna")->setChecked(true);
        premi(f, "cmdOk");
    });
    if (soggetti) {
        finestra_ = &FormMain();
        quandoAppare<FrmScaricoAziende>([](FrmScaricoAziende& f) {
            casella(f, "TxtGrup")->setText("C");
            casella(f, "TxtOper")->setText("1200");
            pulsante(f, "CmdIns")->click();
            premi(f, "cmdOk");
        });
    } else {
        quandoAppare<frmInstOper>([this](frmInstOper& f) {
            finestra_ = &f;
            premi(f, "cmdConferma");
        });
    }
    controllo<QAbstractButton>(FormMain(), "cmdAggInst")->click();
}

void TestAttesaAnnullabile::secondoScaricoDeiSoggetti()
{
    servizi_->accoda("AZIENDE", RispostaServizio::Testo("Componenti.txt\r\nEOF\r\n"));
    servizi_->accoda("AZIENDE", RispostaLenta);
    // "Non è stato scaricato nessun soggetto ...", before the list comes back.
    aggiornamento(true, [] {
        DialoghiScriptati::accoda(vbOK, [] {
            quandoAppare<FrmScaricoAziende>([](FrmScaricoAziende& f) { premi(f, "cmdOk"); });
        });
    });
}

void TestAttesaAnnullabile::controlloPrimaDellaCopia()
{
    Trasmis& f = apri<Trasmis>();
    DialoghiScriptati::accoda(vbYes);
    pulsante(f, "cmdSalva")->click();
}

void TestAttesaAnnullabile::invioDellaDomanda()
{
    frmInet& f = apri<frmInet>();
    QCOMPARE(casella(f, "txFrom")->text(), Email);
    pulsante(f, "Cmd_Send")->click();
}

void TestAttesaAnnullabile::richiestaDiAssistenza()
{
    frmEmail& f = apri<frmEmail>();
    casella(f, "txtNumTel")->setText("0461 000000");
    casella(f, "TxtRif")->setText("ROSSI");
    controllo<QPlainTextEdit>(f, "TxtProb")->setPlainText("La stampa non parte.");
    pulsante(f, "InviaMail")->click();
}

void TestAttesaAnnullabile::premiAnnulla(const QString& nomePulsante, const QString& nomeChiuso,
                                         const QString& nomeRiga)
{
    QAbstractButton* annulla = controllo<QAbstractButton>(*finestra_, nomePulsante);
    QWidget* chiuso = nomeChiuso.isEmpty() ? finestra_.data() : controllo<QWidget>(*finestra_, nomeChiuso);
    clic_.fatto = true;
    clic_.abilitato = annulla->isEnabled() && !annulla->isHidden();
    clic_.apertaPrima = !chiuso->isHidden();
    if (!nomeRiga.isEmpty()) {
        const QLabel* riga = controllo<QLabel>(*finestra_, nomeRiga);
        clic_.rigaPrima = riga->isHidden() ? QString() : riga->text();
    }
    clic_.scatolePrima = DialoghiScriptati::mostrate().size();
    clic_.tempo.start();
    annulla->click();
    clic_.chiusaDopo = chiuso->isHidden();
}

void TestAttesaAnnullabile::annullaDuranteLAttesa_data()
{
    QTest::addColumn<QString>("servizio");
    QTest::addColumn<int>("richiesta"); // which request of the service the cancel ends
    QTest::addColumn<Passo>("avvia");
    QTest::addColumn<QString>("annulla");
    QTest::addColumn<QString>("chiuso"); // what the cancel hides: empty for the window itself
    QTest::addColumn<QString>("riga");   // the line that says what the window waits for
    QTest::addColumn<QString>("attesa"); // what it says
    QTest::addColumn<QString>("avviso"); // the one box after the cancel, if any
    QTest::addColumn<Passo>("verifica");

    const QString versione = QStringLiteral("Controllo della versione dell'applicativo in corso, attendere...");
    const QString invio = QStringLiteral("Invio della domanda in corso, attendere...");
    const QString giaSpedita = QStringLiteral(
        "L'invio è stato interrotto quando la domanda era già stata spedita al server: la domanda potrebbe essere già "
        "arrivata alla Regione.\r\nPrima di inviarla di nuovo, verificare se all'indirizzo del mittente è arrivata "
        "la conferma di ricezione, oppure contattare il servizio di assistenza Kalvor.");
    const Passo niente = [] {};
    // "Annulla" leaves the window open, for another try, with its buttons back.
    const auto aperta = [this](const char* pulsanteRiprova) {
        return Passo([this, pulsanteRiprova] {
            QVERIFY(finestra_ && finestra_->isVisible());
            QVERIFY(pulsante(*finestra_, pulsanteRiprova)->isEnabled());
        });
    };
    QTest::newRow("numero di registrazione")
        << "NREG" << 1 << Passo([this] { numeroDiRegistrazione(); }) << "Command2" << "" << "lblAttesa"
        << "Recupero del numero di installazione dal server sicuro in corso, attendere..." << "" << Passo([this] {
               QVERIFY(!Stato::NuovaDomandaOK);
               QCOMPARE(Stato::NumDomaCorrente, NumeroDomandaDaTrasmettere);
               QVERIFY(propria_->isVisible());
               QVERIFY(controllo<QWidget>(*propria_, "panel_Attesa")->isHidden());
           });
    QTest::newRow("aggiornamento degli operatori")
        << "AGGIORNADB" << 1 << Passo([this] { aggiornamento(false); }) << "cmdAnnulla" << "" << "" << "" << ""
        << Passo([] {
               QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("annulla"));
               QVERIFY(controllo<QWidget>(FormMain(), "pnlAttesa")->isHidden());
           });
    QTest::newRow("scarico dei soggetti") << "AZIENDE" << 1 << Passo([this] { aggiornamento(true); })
                                          << "cmdAnnullaAgg" << "pnlAttesa" << "" << "" << "" << niente;
    QTest::newRow("seconda richiesta dello scarico dei soggetti")
        << "AZIENDE" << 2 << Passo([this] { secondoScaricoDeiSoggetti(); }) << "cmdAnnullaAgg" << "pnlAttesa" << ""
        << "" << "" << niente;
    // The waits of the send windows: "Esci" closes the window, "Annulla" leaves it open.
    const auto esciEAnnulla = [&](const char* nome, const QString& servizio, const Passo& avvia, const QString& esci,
                                  const QString& annulla, const QString& riga, const QString& attesa,
                                  const QString& avviso, const char* riprova) {
        QTest::addRow("%s, Esci", nome) << servizio << 1 << avvia << esci << "" << riga << attesa << avviso << niente;
        QTest::addRow("%s, Annulla", nome)
            << servizio << 1 << avvia << annulla << annulla << riga << attesa << avviso << aperta(riprova);
    };
    const Passo copia = [this] { controlloPrimaDellaCopia(); };
    const Passo invia = [this] { invioDellaDomanda(); };
    esciEAnnulla("controllo della versione prima della copia", "VERSIONE", copia, "cmdEsci", "cmdAnnulla", "lblAttesa",
                 versione, "", "cmdSalva");
    esciEAnnulla("controllo della versione prima dell'invio", "VERSIONE", invia, "Cmd_Esci", "Cmd_Annulla",
                 "lblIstruzione", versione, "", "Cmd_Send");
    esciEAnnulla("invio della domanda", "allegati_qn_upload", invia, "Cmd_Esci", "Cmd_Annulla", "lblIstruzione",
                 invio, giaSpedita, "Cmd_Send");
    QTest::newRow("richiesta di assistenza") << "ASSISTENZA" << 1 << Passo([this] { richiestaDiAssistenza(); })
                                             << "cmdEsci" << "" << "" << "" << "" << niente;
}

void TestAttesaAnnullabile::annullaDuranteLAttesa()
{
    QFETCH(QString, servizio);
    QFETCH(int, richiesta);
    QFETCH(Passo, avvia);
    QFETCH(QString, annulla);
    QFETCH(QString, chiuso);
    QFETCH(QString, riga);
    QFETCH(QString, attesa);
    QFETCH(QString, avviso);
    QFETCH(Passo, verifica);
    QStringList prima = impronta(ambiente_->cartella());
    const ModoApertura modo = CorsiDB().modo();
    QObject contesto;
    int ricevute = 0;
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, &contesto, [&](const RichiestaRicevuta& r) {
        if (r.servizio != servizio || ++ricevute != richiesta)
            return;
        // What the earlier requests left is where the one given up starts from.
        if (richiesta > 1)
            prima = impronta(ambiente_->cartella());
        QTimer::singleShot(AttesaPrimaDelClic, &contesto, [&] { premiAnnulla(annulla, chiuso, riga); });
    });
    if (!avviso.isEmpty())
        DialoghiScriptati::accoda(vbOK);

    // A way through an earlier request queues its answer and this one itself.
    if (richiesta == 1)
        servizi_->accoda(servizio, RispostaLenta);
    avvia();
    const qint64 dopoIlClic = clic_.tempo.isValid() ? clic_.tempo.elapsed() : -1;

    QVERIFY2(clic_.fatto, "la richiesta non è arrivata al servizio");
    QVERIFY(clic_.abilitato);
    QVERIFY(clic_.apertaPrima);
    QVERIFY(clic_.chiusaDopo);
    QCOMPARE(clic_.rigaPrima, attesa);
    QVERIFY2(dopoIlClic < DurataMassimaDopoIlClic, qPrintable(QString::number(dopoIlClic)));
    const QList<DialoghiScriptati::Finestra> dopo = DialoghiScriptati::mostrate().mid(clic_.scatolePrima);
    QCOMPARE(dopo.size(), avviso.isEmpty() ? 0 : 1);
    if (!avviso.isEmpty())
        QCOMPARE(dopo.first(), (DialoghiScriptati::Finestra{"MsgBox", avviso, "Invio interrotto", vbExclamation}));
    QVERIFY(!QApplication::overrideCursor());
    if (!riga.isEmpty() && finestra_)
        QVERIFY(controllo<QLabel>(*finestra_, riga)->text() != attesa);
    verifica();
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), modo);
    QCOMPARE(impronta(ambiente_->cartella()), prima);
}

QTEST_MAIN(TestAttesaAnnullabile)
#include "tst_attesaannullabile.moc"
