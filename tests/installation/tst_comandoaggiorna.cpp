// The main menu's "Aggiorna base dati": the gate and the two confirmations, the exclusive
// reopening and what becomes of the connection at every end, the chooser, the operator
// chooser filled with the registry, and both updates run from the menu against the
// stand-in's services.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "ComandoAggiorna.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "FrmScaricoAziende.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "ServizioAziende.h"
#include "ScarichiSuDisco.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "frmConferma.h"
#include "frmFlagAgg.h"
#include "frmInstOper.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <QtTest>
#include <sys/stat.h>

using DialoghiScriptati::Finestra;

namespace {

const Finestra Internet = {"MsgBox",
                           "Attivazione collegamento con Internet.\nProcedere solo dopo aver aperto la connessione \n"
                           "con il vostro Provider",
                           "Trasmissione dati", vbOKCancel + vbInformation};
const Finestra NessunClient = {"MsgBox",
                               "ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                               "connessa alla base dati.\n\nContinuare ?",
                               "Aggiornamento Base Dati", vbYesNo + vbInformation};

void premi(QWidget& finestra, const char* nome)
{
    QTimer::singleShot(0, pulsante(finestra, nome), &QPushButton::click);
}

QStringList righeLista(QWidget& finestra, const char* nome)
{
    QStringList righe;
    const auto* lista = controllo<QListWidget>(finestra, nome);
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

} // namespace

class TestComandoAggiorna : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void senzaDomandaSoloIlCancello();
    void confermeRifiutate_data();
    void confermeRifiutate();
    void esclusivaNegataTerminaIlProgramma();
    void annullaRiapreInModoNormale_data();
    void annullaRiapreInModoNormale();
    void annullaNellaSceltaOperatori_data();
    void annullaNellaSceltaOperatori();
    void aggiornamentoDegliOperatori();
    void scarichiDellAggiornamento();
    void scaricoDeiSoggetti();
    void erroreImprevistoRiapreInModoNormale();
    void menuFermoColPannelloDiAttesa_data();
    void menuFermoColPannelloDiAttesa();

private:
    // Runs the command from the menu's button, answering the two confirmations, then
    // the further boxes with OK.
    void esegui(int altreScatole = 0);
    // The chooser's choice, the subjects download or the operators' update, then the
    // dialogs of that update answered as a user would; `inAttesa` runs as each opens.
    void scriviAggiornamento(bool soggetti, const std::function<void()>& inAttesa = [] {});

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
    ModoApertura modoNellaScelta_ = ModoApertura::LetturaScrittura;
};

// A Multiutenza SERVER, whose normal mode is not the exclusive one; two operators in the
// registry and a current application.
void TestComandoAggiorna::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraAggiornaDB(*servizi_);
    RegistraAziende(*servizi_);
    const QString servizi = servizi_->indirizzoHttp() + "/qnv/servizi/";
    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nAGGIORNADB=" + servizi
                                           + "AGGIORNADB\nAZIENDE=" + servizi + "AZIENDE");
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    ambiente_->apriDB();
    Ambiente::azzeraImpostazioniUtente();
    for (const char* sql : {"INSERT INTO CorsiOper (GrupOpe, Operatore, AttEcono) VALUES ('D', 1457, 1), ('D', 1203, 1)",
                            "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('D', 1203, 1, "
                            "'SL'), ('D', 1457, 10, 'SL')",
                            "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente) VALUES (5, 'D', "
                            "1203, 1, 1)"})
        ambiente_->esegui(sql);
    Stato::NumDomaCorrente = 5;
    Stato::IndirizzoServer = servizi_->indirizzoHttp();
    RegistraAggiornamentoBaseDati();
    FormMain();
}

void TestComandoAggiorna::cleanup()
{
    RegistraFinestraMenu(PulsanteMenu::cmdAggInst, {});
    RegistraFinestraMenu(PulsanteMenu::cmdAnnullaAgg, {});
    ScaricaMain();
    ambiente_.reset();
    servizi_.reset();
}

void TestComandoAggiorna::esegui(int altreScatole)
{
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbYes);
    for (int i = 0; i < altreScatole; ++i)
        DialoghiScriptati::accoda(vbOK);
    controllo<QAbstractButton>(FormMain(), "cmdAggInst")->click();
}

void TestComandoAggiorna::scriviAggiornamento(bool soggetti, const std::function<void()>& inAttesa)
{
    quandoAppare<frmFlagAgg>([=](frmFlagAgg& f) {
        inAttesa();
        opzione(f, soggetti ? "optAziende" : "optAggiorna")->setChecked(true);
        premi(f, "cmdOk");
    });
    if (soggetti) {
        quandoAppare<FrmScaricoAziende>([=](FrmScaricoAziende& f) {
            inAttesa();
            QTest::keyClicks(casella(f, "TxtGrup"), "C");
            QTest::keyClicks(casella(f, "TxtOper"), "1200");
            pulsante(f, "CmdIns")->click();
            premi(f, "cmdOk");
        });
        return;
    }
    quandoAppare<frmInstOper>([=](frmInstOper& f) {
        inAttesa();
        premi(f, "cmdConferma");
    });
    quandoAppare<frmConferma>([=](frmConferma& f) {
        inAttesa();
        casella(f, "txtEMail")->setText("mario.rossi@esempio.it");
        premi(f, "cmdConferma");
    });
}

void TestComandoAggiorna::senzaDomandaSoloIlCancello()
{
    Stato::NumDomaCorrente = 0;
    DialoghiScriptati::accoda(vbOK);
    controllo<QAbstractButton>(FormMain(), "cmdAggInst")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)",
                               "Funzione non disponibile", vbExclamation}}));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
}

void TestComandoAggiorna::confermeRifiutate_data()
{
    QTest::addColumn<QList<int>>("risposte");
    QTest::newRow("Annulla al collegamento") << QList<int>{vbCancel};
    QTest::newRow("No ai client connessi") << QList<int>{vbOK, vbNo};
}

void TestComandoAggiorna::confermeRifiutate()
{
    QFETCH(QList<int>, risposte);
    for (const int r : risposte)
        DialoghiScriptati::accoda(r);
    controllo<QAbstractButton>(FormMain(), "cmdAggInst")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{Internet, NessunClient}.first(risposte.size())));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
}

void TestComandoAggiorna::esclusivaNegataTerminaIlProgramma()
{
    AltraPostazione altra(ambiente_->percorsoDB(), "condiviso");
    QCOMPARE(altra.esito(), QStringLiteral("APERTO"));
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbOK);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, cmdAggInst_Click());
    const Finestra ultima = DialoghiScriptati::ultima();
    QCOMPARE(ultima.titolo, QStringLiteral("Corvalde Sarmona"));
    QVERIFY(ultima.testo.contains("Qualche client potrebbe ancora essere connesso alla base dati. "));
}

void TestComandoAggiorna::annullaRiapreInModoNormale_data()
{
    QTest::addColumn<bool>("dallElenco");
    QTest::newRow("Annulla nella scelta") << false;
    QTest::newRow("Annulla nell'elenco dei soggetti") << true;
}

// The chooser runs on the exclusive connection; its "Annulla", or the download list's,
// hides the wait panel and gives the normal mode back.
void TestComandoAggiorna::annullaRiapreInModoNormale()
{
    QFETCH(bool, dallElenco);
    bool pannelloVisibile = false;
    quandoAppare<frmFlagAgg>([&](frmFlagAgg& f) {
        modoNellaScelta_ = CorsiDB().modo();
        pannelloVisibile = controllo<QFrame>(FormMain(), "pnlAttesa")->isVisibleTo(&FormMain());
        QVERIFY(opzione(f, "optAggiorna")->isChecked());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        if (dallElenco) {
            opzione(f, "optAziende")->setChecked(true);
            premi(f, "cmdOk");
        } else {
            premi(f, "cmdAnnulla");
        }
    });
    if (dallElenco)
        quandoAppare<FrmScaricoAziende>([](FrmScaricoAziende& f) { premi(f, "cmdEsci"); });

    esegui();

    QCOMPARE(modoNellaScelta_, ModoApertura::CondivisioneEsclusiva);
    QVERIFY(pannelloVisibile);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
    QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("annulla"));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 2);
    QVERIFY(servizi_->richieste().isEmpty());
}

void TestComandoAggiorna::annullaNellaSceltaOperatori_data()
{
    QTest::addColumn<bool>("registroVuoto");
    QTest::addColumn<QStringList>("voci");
    QTest::newRow("ogni operatore una volta") << false << QStringList{"D      -  1203", "D      -  1457"};
    QTest::newRow("registro vuoto") << true << QStringList{};
}

// The operator chooser lists every operator of the registry once, sorted (an empty
// registry, none); its ANNULLA runs no update, and the database is reopened in the
// normal mode all the same.
void TestComandoAggiorna::annullaNellaSceltaOperatori()
{
    QFETCH(bool, registroVuoto);
    QFETCH(QStringList, voci);
    if (registroVuoto)
        ambiente_->esegui("DELETE FROM CorsiOper");
    QVERIFY(ScriviRigheFile(ambiente_->percorso("oper.tx1"), {"#D#,#1203#,#NUOVO#,#01#,#CF#"}));
    QStringList elenco;
    QString istruzione;
    quandoAppare<frmFlagAgg>([](frmFlagAgg& f) { premi(f, "cmdOk"); });
    quandoAppare<frmInstOper>([&](frmInstOper& f) {
        elenco = righeLista(f, "LstElenco");
        istruzione = controllo<QLabel>(f, "Label1")->text();
        premi(f, "cmdAnnulla");
    });

    esegui();

    QCOMPARE(elenco, voci);
    QCOMPARE(istruzione, QStringLiteral("Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire"));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 2);
    QVERIFY(QFileInfo::exists(ambiente_->percorso("oper.tx1")));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
    QCOMPARE(controllo<QLabel>(FormMain(), "lblAttesaAggiorna")->text(),
             QStringLiteral("Aggiornamento base dati in corso.\nAttendere..."));
}

// The chosen operators are downloaded, confirmed and loaded into the registry and the
// application.
void TestComandoAggiorna::aggiornamentoDegliOperatori()
{
    scriviAggiornamento(false);

    esegui(1);

    QCOMPARE(servizi_->ultimaRichiesta().corpo, QByteArray("g=D&c=1203&g=D&c=1457"));
    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox", "Aggiornamento Base Dati effettuato.", "Aggiorna Base Dati", vbInformation}));
    QCOMPARE(CorsiDB().Seleziona("SELECT Operatore, Denominazione FROM CorsiOper ORDER BY 1").righe,
             (QList<QVariantList>{{1203, "ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L."},
                                  {1457, "OFFICINE MECCANICHE TESSANO S.P.A."}}));
    QCOMPARE(CorsiDB().Scalare("SELECT DenominazioneOp FROM Domande"),
             QVariant("ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L."));
    QVERIFY(QFileInfo::exists(ambiente_->percorso("Car/oper.car")));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
}

// On a shared folder each flush to disk is slow: once the downloaded registry is
// confirmed with the address known from an earlier run, the update leaves the settings
// file alone, writes the database's copy without a journal, commits once and flushes the
// archive folder once for both files (and the mark of the archive folder it makes).
void TestComandoAggiorna::scarichiDellAggiornamento()
{
    SalvaEmailUtente("mario.rossi@esempio.it");
    const QByteArray impostazioni = QFile::encodeName(
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QN")).fileName());
    struct stat prima{};
    QCOMPARE(::stat(impostazioni.constData(), &prima), 0);
    quint64 scarichi = 0; // from the confirmation of the downloaded registry, the last window
    scriviAggiornamento(false, [&] { scarichi = ScarichiEseguiti(); });

    esegui(1);

    QVERIFY2(ScarichiEseguiti() - scarichi <= 10, qPrintable(QString::number(ScarichiEseguiti() - scarichi)));
    QCOMPARE(DialoghiScriptati::ultima().testo, QString("Aggiornamento Base Dati effettuato."));
    struct stat dopo{};
    QCOMPARE(::stat(impostazioni.constData(), &dopo), 0);
    QCOMPARE(dopo.st_ino, prima.st_ino);
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/compo.car")).isEmpty(), false);
}

// After the subjects download the connection is back in the normal mode.
void TestComandoAggiorna::scaricoDeiSoggetti()
{
    scriviAggiornamento(true);

    esegui(1);

    QCOMPARE(DialoghiScriptati::ultima().testo,
             QStringLiteral("Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."));
    QCOMPARE(CorsiDB().Scalare("SELECT Denominazione FROM PromotoriSostenitori_Oper"),
             QVariant("FONDAZIONE SAN NICOLÒ PER IL LAVORO"));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
}

// An operator number the chooser's list cannot hold stops the command with its box; the
// panel goes and the connection is reopened in the normal mode.
void TestComandoAggiorna::erroreImprevistoRiapreInModoNormale()
{
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 123456)");
    quandoAppare<frmFlagAgg>([](frmFlagAgg& f) { premi(f, "cmdOk"); });

    esegui(1);

    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox", "Errore 5\nChiamata di routine o argomento non valido", "Errore imprevisto",
                       vbCritical}));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QVERIFY(controllo<QFrame>(FormMain(), "pnlAttesa")->isHidden());
}

void TestComandoAggiorna::menuFermoColPannelloDiAttesa_data()
{
    QTest::addColumn<bool>("soggetti");
    QTest::newRow("scarico dei soggetti") << true;
    QTest::newRow("aggiornamento degli operatori") << false;
}

// Each update shows the menu's wait panel over the menu's bottom, its caption on two
// lines, and hides it at the end: the menu stays where it is, as large as it was.
void TestComandoAggiorna::menuFermoColPannelloDiAttesa()
{
    QFETCH(bool, soggetti);
    Main& menu = FormMain();
    MostraMain();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_VERIFY(!menu.PrimaAttivazione());
    const QRect prima = menu.geometry();
    const auto* pannello = controllo<QFrame>(menu, "pnlAttesa");
    const auto* stato = controllo<QWidget>(menu, "StBar");
    QList<QRect> geometrie;
    QStringList fuori;
    const auto inAttesa = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        geometrie << menu.geometry();
        if (!pannello->isVisible() || !menu.rect().contains(pannello->geometry())
            || pannello->geometry().bottom() >= stato->geometry().top())
            fuori << QStringLiteral("%1x%2").arg(pannello->width()).arg(pannello->height());
    };
    for (int volta = 0; volta < 3; ++volta) {
        scriviAggiornamento(soggetti, inAttesa);
        esegui(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        geometrie << menu.geometry();
        QVERIFY(pannello->isHidden());
    }
    QCOMPARE(geometrie, QList<QRect>(geometrie.size(), prima));
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(u' ')));
}

MAIN_CON_ALTRA_POSTAZIONE(TestComandoAggiorna)
#include "tst_comandoaggiorna.moc"
