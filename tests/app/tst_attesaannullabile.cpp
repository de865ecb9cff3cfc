// Every wait on the region's services can be given up: against a service that sends its
// answer one byte a second, the cancel button of the waiting window is enabled, and
// pressed after a second it ends the request at once. The window closes (the menu's wait
// panel goes) with nothing more shown and the normal pointer, and the program folder and
// the database are as they were before the request.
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
        qsizetype scatolePrima = 0;
        QElapsedTimer tempo;
    };
    void premiAnnulla(const QString& nomePulsante, const QString& nomeChiuso);

    // The ways to each wait, as a user takes them from the window or the menu; each sets
    // finestra_ to the window with the cancel button.
    void numeroDiRegistrazione();
    void aggiornamento(bool soggetti);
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

void TestAttesaAnnullabile::numeroDiRegistrazione()
{
    FrmnReg& f = apri<FrmnReg>();
    quandoAppare<frmMailAggInst>([](frmMailAggInst& e) {
        casella(e, "txtEMail")->setText(Email);
        controllo<QToolButton>(e, "imgConferma")->click();
    });
    pulsante(f, "CmdnReg")->click();
}

// "Aggiorna base dati" from the menu, through its confirmations and chooser.
void TestAttesaAnnullabile::aggiornamento(bool soggetti)
{
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbYes);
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

void TestAttesaAnnullabile::premiAnnulla(const QString& nomePulsante, const QString& nomeChiuso)
{
    QAbstractButton* annulla = controllo<QAbstractButton>(*finestra_, nomePulsante);
    QWidget* chiuso = nomeChiuso.isEmpty() ? finestra_.data() : controllo<QWidget>(*finestra_, nomeChiuso);
    clic_.fatto = true;
    clic_.abilitato = annulla->isEnabled();
    clic_.apertaPrima = !chiuso->isHidden();
    clic_.scatolePrima = DialoghiScriptati::mostrate().size();
    clic_.tempo.start();
    annulla->click();
    clic_.chiusaDopo = chiuso->isHidden();
}

void TestAttesaAnnullabile::annullaDuranteLAttesa_data()
{
    QTest::addColumn<QString>("servizio");
    QTest::addColumn<Passo>("avvia");
    QTest::addColumn<QString>("annulla");
    QTest::addColumn<QString>("chiuso"); // what the cancel hides: empty for the window itself
    QTest::addColumn<Passo>("verifica");

    const Passo niente = [] {};
    QTest::newRow("numero di registrazione")
        << "NREG" << Passo([this] { numeroDiRegistrazione(); }) << "Command2" << "" << Passo([] {
               QVERIFY(!Stato::NuovaDomandaOK);
               QCOMPARE(Stato::NumDomaCorrente, NumeroDomandaDaTrasmettere);
           });
    QTest::newRow("aggiornamento degli operatori")
        << "AGGIORNADB" << Passo([this] { aggiornamento(false); }) << "cmdAnnulla" << "" << Passo([] {
               QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("annulla"));
               QVERIFY(controllo<QWidget>(FormMain(), "pnlAttesa")->isHidden());
           });
    QTest::newRow("scarico dei soggetti")
        << "AZIENDE" << Passo([this] { aggiornamento(true); }) << "cmdAnnullaAgg" << "pnlAttesa" << niente;
    QTest::newRow("controllo della versione prima della copia")
        << "VERSIONE" << Passo([this] { controlloPrimaDellaCopia(); }) << "cmdEsci" << "" << niente;
    QTest::newRow("controllo della versione prima dell'invio")
        << "VERSIONE" << Passo([this] { invioDellaDomanda(); }) << "Cmd_Esci" << "" << niente;
    QTest::newRow("invio della domanda")
        << "allegati_qn_upload" << Passo([this] { invioDellaDomanda(); }) << "Cmd_Esci" << "" << niente;
    QTest::newRow("richiesta di assistenza")
        << "ASSISTENZA" << Passo([this] { richiestaDiAssistenza(); }) << "cmdEsci" << "" << niente;
}

void TestAttesaAnnullabile::annullaDuranteLAttesa()
{
    QFETCH(QString, servizio);
    QFETCH(Passo, avvia);
    QFETCH(QString, annulla);
    QFETCH(QString, chiuso);
    QFETCH(Passo, verifica);
    servizi_->accoda(servizio, RispostaLenta);
    const QStringList prima = impronta(ambiente_->cartella());
    const ModoApertura modo = CorsiDB().modo();
    QObject contesto;
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, &contesto, [&](const RichiestaRicevuta& r) {
        if (r.servizio == servizio)
            QTimer::singleShot(AttesaPrimaDelClic, &contesto, [&] { premiAnnulla(annulla, chiuso); });
    });

    avvia();
    const qint64 dopoIlClic = clic_.tempo.isValid() ? clic_.tempo.elapsed() : -1;

    QVERIFY2(clic_.fatto, "la richiesta non è arrivata al servizio");
    QVERIFY(clic_.abilitato);
    QVERIFY(clic_.apertaPrima);
    QVERIFY(clic_.chiusaDopo);
    QVERIFY2(dopoIlClic < DurataMassimaDopoIlClic, qPrintable(QString::number(dopoIlClic)));
    QCOMPARE(DialoghiScriptati::mostrate().size(), clic_.scatolePrima);
    QVERIFY(!QApplication::overrideCursor());
    verifica();
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), modo);
    QCOMPARE(impronta(ambiente_->cartella()), prima);
}

QTEST_MAIN(TestAttesaAnnullabile)
#include "tst_attesaannullabile.moc"
