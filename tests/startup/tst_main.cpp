// The main menu: its load with the workstation's role, the first activation that forces
// the choice of an application, the header, the gate and each button's own checks.
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "FinestraAttiva.h"
#include "GuidaSopra.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Seldoma.h"
#include "Stato.h"
#include "TastoInvio.h"
#include "frmBackup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// The buttons with an opener, and their names as the tests record them.
const QList<QPair<PulsanteMenu, QString>> PulsantiMenu = {
    {PulsanteMenu::cmdOpe, "cmdOpe"},           {PulsanteMenu::cmdSoggPromotori, "cmdSoggPromotori"},
    {PulsanteMenu::cmdPianoArea, "cmdPianoArea"}, {PulsanteMenu::cmdCorsi, "cmdCorsi"},
    {PulsanteMenu::cmdAllega, "cmdAllega"},     {PulsanteMenu::cmdStBozza, "cmdStBozza"},
    {PulsanteMenu::cmdInvia1, "cmdInvia1"},     {PulsanteMenu::cmdAggInst, "cmdAggInst"},
    {PulsanteMenu::cmdMailHelp, "cmdMailHelp"}, {PulsanteMenu::cmdProvaStampa, "cmdProvaStampa"},
    {PulsanteMenu::cmdAnnullaAgg, "cmdAnnullaAgg"}};

// These two texts are compared character by character with the recorded box, line breaks and
// accents included, so rewording the menu's message means changing it here too.
const QString TestoCancello = QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");
const QString NonDisponibile = QStringLiteral("Funzione non disponibile in questa versione del programma.");

// Swaps the role inside the default INI text and leaves the rest as it is. The search is for the
// literal "Versione=SERVER", so the default must keep that spelling or the replacement silently
// does nothing. An empty `versione` leaves the key present with no value.
QString iniConVersione(const QString& versione)
{
    return QString(Ambiente::iniPredefinito()).replace("Versione=SERVER", "Versione=" + versione);
}

// An application of operator A 7, who is in the registry as every application's operator is.
void inserisciDomanda(int numero, const QString& nome = QStringLiteral("Ente di formazione"), bool stampata = false)
{
    // Operator 7 may already be registered by an earlier call, so a clash on the registry row is
    // ignored and the first name stays there. The name that belongs to one application is the one
    // written into its own Domande row below.
    CorsiDB().Execute("INSERT OR IGNORE INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 7, ?)",
                      {nome});
    // `numero` fills both NumDoma and Domanda, so the two numbers are always equal for
    // applications made here.
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, DomandaStampata) "
                      "VALUES (?, 'A', 7, ?, ?, ?)",
                      {numero, numero, nome, stampata ? 1 : 0});
}

void rendiCorrente(int numero)
{
    // SalvaVarINI takes no argument and can only work from the shared state, so the number has to
    // be set before the call.
    Stato::NumDomaCorrente = numero;
    SalvaVarINI();
}

// The search is by object name and by type, and gives null when nothing matches. Callers use the
// pointer at once, so `nome` must be the exact name of a button in the menu.
QAbstractButton* pulsante(Main& m, const QString& nome)
{
    return m.findChild<QAbstractButton*>(nome);
}

QLabel* etichetta(Main& m, const QString& nome)
{
    return m.findChild<QLabel*>(nome);
}

// Runs `azione` on the selector once it runs modally; fails the test run when it never opens.
void confermaDomanda(Seldoma& s, int numero)
{
    auto* griglia = s.findChild<QTableView*>("grdDomande");
    const QAbstractItemModel* m = griglia->model();
    // Column 0 holds the application number. When no row matches, the current row stays as it was
    // and the confirmation below goes ahead with it, so callers pass a number they have inserted.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == numero)
            griglia->setCurrentIndex(m->index(r, 0));
    s.findChild<QAbstractButton*>("cmdConfer")->click();
}

} // namespace

// Drives the menu through its own entry points, Form_Load and then Form_Activate, and through
// clicks on its buttons. Dialog answers are queued before the action that needs them, and the
// recorded boxes are read afterwards. Windows behind the buttons are replaced by lambdas that note
// the button's name in aperte_. Stato, the registrations and the dialog script live outside this
// object, so init() and cleanup() must bring them back to a known start around each data row.
class TestMain : public QObject {
    Q_OBJECT
private slots:
    // Called once, before the first test. invioSulPulsanteColFuoco relies on it, because Qt by
    // itself presses a focused button with Space and leaves Enter to a dialog's default button.
    void initTestCase() { InvioPremeIlPulsante(); }
    void init();
    void cleanup();

    void caricamentoSecondoIlRuolo_data();
    void caricamentoSecondoIlRuolo();
    void ruoloNonValidoTerminaIlProgramma_data();
    void ruoloNonValidoTerminaIlProgramma();
    void primaAttivazione_data();
    void primaAttivazione();
    void selettoreLasciatoSenzaDomandaTermina();
    void dopoLaPrimaInstallazioneMostraAiuto();
    void selezioneDellaPrimaInstallazioneSopraLAiuto();
    void intestazione_data();
    void intestazione();
    void pulsanteAggiornaSegueLaStampaDefinitiva_data();
    void pulsanteAggiornaSegueLaStampaDefinitiva();
    void cancelloSenzaDomanda_data();
    void cancelloSenzaDomanda();
    void pulsanteSenzaFinestraNonDisponibile();
    void invioSulPulsanteColFuoco();
    void soggettiPromotoriSenzaAnagrafica();
    void corsi_data();
    void corsi();
    void bozzaSenzaSedeLegale();
    void bozzaEInvioPassanoDalControllo_data();
    void bozzaEInvioPassanoDalControllo();
    void invioSenzaCorsi();
    void esciChiudeLaBaseDatiETermina();
    void recuperoRiprendeLaDomanda_data();
    void recuperoRiprendeLaDomanda();

private:
    // A loaded menu whose first activation has run on application `corrente`.
    std::unique_ptr<Main> menuAttivo(int corrente);
    void registraFinestre();

    // The temporary environment of the running test. Tests that need another role assign a new one
    // and must call apriDB() again; the new object is built before the old one is destroyed. Menus
    // held in a test's local variables are gone before cleanup() resets it.
    std::unique_ptr<Ambiente> a_;
    QStringList aperte_;   // the registered windows opened, by button
};

void TestMain::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    // One TestMain object serves all the test functions, so names noted by the previous test would
    // otherwise be counted in the next.
    aperte_.clear();
}

void TestMain::cleanup()
{
    // The registrations outlive the test that made them. An empty function takes each one away, so
    // that pulsanteSenzaFinestraNonDisponibile really starts with no window behind cmdPianoArea.
    for (const auto& [p, nome] : PulsantiMenu)
        RegistraFinestraMenu(p, {});
    // Some tests register a check that captures a local counter by reference. It must go now,
    // because that counter no longer exists once the test function has returned.
    RegistraControlloDomanda({});
    FinestraGuida::istanza()->hide();
    // The menu obtained through FormMain() is held by its test only as a reference, so the test
    // does not destroy it. This call comes before the reset below, while the environment the menu
    // worked with still exists.
    ScaricaMain();
    a_.reset();
}

void TestMain::registraFinestre()
{
    // The init-capture copies the name: C++17 does not let a lambda capture a structured binding
    // directly, and the copy also keeps the text alive after the loop.
    for (const auto& [p, nome] : PulsantiMenu)
        RegistraFinestraMenu(p, [this, nome = nome] { aperte_ << nome; });
}

// Inserts one application and makes it current before loading, which is the case where the first
// activation opens no selector (first row of primaAttivazione_data). A test can therefore call
// this without scripting any choice.
std::unique_ptr<Main> TestMain::menuAttivo(int corrente)
{
    inserisciDomanda(corrente);
    rendiCorrente(corrente);
    auto m = std::make_unique<Main>();
    m->Form_Load();
    m->Form_Activate();
    // Drops whatever was recorded during start-up, so that a test comparing mostrate() with an
    // exact list sees only the boxes of its own actions.
    DialoghiScriptati::pulisci();
    return m;
}

void TestMain::caricamentoSecondoIlRuolo_data()
{
    QTest::addColumn<QString>("versione");
    QTest::addColumn<QString>("suffisso");
    QTest::addColumn<bool>("aggiornaAbilitato");
    QTest::newRow("SERVER") << "SERVER" << " ***SERVER***" << true;
    QTest::newRow("CLIENT") << "CLIENT" << " ___CLIENT___" << false;
}

void TestMain::caricamentoSecondoIlRuolo()
{
    QFETCH(QString, versione);
    QFETCH(QString, suffisso);
    QFETCH(bool, aggiornaAbilitato);
    // Takes the place of the environment made by init(), because the role must be in the INI
    // before Form_Load reads it.
    a_ = std::make_unique<Ambiente>(iniConVersione(versione));
    a_->apriDB();
    Main m;
    m.Form_Load();
    QCOMPARE(m.windowTitle(), "Corvalde ZELTARO 2018 - (QZ41VMK) - Ver. 1.0.0" + suffisso);
    QCOMPARE(Stato::VersioneInstallazione, versione);
    QCOMPARE(pulsante(m, "cmdAggInst")->isEnabled(), aggiornaAbilitato);
    // isHidden() is read and not isVisible(): the menu is never shown here, and a child of an
    // unshown window is not visible whatever its own setting is.
    QCOMPARE(etichetta(m, "lblAggiorna")->isHidden(), !aggiornaAbilitato);
    // Loading alone does not use up the first activation: the flag stays set and the waiting panel
    // stays up until Form_Activate, as primaAttivazione checks from the other side.
    QVERIFY(m.PrimaAttivazione());
    QVERIFY(!controllo<QFrame>(m, "panel_Attesa")->isHidden());
    QVERIFY(controllo<QProgressBar>(m, "PB1")->isHidden());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestMain::ruoloNonValidoTerminaIlProgramma_data()
{
    QTest::addColumn<QString>("versione");
    // The role is matched with its case, so "server" is refused although "SERVER" is valid. A
    // missing value and an unknown word end the same way, with no fallback to a default role.
    QTest::newRow("minuscolo") << "server";
    QTest::newRow("vuoto") << "";
    QTest::newRow("altro") << "STANDALONE";
}

void TestMain::ruoloNonValidoTerminaIlProgramma()
{
    QFETCH(QString, versione);
    a_ = std::make_unique<Ambiente>(iniConVersione(versione));
    a_->apriDB();
    Main m;
    DialoghiScriptati::accoda(vbOK);
    // The end of the program reaches the test as an exception, which lets the process go on to the
    // next row. The answer to the error box is queued first, since the box comes before the end.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, m.Form_Load());
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Le impostazioni del file QZ41VMK.INI riguardo la versione\n"
                                          "Non sono valide. Contattare l'assistenza tecnica.",
                                          "Errore nel file ini", vbCritical}));
    // Ending the program must also have closed the database that was opened a few lines above.
    QVERIFY(!CorsiDB().aperta());
}

void TestMain::primaAttivazione_data()
{
    QTest::addColumn<QList<int>>("domande");
    QTest::addColumn<int>("corrente");
    QTest::addColumn<int>("scelta");   // 0: the selector must not open
    // The selector is skipped only when the single application is already the current one. With
    // one application and none current it still opens, and with 41, 42 and 43 it opens although 41
    // is current; choosing 43 then replaces 41.
    QTest::newRow("una domanda corrente: nessun selettore") << QList<int>{41} << 41 << 0;
    QTest::newRow("una domanda, nessuna corrente") << QList<int>{41} << 0 << 41;
    QTest::newRow("più domande, una corrente") << QList<int>{41, 42, 43} << 41 << 43;
}

void TestMain::primaAttivazione()
{
    QFETCH(QList<int>, domande);
    QFETCH(int, corrente);
    QFETCH(int, scelta);
    for (int d : domande)
        inserisciDomanda(d);
    rendiCorrente(corrente);
    Main m;
    m.Form_Load();
    bool selettoreAperto = false;
    // The handler is set before Form_Activate, because that call does not return until the modal
    // selector has closed. When `scelta` is 0 nothing is set, and `selettoreAperto` stays false.
    if (scelta)
        quandoAppare<Seldoma>([&](Seldoma& s) {
            selettoreAperto = true;
            confermaDomanda(s, scelta);
        });
    m.Form_Activate();

    QCOMPARE(selettoreAperto, scelta != 0);
    // With corrente 41 and scelta 43 the expected number is 43; with scelta 0 it is the current
    // 41.
    const int attesa = scelta ? scelta : corrente;
    QCOMPARE(Stato::NumDomaCorrente, attesa);
    QCOMPARE(etichetta(m, "LblNumDoma")->text(), QString::number(attesa));
    QCOMPARE(etichetta(m, "lblCodOpe")->text(), QStringLiteral("7"));
    QVERIFY(!m.PrimaAttivazione());
    QVERIFY(controllo<QFrame>(m, "panel_Attesa")->isHidden());
    // overrideCursor() is null when no application-wide cursor is in force, so a waiting cursor
    // left behind by the activation would be caught here.
    QVERIFY(!QApplication::overrideCursor());
    // Qt gives the shape BitmapCursor to a cursor built from a picture. The button and lblAggiorna
    // must have one, while Label3 serves as the counterexample that the picture is not put on
    // everything.
    QCOMPARE(pulsante(m, "cmdOpe")->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(etichetta(m, "lblAggiorna")->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(etichetta(m, "Label3")->cursor().shape() != Qt::BitmapCursor);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    // Later activations refresh the header only: the selector is not forced again.
    m.Form_Activate();
    QCOMPARE(Stato::NumDomaCorrente, attesa);
}

void TestMain::selettoreLasciatoSenzaDomandaTermina()
{
    Main m;
    m.Form_Load();
    quandoAppare<Seldoma>([](Seldoma& s) {
        // Confirming with an empty list brings one box and cancelling brings another. Each answer
        // is queued just before its own click, so the OK goes to the first and the No to the
        // second.
        DialoghiScriptati::accoda(vbOK);   // "E' necessario inserire una domanda"
        s.findChild<QAbstractButton*>("cmdConfer")->click();
        // "No" is the answer that leaves the selector without an application, and the end of the
        // program then comes out of Form_Activate itself.
        DialoghiScriptati::accoda(vbNo);
        s.findChild<QAbstractButton*>("cmdAnnul")->click();
    });
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, m.Form_Activate());
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Selezione Domanda"));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbExclamation + vbYesNo);
    QVERIFY(!CorsiDB().aperta());
    // This way out also leaves the rotating copy behind, as cmdEsci does in
    // esciChiudeLaBaseDatiETermina.
    QVERIFY(QFile::exists(a_->percorso("backup.001")));
}

void TestMain::dopoLaPrimaInstallazioneMostraAiuto()
{
    Stato::FileAiuto = a_->percorso("QZ41VMK.html");
    // An empty file is enough here: the scripted dialogs record which help was asked for.
    QFile aiuto(Stato::FileAiuto);
    QVERIFY(aiuto.open(QIODevice::WriteOnly));
    aiuto.close();
    inserisciDomanda(41);
    rendiCorrente(41);
    Stato::InstallazioneAppenaEseguita = true;
    Stato::InstallazioneInCorso = true;
    Main m;
    m.Form_Load();
    m.Form_Activate();
    QVERIFY(!Stato::InstallazioneInCorso);
    // The help has already been opened once by the activation, so this click makes the second
    // entry. Both must name the same file and carry the same number, whichever way the help was
    // asked for.
    pulsante(m, "cmdHelp")->click();
    const auto guide = DialoghiScriptati::mostrate();
    QCOMPARE(guide.size(), 2);
    for (const auto& g : guide) {
        QCOMPARE(g.tipo, QStringLiteral("MostraGuida"));
        QCOMPARE(g.testo, Stato::FileAiuto);
        QCOMPARE(g.stile, 20000);
    }
}

// The menu is shown as start-up shows it, no application chosen yet, and the window
// system has not made it the active window yet (the frame still is); its first
// activation opens the help by itself, then the selector (two applications): the
// selector opens above the help with the keys, and Escape typed into it opens its box
// above the help too; "Sì" goes back to the choice. Once chosen, the help is above the
// menu it was asked from.
void TestMain::selezioneDellaPrimaInstallazioneSopraLAiuto()
{
    Stato::FileAiuto = a_->percorso("QZ41VMK.html");
    scriviGuidaLunga(Stato::FileAiuto, {20000});
    inserisciDomanda(41);
    inserisciDomanda(42);
    // No application is current, so the selector has to open and cannot be skipped.
    rendiCorrente(0);
    Stato::InstallazioneAppenaEseguita = true;
    Stato::InstallazioneInCorso = true;
    // Real windows are needed to see which one lies above the other, so scripting is off from
    // here. It is turned on again before the first check, because a failing check returns from the
    // function at once and would leave it off for the tests that follow.
    DialoghiScriptati::disattiva();
    // Both lists start with a failure message. If a window never appears its handler never runs,
    // the message stays, and the check at the end reports it; a handler that does run overwrites
    // it with the obstacles it found.
    QStringList ostacoli = {QStringLiteral("la selezione non si è aperta")};
    QStringList ostacoliScatola = {QStringLiteral("Esc non ha aperto la domanda della selezione")};
    quandoAppare<Seldoma>([&](Seldoma& s) {
        ostacoli = ostacoliSopraLaGuida(s);
        // Set before Escape is typed, because the box runs modally and the key event does not come
        // back until the box has been answered.
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            ostacoliScatola = ostacoliSopraLaGuida(box);
            pulsanteDellaScatola(box, QStringLiteral("Sì"))->click();
        });
        // The key goes to whichever window has the focus and not to `s` directly, so it reaches
        // the selector only if the selector really took the keys from the help.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        confermaDomanda(s, 41);
    });
    const auto cornice = mostra<QWidget>();
    Main& m = FormMain();
    m.show();
    cornice->activateWindow();
    m.Form_Activate();
    DialoghiScriptati::attiva();
    QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    QVERIFY2(ostacoliScatola.isEmpty(), qPrintable(ostacoliScatola.join(u'\n')));
    QCOMPARE(Stato::NumDomaCorrente, 41);
    QCOMPARE(ostacoliAllaGuida(m), QStringList());
}

void TestMain::intestazione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<QString>("suggerimento");
    // The limit is 24 characters. Adding "X" gives 24 and the name is shown whole with no tooltip;
    // adding "XY" gives 25, so the first 24 are shown, followed by three dots, and the tooltip
    // carries the full name.
    const QString base = QStringLiteral("Centro Studi Formazione");   // 23 characters
    QTest::newRow("24 caratteri: intero") << base + "X" << "-  " + base + "X" << "";
    QTest::newRow("25 caratteri: troncato") << base + "XY" << "-  " + base + "X..." << base + "XY";
}

void TestMain::intestazione()
{
    QFETCH(QString, nome);
    QFETCH(QString, mostrato);
    QFETCH(QString, suggerimento);
    auto m = menuAttivo(41);
    // The state is changed after the first activation and the menu is activated again, which shows
    // that the header is rewritten from Stato on later activations too.
    Stato::DenominazioneOPDomanda = nome;
    Stato::OperatoreDomanda = "0042";
    Stato::GrupOpeDomanda = "B";
    Stato::DesProvDomanda = "Treviso";
    m->Form_Activate();
    QCOMPARE(etichetta(*m, "lblDenOpe")->text(), mostrato);
    QCOMPARE(etichetta(*m, "lblDenOpe")->toolTip(), suggerimento);
    // The operator code loses its leading zeros on display: "0042" in the state is shown as "42".
    QCOMPARE(etichetta(*m, "lblCodOpe")->text(), QStringLiteral("42"));
    QCOMPARE(etichetta(*m, "lblGrOpe")->text(), QStringLiteral("B"));
    QCOMPARE(etichetta(*m, "lblDenProv")->text(), QStringLiteral("Treviso"));
}

void TestMain::pulsanteAggiornaSegueLaStampaDefinitiva_data()
{
    QTest::addColumn<QString>("versione");
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<bool>("abilitato");
    QTest::addColumn<bool>("etichettaNascosta");
    // A final print disables the update on a SERVER but leaves its label in sight, greyed. On a
    // CLIENT the label is hidden altogether, and an unprinted application does not bring the
    // update back.
    QTest::newRow("SERVER, non stampata") << "SERVER" << false << true << false;
    QTest::newRow("SERVER, stampata") << "SERVER" << true << false << false;
    QTest::newRow("CLIENT, non stampata") << "CLIENT" << false << false << true;
}

void TestMain::pulsanteAggiornaSegueLaStampaDefinitiva()
{
    QFETCH(QString, versione);
    QFETCH(bool, stampata);
    QFETCH(bool, abilitato);
    QFETCH(bool, etichettaNascosta);
    a_ = std::make_unique<Ambiente>(iniConVersione(versione));
    a_->apriDB();
    auto m = menuAttivo(41);
    Stato::DomandaStampataCorrente = stampata;
    m->Form_Activate();
    QCOMPARE(pulsante(*m, "cmdAggInst")->isEnabled(), abilitato);
    QCOMPARE(etichetta(*m, "lblAggiorna")->isEnabled(), abilitato);
    QCOMPARE(etichetta(*m, "lblAggiorna")->isHidden(), etichettaNascosta);

    // Back to an unprinted application: a SERVER offers the update again.
    Stato::DomandaStampataCorrente = false;
    m->Form_Activate();
    QCOMPARE(pulsante(*m, "cmdAggInst")->isEnabled(), versione == "SERVER");
}

void TestMain::cancelloSenzaDomanda_data()
{
    QTest::addColumn<QString>("nome");
    for (const char* p : {"cmdOpe", "cmdSoggPromotori", "cmdPianoArea", "cmdCorsi", "cmdAllega", "cmdStBozza",
                          "cmdInvia1", "cmdAggInst"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestMain::cancelloSenzaDomanda()
{
    QFETCH(QString, nome);
    auto m = menuAttivo(41);
    registraFinestre();
    RegistraFinestraMenu(PulsanteMenu::cmdAggInst, {});   // without the update, the menu applies the gate itself
    // The check is made to succeed, so that the missing application is the one thing left that can
    // stop the draft and the sending.
    RegistraControlloDomanda([] { return true; });
    Stato::NumDomaCorrente = 0;
    DialoghiScriptati::accoda(vbOK);
    // click() has no effect on a disabled button. Forcing it enabled makes sure that the click
    // handler runs and that its own gate is what is tested.
    pulsante(*m, nome)->setEnabled(true);
    pulsante(*m, nome)->click();
    // The whole list is compared, so a second box after the gate's message would fail as well.
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<DialoghiScriptati::Finestra>{{"MsgBox", TestoCancello, "Funzione non disponibile", vbExclamation}}));
    QVERIFY(aperte_.isEmpty());
}

void TestMain::pulsanteSenzaFinestraNonDisponibile()
{
    auto m = menuAttivo(41);
    // No window is registered yet, as cleanup() removed the earlier ones, so the menu itself has
    // to answer the click with a box.
    DialoghiScriptati::accoda(vbOK);
    pulsante(*m, "cmdPianoArea")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox", NonDisponibile, TitoloProgramma(), vbInformation}));

    registraFinestre();
    pulsante(*m, "cmdOpe")->click();
    pulsante(*m, "cmdPianoArea")->click();
    pulsante(*m, "cmdProvaStampa")->click();
    QCOMPARE(aperte_, (QStringList{"cmdOpe", "cmdPianoArea", "cmdProvaStampa"}));

    // The menu's own windows need no registration.
    pulsante(*m, "cmdBackup")->click();
    auto* backup = m->findChild<frmBackup*>();
    QVERIFY(backup && backup->isVisible());
    // The database is closed for as long as the backup window is open, and closing the window
    // opens it again. Code that runs meanwhile cannot count on a connection.
    QVERIFY(!CorsiDB().aperta());
    backup->close();
    QVERIFY(CorsiDB().aperta());
}

// As with a click: the keyboard reaches the buttons with Tab, and Enter presses them.
void TestMain::invioSulPulsanteColFuoco()
{
    auto m = menuAttivo(41);
    registraFinestre();
    m->show();
    // Qt gives the keyboard focus to a widget only inside the active window, so the wait has to
    // come before setFocus.
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    for (const char* nome : {"cmdOpe", "cmdProvaStampa"}) {
        pulsante(*m, nome)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(pulsante(*m, nome)->hasFocus());
        QTest::keyClick(pulsante(*m, nome), Qt::Key_Return);
    }
    QCOMPARE(aperte_, (QStringList{"cmdOpe", "cmdProvaStampa"}));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestMain::soggettiPromotoriSenzaAnagrafica()
{
    auto m = menuAttivo(41);
    registraFinestre();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*m, "cmdSoggPromotori")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Nessun Soggetto Promotore/Sostenitore presente. Scaricare uno o più "
                                          "Soggetti tramite l'apposita funziona di aggiornamento Base Dati.",
                                          "Attenzione!", vbCritical}));
    QVERIFY(aperte_.isEmpty());

    // The row is added while the menu is open and the second click finds it, so the table must be
    // read at each click and not once at load. The recordset used for that must be closed again
    // afterwards.
    a_->esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('P', 1)");
    pulsante(*m, "cmdSoggPromotori")->click();
    QCOMPARE(aperte_, QStringList{"cmdSoggPromotori"});
    QVERIFY(!DE().rs("PromotoriSostenitori_Oper").aperto());
}

void TestMain::corsi_data()
{
    QTest::addColumn<bool>("parametri");
    QTest::addColumn<QVariant>("piano");
    QTest::addColumn<bool>("rigaSparita");
    QTest::addColumn<QString>("messaggio");   // empty: the seat picker opens
    const QString senzaParametri = QStringLiteral(
        "Per la provincia di '' non sono attualmente presenti i parametri attinenti questa direttiva.\n"
        "Effettuare l'aggiornamento della base dati.\n"
        "Se anche dopo l'aggiornamento detti parametri non fossero presenti, contattare il proprio referente "
        "provinciale.");
    const QString senzaPiano = QStringLiteral(
        "Prima di procedere all'inserimento dei corsi è necessario compilare la Sezione 2 - Zeltaro");
    QTest::newRow("senza parametri, piano compilato") << false << QVariant("Piano 2018") << false << senzaParametri;
    // A Null plan, an empty plan and an application row that no longer exists are three different
    // answers from the database, and all three must lead to the same message.
    QTest::newRow("piano Null") << true << QVariant() << false << senzaPiano;
    QTest::newRow("piano vuoto") << true << QVariant("") << false << senzaPiano;
    QTest::newRow("riga della domanda sparita") << true << QVariant("Piano 2018") << true << senzaPiano;
    QTest::newRow("parametri e piano") << true << QVariant("Piano 2018") << false << QString();
}

void TestMain::corsi()
{
    QFETCH(bool, parametri);
    QFETCH(QVariant, piano);
    QFETCH(bool, rigaSparita);
    QFETCH(QString, messaggio);
    auto m = menuAttivo(41);
    registraFinestre();
    if (parametri)
        a_->esegui("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('0', 1000, 50000)");
    // No WHERE is needed: application 41, inserted by menuAttivo, is the only row in the table. An
    // invalid QVariant is stored as Null, while QVariant("") is stored as empty text.
    a_->esegui("UPDATE Domande SET DenomVKR = ?", {piano});
    if (rigaSparita)
        a_->esegui("DELETE FROM Domande");
    if (!messaggio.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(*m, "cmdCorsi")->click();
    if (messaggio.isEmpty()) {
        QCOMPARE(aperte_, QStringList{"cmdCorsi"});
        // Before opening the window the menu leaves it its starting data in the shared state: the
        // same TLR as current and as selected, and "Main" as the caller.
        QCOMPARE(Stato::TLRCorrente, QStringLiteral("0001"));
        QCOMPARE(Stato::TLRSelezionato, QStringLiteral("0001"));
        QCOMPARE(Stato::FormChiamante, QStringLiteral("Main"));
        return;
    }
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox", messaggio, "Funzione non disponibile", vbCritical}));
    QVERIFY(aperte_.isEmpty());
}

void TestMain::bozzaSenzaSedeLegale()
{
    auto m = menuAttivo(41);
    registraFinestre();
    int controlli = 0;
    RegistraControlloDomanda([&] { return ++controlli, true; });
    // The operator does have a component, but of type 'SO'. The menu must look for type 'SL', the
    // one used in the test below, and not for just any component.
    a_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('A', 7, 2, 'SO')");
    DialoghiScriptati::accoda(vbOK);
    pulsante(*m, "cmdStBozza")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Sede Legale del Soggetto Attuatore non trovata! Impossibile stampare la "
                                          "bozza della domanda.",
                                          "Stampa Bozza", vbCritical}));
    // The registered office is looked for before the application check, so the check must not have
    // run at all.
    QCOMPARE(controlli, 0);
    QVERIFY(aperte_.isEmpty());
}

void TestMain::bozzaEInvioPassanoDalControllo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("esito");
    QTest::newRow("bozza, controllo superato") << "cmdStBozza" << true;
    QTest::newRow("bozza, controllo fallito") << "cmdStBozza" << false;
    QTest::newRow("invio, controllo superato") << "cmdInvia1" << true;
    QTest::newRow("invio, controllo fallito") << "cmdInvia1" << false;
}

void TestMain::bozzaEInvioPassanoDalControllo()
{
    QFETCH(QString, nome);
    QFETCH(bool, esito);
    auto m = menuAttivo(41);
    registraFinestre();
    int controlli = 0;
    RegistraControlloDomanda([&] { return ++controlli, esito; });
    // These two rows satisfy what each button asks for before the check: an 'SL' component for the
    // draft and a course on application 41 for the sending. The outcome then depends on `esito`
    // alone.
    a_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('A', 7, 1, 'SL')");
    a_->esegui("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (41, '0001', 1, '0001')");
    pulsante(*m, nome)->click();
    QCOMPARE(controlli, 1);
    QCOMPARE(aperte_, esito ? QStringList{nome} : QStringList{});
    // When the check fails the menu adds no box of its own, and simply does not open the window.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // Compared for both outcomes: the print title is set even when the check fails and nothing is
    // opened.
    if (nome == "cmdStBozza")
        QCOMPARE(Stato::TitoloStampa, QStringLiteral("Stampa Bozza"));
}

void TestMain::invioSenzaCorsi()
{
    auto m = menuAttivo(41);
    registraFinestre();
    int controlli = 0;
    RegistraControlloDomanda([&] { return ++controlli, true; });
    a_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (42, 'A', 7, 42)");
    // The course belongs to application 42 while 41 is current. A search that did not filter on
    // the current application would find it and let the sending go on.
    a_->esegui("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (42, '0001', 1, '0001')");
    DialoghiScriptati::accoda(vbOK);
    pulsante(*m, "cmdInvia1")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Nessun corso sulla domanda selezionata: impossibile stampare e inviare "
                                          "la domanda!",
                                          "Invio domanda", vbCritical}));
    QCOMPARE(controlli, 0);
    QVERIFY(aperte_.isEmpty());
}

void TestMain::esciChiudeLaBaseDatiETermina()
{
    auto m = menuAttivo(41);
    // The handler is called directly and not through a click, so the exception reaches the test
    // without having to cross Qt's signal delivery.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, m->cmdEsci_Click());
    QVERIFY(!CorsiDB().aperta());
    // A SERVER installation keeps its rotating copy on exit.
    QVERIFY(QFile::exists(a_->percorso("backup.001")));
    QVERIFY(QFile::exists(a_->percorso("001.lst")));
}

namespace {

// A backup written with the window while the database held `domande`; the database is
// then emptied of applications.
QString archivioDi(const QList<int>& domande, const QString& cartella)
{
    for (int d : domande)
        inserisciDomanda(d, "Ente archiviato " + QString::number(d));
    const QString archivio = cartella + "archivio.zip";
    auto* backup = new frmBackup;
    backup->show();
    casella(*backup, "txtFileBak")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*backup, "cmdConfermaBak")->click();
    pulsante(*backup, "cmdEsci_0")->click();
    // A deletion put off with deleteLater waits for the event loop, which is not running here.
    // Sending those events now lets it happen before the test goes on to open a backup window of
    // its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Needs the database open again, so it comes after the backup window has closed. The
    // operator's registry row is left in place.
    CorsiDB().Execute("DELETE FROM Domande");
    return archivio;
}

} // namespace

void TestMain::recuperoRiprendeLaDomanda_data()
{
    QTest::addColumn<QList<int>>("nellArchivio");
    QTest::addColumn<int>("scelta"); // in the selector; 0: no selector
    QTest::addColumn<int>("attesa");
    // The menu is on 41 in each row. If the archive holds 41 it stays current even beside 52; if
    // it holds just 52, that one is taken without asking; with 52 and 53 the selector opens and 53
    // is chosen.
    QTest::newRow("la domanda corrente è nell'archivio") << QList<int>{41, 52} << 0 << 41;
    QTest::newRow("un'altra domanda sola") << QList<int>{52} << 0 << 52;
    QTest::newRow("altre domande: si sceglie") << QList<int>{52, 53} << 53 << 53;
}

// After a restore the menu shows an application the restored database holds, read from
// its row, chosen as at start-up.
void TestMain::recuperoRiprendeLaDomanda()
{
    QFETCH(QList<int>, nellArchivio);
    QFETCH(int, scelta);
    QFETCH(int, attesa);
    // The archive is made first because making it empties Domande. menuAttivo then inserts its own
    // 41 with the default name, so "Ente archiviato 41" in the header can only come from the
    // restored row.
    const QString archivio = archivioDi(nellArchivio, a_->cartella());
    auto m = menuAttivo(41);

    pulsante(*m, "cmdBackup")->click();
    auto* backup = m->findChild<frmBackup*>();
    controllo<QTabWidget>(*backup, "SSTab1")->setCurrentIndex(1);
    casella(*backup, "txtFileZip")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*backup, "cmdConfermaZip")->click();
    bool selettoreAperto = false;
    // Set before the restore page is left, since the selector opens only once the menu takes over
    // again.
    if (scelta)
        quandoAppare<Seldoma>([&](Seldoma& s) {
            selettoreAperto = true;
            confermaDomanda(s, scelta);
        });
    pulsante(*backup, "cmdEsci_1")->click();

    // The header may be refreshed after the click has returned, so this comparison lets events run
    // and retries. It has to stay first: the plain checks below rely on the refresh being over.
    QTRY_COMPARE(etichetta(*m, "lblDenOpe")->text(), "-  Ente archiviato " + QString::number(attesa));
    QCOMPARE(etichetta(*m, "LblNumDoma")->text(), QString::number(attesa));
    QCOMPARE(selettoreAperto, scelta != 0);
    QCOMPARE(Stato::NumDomaCorrente, attesa);
    QVERIFY(pulsante(*m, "cmdOpe")->isEnabled());
}

QTEST_MAIN(TestMain)
#include "tst_main.moc"
