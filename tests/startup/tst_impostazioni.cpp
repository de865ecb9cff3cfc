// The installation settings windows: the mode and database choice with its checks,
// the SERVER/CLIENT choice with the CLIENT renames, and the exit questions.
#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "Frm_Impostazioni.h"
#include "GuidaSopra.h"
#include "ImmaginePulsante.h"
#include "Immagini.h"
#include "Inizializza.h"
#include "MsgBox.h"
#include "Programma.h"
#include "SplashScreen.h"
#include "Stato.h"
#include "TastoInvio.h"
#include "clsFileINI.h"
#include "frmServerClient.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The key stays in the INI with an empty value, which is how the role tests get a program with no
// role chosen. The default text is copied into a QString first because replace() edits in place.
QString iniSenzaVersione()
{
    return QString(Ambiente::iniPredefinito()).replace("Versione=SERVER\n", "Versione=\n");
}

// The section is selected by a separate call before the read, so the two lines must keep this
// order. The fallback text differs from an empty string, so tests that expect an empty role do not
// accept it in place of one.
QString versioneNelINI()
{
    FileINI().setSezione("Installazione");
    return FileINI().Leggi("Versione", "<assente>");
}

// The answer is queued before the click because the click itself opens the file dialog that
// consumes it. An empty choice stands for a cancelled dialog.
void sfoglia(const QDialog& finestra, const QString& scelta)
{
    DialoghiScriptati::accoda(scelta);
    pulsante(finestra, "cmdSfoglia")->click();
}

} // namespace

// Each test starts from the Ambiente built by init() and may swap it for one with a different INI.
// Stato and the scripted dialogs are reached through static names rather than through this object,
// so what a test leaves in them can reach the next one.
class TestImpostazioni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InvioPremeIlPulsante(); }
    void init();
    // QtTest runs this after each test function or data row, even a failed one, when the windows
    // local to the test are already destroyed.
    void cleanup() { a_.reset(); }

    void salvaDaIlModoEIlFileScelto_data();
    void salvaDaIlModoEIlFileScelto();
    void salvaRifiuta_data();
    void salvaRifiuta();
    void percorsoLungoMostratoTroncato_data();
    void percorsoLungoMostratoTroncato();
    void sfogliaAnnullatoTieneLaScelta();
    void invioSoloSulPulsanteColFuoco();
    void immaginiDeiPulsanti();
    void aiutoMancante();
    void aiutoUsabileSopraLaFinestra();
    void uscitaChiedeConferma_data();
    void uscitaChiedeConferma();
    void ruoloMancanteChiestoFinoAllaScelta();
    void ruoloSenzaScelta();
    void rinomineClient_data();
    void rinomineClient();
    void rinominaClientSuUnNomePreso();
    void avvioSenzaTipoChiedeEScrive();

private:
    // Assigning a new Ambiente builds it while the old one still exists; the old one is destroyed
    // only afterwards.
    std::unique_ptr<Ambiente> a_;
};

// Writes the help file because Frm_Impostazioni shows a message on construction when it is
// missing, which would add a dialog to those the tests count. The static Stato fields are emptied
// so that a value found later was put there by the window under test.
void TestImpostazioni::init()
{
    a_ = std::make_unique<Ambiente>();
    scriviFile(a_->percorso("QZ41VMK.html"), "x");
    Stato::TipoInstallazione.clear();
    Stato::PercorsoDB.clear();
    Stato::NomeFileDB.clear();
}

void TestImpostazioni::salvaDaIlModoEIlFileScelto_data()
{
    QTest::addColumn<QString>("opzioneScelta");
    QTest::addColumn<QString>("nomeFile");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("locale") << "opt_Locale" << "QZ41VMK.db" << "StandAlone";
    QTest::newRow("in rete") << "opt_InRete" << "QZ41VMK.db" << "Multiutenza";
    // The extension check must ignore case, and the file name must reach Stato with its capitals
    // unchanged.
    QTest::newRow("estensione maiuscola") << "opt_Locale" << "ALTRO.DB" << "StandAlone";
}

void TestImpostazioni::salvaDaIlModoEIlFileScelto()
{
    QFETCH(QString, opzioneScelta);
    QFETCH(QString, nomeFile);
    QFETCH(QString, tipo);
    const QString percorso = a_->percorso(nomeFile);
    // Writes a placeholder only for a name not yet in the folder, so an existing database is not
    // overwritten.
    if (!QFile::exists(percorso))
        scriviFile(percorso, "x");
    // Taken before the window is built, to show at the end that confirming changes only Stato. The
    // INI is written by the start-up, as avvioSenzaTipoChiedeEScrive checks.
    const QByteArray iniPrima = leggiFile(a_->percorso("QZ41VMK.INI"));

    Frm_Impostazioni f;
    // Local mode is preselected, so the rows that choose opt_Locale confirm the default and only
    // "in rete" changes it.
    QVERIFY(opzione(f, "opt_Locale")->isChecked());
    opzione(f, opzioneScelta)->setChecked(true);
    sfoglia(f, percorso);
    const auto dialogo = DialoghiScriptati::ultima();
    QCOMPARE(dialogo.tipo, QStringLiteral("ScegliFile"));
    QCOMPARE(dialogo.titolo, QStringLiteral("Scegliere il database"));
    QCOMPARE(dialogo.testo, QStringLiteral("Base dati QZ41VMK (*.db)|*.db"));
    pulsante(f, "Cmd_Ok")->click();

    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(Stato::TipoInstallazione, tipo);
    QCOMPARE(Stato::PercorsoDB, percorso);
    QCOMPARE(Stato::NomeFileDB, nomeFile);
    QCOMPARE(leggiFile(a_->percorso("QZ41VMK.INI")), iniPrima);
    // The file dialog is the only one recorded: a successful save shows no message.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

void TestImpostazioni::salvaRifiuta_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("messaggio");
    // An empty choice makes the test skip the file dialog altogether, so the window is confirmed
    // with no database ever selected.
    QTest::newRow("nessun file") << "" << "Selezionare una base dati.";
    QTest::newRow("mdb") << "vecchio.mdb" << "Il file selezionato non è una base dati del programma.";
    QTest::newRow("accdb") << "vecchio.accdb" << "Il file selezionato non è una base dati del programma.";
    // This name has the right extension and is never created, so it gets past the extension check
    // and reaches the one for existence.
    QTest::newRow("inesistente") << "assente.db" << "File inesistente.";
}

void TestImpostazioni::salvaRifiuta()
{
    QFETCH(QString, scelta);
    QFETCH(QString, messaggio);
    // The old-format files really exist, so their refusal comes from the extension and not from a
    // missing file.
    for (const char* nome : {"vecchio.mdb", "vecchio.accdb"})
        scriviFile(a_->percorso(nome), "x");

    Frm_Impostazioni f;
    opzione(f, "opt_InRete")->setChecked(true);
    if (!scelta.isEmpty())
        sfoglia(f, a_->percorso(scelta));
    // Queued after the file choice, because answers are used in the order the dialogs open: first
    // the file dialog, then the error box.
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "Cmd_Ok")->click();

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, messaggio);
    QCOMPARE(box.titolo, QStringLiteral("Controllo dati"));
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(f.result() != QDialog::Accepted);
    // The mode is stored even though the database is refused. init() emptied the field, so the
    // value comes from this click, while path and file name stay empty.
    QCOMPARE(Stato::TipoInstallazione, QStringLiteral("Multiutenza"));
    QVERIFY(Stato::PercorsoDB.isEmpty());
    QVERIFY(Stato::NomeFileDB.isEmpty());
}

void TestImpostazioni::percorsoLungoMostratoTroncato_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::newRow("55 caratteri") << 55;
    QTest::newRow("56 caratteri") << 56;
}

void TestImpostazioni::percorsoLungoMostratoTroncato()
{
    QFETCH(int, lunghezza);
    // The 3 is the length of ".db". With a folder text of 20 characters and a target of 55, 55 -
    // 20 - 3 leaves 32 letters, and 20 + 32 + 3 gives 55 again. The comparison below confirms the
    // total, including any separator.
    const int resto = lunghezza - int(a_->cartella().size()) - 3;
    QVERIFY2(resto > 0, "cartella temporanea troppo lunga");
    const QString percorso = a_->percorso(QString(resto, 'b') + ".db");
    QCOMPARE(percorso.size(), lunghezza);
    scriviFile(percorso, "x");

    Frm_Impostazioni f;
    sfoglia(f, percorso);
    QLineEdit* txt = casella(f, "txtDatabase");
    // 55 is the last length shown whole and without a tooltip. At 56 the box holds the first 55
    // characters plus three dots, 58 in all, and the tooltip carries the full path.
    if (lunghezza <= 55) {
        QCOMPARE(txt->text(), percorso);
        QVERIFY(txt->toolTip().isEmpty());
    } else {
        QCOMPARE(txt->text(), percorso.left(55) + "...");
        QCOMPARE(txt->toolTip(), percorso);
    }
    // Confirming must store the full path, so the window cannot take it back from the shortened
    // text in the box.
    pulsante(f, "Cmd_Ok")->click();
    QCOMPARE(Stato::PercorsoDB, percorso);
}

void TestImpostazioni::sfogliaAnnullatoTieneLaScelta()
{
    Frm_Impostazioni f;
    sfoglia(f, a_->percorsoDB());
    // The second dialog is cancelled; the path from the first must survive both in the box and in
    // what Cmd_Ok stores.
    sfoglia(f, QString());
    QCOMPARE(casella(f, "txtDatabase")->text(), a_->percorsoDB());
    pulsante(f, "Cmd_Ok")->click();
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(Stato::PercorsoDB, a_->percorsoDB());
}

// The window has no default button: Enter in the box presses nothing, Enter on
// "Sfoglia..." opens the file dialog.
void TestImpostazioni::invioSoloSulPulsanteColFuoco()
{
    Frm_Impostazioni f;
    f.show();
    // A widget has keyboard focus only in the active window, so without this wait the hasFocus()
    // checks below could fail.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    for (const char* nome : {"txtDatabase", "cmdSfoglia"}) {
        auto* controllo = f.findChild<QWidget*>(nome);
        controllo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(controllo->hasFocus());
        // Only the button is expected to open a dialog, so only its turn queues an answer, here a
        // cancel. The text box comes first, with nothing queued.
        if (controllo == pulsante(f, "cmdSfoglia"))
            DialoghiScriptati::accoda(QString());
        QTest::keyClick(controllo, Qt::Key_Return);
    }
    // Exactly one entry proves that Enter in the text box opened nothing. The filter itself
    // contains a bar, so the entry reads as type, title, two filter pieces and style.
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList{"ScegliFile|Scegliere il database|Base dati QZ41VMK (*.db)|*.db|0"});
    QVERIFY(f.isVisible());
}

// "Salva" shows the save picture, the exit and help buttons their own.
void TestImpostazioni::immaginiDeiPulsanti()
{
    Frm_Impostazioni f;
    QVERIFY(MostraImmagine(*pulsante(f, "Cmd_Ok"), Immagini::imgSalva()));
    QVERIFY(MostraImmagine(*pulsante(f, "cmdEsci"), Immagini::imgExit()));
    QVERIFY(MostraImmagine(*pulsante(f, "cmdHelp"), Immagini::imgHelp()));
}

void TestImpostazioni::aiutoMancante()
{
    // The file must go, and the answer must be queued, before the window is built, because the
    // constructor already looks for the help and reports it missing.
    QFile::remove(a_->percorso("QZ41VMK.html"));
    DialoghiScriptati::accoda(vbOK);
    Frm_Impostazioni f;
    // The path is recorded even when the file is absent, which lets the last part of this test
    // create the file at that very place.
    QCOMPARE(Stato::FileAiuto, a_->percorso("QZ41VMK.html"));
    auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("File di Aiuto non presente"));
    QCOMPARE(box.titolo, QStringLiteral("Imposta Aiuto"));
    QCOMPARE(box.stile, vbExclamation);

    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdHelp")->click();
    box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("Aiuto"));
    QCOMPARE(box.stile, vbInformation);

    // The same window finds the file created after it opened, so the presence of the help is
    // checked at each request and not remembered from construction.
    scriviFile(Stato::FileAiuto, "x");
    QTest::keyClick(&f, Qt::Key_F1);
    box = DialoghiScriptati::ultima();
    QCOMPARE(box.tipo, QStringLiteral("MostraGuida"));
    QCOMPARE(box.stile, 15000);
}

// The window runs modally, as at start-up: its help comes up above it and the keyboard
// scrolls the help while the window stays open; the help is a window of its own, which
// the window's closing does not take along.
void TestImpostazioni::aiutoUsabileSopraLaFinestra()
{
    scriviGuidaLunga(a_->percorso("QZ41VMK.html"), {15000});
    // With scripting off the help button opens the real help window instead of recording a
    // request.
    DialoghiScriptati::disattiva();
    Frm_Impostazioni f;
    // Starts with an entry so that the test fails if the callback never runs; the callback
    // replaces it with the obstacles it really found.
    QStringList ostacoli = {QStringLiteral("la finestra non si è aperta")};
    bool mostrata = false;
    // Registered before exec(), which blocks until the window closes. The callback ends that wait
    // through done(), and only stores its findings, since a QVERIFY inside it would return from
    // the lambda and not from the test.
    quandoAppare<Frm_Impostazioni>([&](Frm_Impostazioni& aperta) {
        pulsante(aperta, "cmdHelp")->click();
        ostacoli = ostacoliAllaGuida(aperta);
        mostrata = FinestraGuida::istanza()->isVisible();
        aperta.done(QDialog::Accepted);
    });
    f.exec();
    // Must come before the checks: a failing QVERIFY returns at once and would leave scripting off
    // for the tests that follow.
    DialoghiScriptati::attiva();
    QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    QVERIFY(mostrata);
    FinestraGuida* guida = FinestraGuida::istanza();
    QVERIFY(!guida->parentWidget());
    // The help window is reached through istanza() and outlives f, so it is hidden here to keep it
    // from staying on screen during later tests.
    guida->hide();
}

void TestImpostazioni::uscitaChiedeConferma_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("nomePulsante");
    QTest::addColumn<int>("risposta");
    QTest::newRow("esci, no") << "Frm_Impostazioni" << "cmdEsci" << vbNo;
    QTest::newRow("esci, sì") << "Frm_Impostazioni" << "cmdEsci" << vbYes;
    QTest::newRow("annulla, no") << "frmServerClient" << "cmdAnnulla" << vbNo;
    QTest::newRow("annulla, sì") << "frmServerClient" << "cmdAnnulla" << vbYes;
}

void TestImpostazioni::uscitaChiedeConferma()
{
    QFETCH(QString, finestra);
    QFETCH(QString, nomePulsante);
    QFETCH(int, risposta);
    std::unique_ptr<QDialog> f;
    if (finestra == "frmServerClient")
        f = std::make_unique<frmServerClient>();
    else
        f = std::make_unique<Frm_Impostazioni>();

    DialoghiScriptati::accoda(risposta);
    bool finito = false;
    // A yes ends the program by throwing FineProgramma out of the click. Catching it keeps the
    // test process running and tells the two answers apart, since a no simply returns.
    try {
        pulsante(*f, nomePulsante)->click();
    } catch (const Programma::FineProgramma&) {
        finito = true;
    }
    QCOMPARE(finito, risposta == vbYes);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Si è sicuri di voler interrompere l'installazione?"));
    QCOMPARE(box.titolo, QStringLiteral("Installazione"));
    QCOMPARE(box.stile, vbYesNo + vbInformation);
    // The role in the INI is the same after either answer: asking to leave writes nothing to it.
    QCOMPARE(versioneNelINI(), QStringLiteral("SERVER"));
}

// Closing the role window without a choice brings it back at once; nothing is written
// until a role is confirmed.
void TestImpostazioni::ruoloMancanteChiestoFinoAllaScelta()
{
    a_ = std::make_unique<Ambiente>(iniSenzaVersione());
    // The help file written by init() was in the folder of the Ambiente just replaced, so the new
    // one needs its own.
    scriviFile(a_->percorso("QZ41VMK.html"), "x");
    // A value that is neither role, so the final comparison shows that the confirmed choice
    // overwrote it.
    Stato::VersioneInstallazione = QStringLiteral("vecchia");
    int apparizioni = 0;
    QString versioneAllaSecondaApparizione;
    // Each callback registers the next one before the action that brings up the next window: the
    // second role window before close(), the settings window before cmdOK. The outermost is set
    // before f is built, so it also covers a window opened by the constructor.
    quandoAppare("frmServerClient", [&](QDialog& prima) {
        ++apparizioni;
        QVERIFY(!opzione(prima, "optServer")->isChecked());
        QVERIFY(!opzione(prima, "optClient")->isChecked());
        quandoAppare("frmServerClient", [&](QDialog& seconda) {
            ++apparizioni;
            versioneAllaSecondaApparizione = versioneNelINI();
            opzione(seconda, "optServer")->setChecked(true);
            quandoAppare("Frm_Impostazioni", [](QDialog& impostazioni) { impostazioni.done(QDialog::Rejected); });
            pulsante(seconda, "cmdOK")->click();
        });
        prima.close();
    });
    Frm_Impostazioni f;
    f.exec();

    // Counted outside the callbacks because a check failing inside one returns only from that
    // lambda; a missing second appearance shows up here.
    QCOMPARE(apparizioni, 2);
    QCOMPARE(versioneAllaSecondaApparizione, QString());
    QCOMPARE(versioneNelINI(), QStringLiteral("SERVER"));
    QCOMPARE(Stato::VersioneInstallazione, QStringLiteral("SERVER"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestImpostazioni::ruoloSenzaScelta()
{
    a_ = std::make_unique<Ambiente>(iniSenzaVersione());
    // Preset to a valid role so that the next check proves the constructor replaces it with the
    // empty value from the INI.
    Stato::VersioneInstallazione = QStringLiteral("SERVER");
    frmServerClient f;
    QVERIFY(Stato::VersioneInstallazione.isEmpty());
    QCOMPARE(f.windowTitle(), QString(22, ' ') + "Versione dell'applicativo");
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdOK")->click();
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"));
    QCOMPARE(box.titolo, QStringLiteral("Controllo dati"));
    QCOMPARE(box.stile, vbCritical);
    // The refused confirmation neither accepts the window nor writes a role, so the user can still
    // choose.
    QVERIFY(f.result() != QDialog::Accepted);
    QCOMPARE(versioneNelINI(), QString());
}

void TestImpostazioni::rinomineClient_data()
{
    QTest::addColumn<QStringList>("presenti");
    QTest::addColumn<QStringList>("dopo");
    QTest::newRow("nessun file") << QStringList{} << QStringList{};
    QTest::newRow("tutti") << QStringList{"QZ41VMK.db", "oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1"}
                           << QStringList{"QZ41VMK.cli", "compo.cli", "oper.cli", "sediocc.cli", "sediutil.cli"};
    QTest::newRow("alcuni, uno col nome nuovo già preso")
        << QStringList{"oper.tx1", "compo.tx1", "compo.cli", "sediutil.tx1"}
        << QStringList{"compo.cli", "compo.tx1", "oper.cli", "sediutil.cli"};
}

void TestImpostazioni::rinomineClient()
{
    QFETCH(QStringList, presenti);
    QFETCH(QStringList, dopo);
    // The folder must start without a database, since the "nessun file" row expects an empty
    // listing and the last row expects no QZ41VMK file.
    a_ = std::make_unique<Ambiente>(iniSenzaVersione(), false);
    for (const QString& nome : presenti)
        scriviFile(a_->percorso(nome), "x");

    frmServerClient f;
    opzione(f, "optClient")->setChecked(true);
    pulsante(f, "cmdOK")->click();

    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(versioneNelINI(), QStringLiteral("CLIENT"));
    QCOMPARE(Stato::VersioneInstallazione, QStringLiteral("CLIENT"));
    // Files that are absent or whose new name is taken are passed over without a message, and the
    // role is still saved.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QStringList file = QDir(a_->cartella()).entryList({"*.db", "*.tx1", "*.cli"}, QDir::Files, QDir::Name);
    QCOMPARE(file, dopo);
}

// A link to nothing that another account put at the database's new name takes that
// name: the database is not renamed, and nothing is written where the link points.
void TestImpostazioni::rinominaClientSuUnNomePreso()
{
    a_ = std::make_unique<Ambiente>(iniSenzaVersione(), false);
    const QTemporaryDir altrove;
    // This path is never created, so the link made below dangles. QFile::exists() follows links
    // and reports false for such a name, so that call alone would not show the name as taken.
    const QString fuori = altrove.filePath("preso.db");
    scriviFile(a_->percorso("QZ41VMK.db"), "base dati");
    QVERIFY(QFile::link(fuori, a_->percorso("QZ41VMK.cli")));

    frmServerClient f;
    opzione(f, "optClient")->setChecked(true);
    pulsante(f, "cmdOK")->click();

    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(leggiFile(a_->percorso("QZ41VMK.db")), QByteArray("base dati"));
    QCOMPARE(QFileInfo(a_->percorso("QZ41VMK.cli")).symLinkTarget(), fuori);
    // Writing through the link would have created preso.db here, so an empty folder shows that the
    // link was not followed.
    QVERIFY(contenutoCartella(altrove.path()).isEmpty());
}

// The start-up asks for the installation when [Installazione] Tipo is empty, even with
// a usable database in the INI, and stores the window's choice.
void TestImpostazioni::avvioSenzaTipoChiedeEScrive()
{
    a_ = std::make_unique<Ambiente>(QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo="));
    scriviFile(a_->percorso("QZ41VMK.html"), "x");
    const QString altro = a_->percorso("altro.db");
    scriviFile(altro, "x");
    // Shown first so that finding it gone when the settings window appears means the start-up
    // closed it.
    MostraSplash();
    // Starts as true so that the test fails if the settings window never appears.
    bool splashDuranteLaScelta = true;
    quandoAppare("Frm_Impostazioni", [&](QDialog& f) {
        splashDuranteLaScelta = SplashCaricato();
        opzione(f, "opt_InRete")->setChecked(true);
        sfoglia(f, altro);
        pulsante(f, "Cmd_Ok")->click();
    });
    // Opens the settings window and returns only after the callback has confirmed it, so the
    // callback has to be registered beforehand.
    ControllaFileINI();

    QVERIFY(!splashDuranteLaScelta);
    QCOMPARE(Stato::TipoInstallazione, QStringLiteral("Multiutenza"));
    FileINI().setSezione("Installazione");
    QCOMPARE(FileINI().Leggi("Tipo", QString()), QStringLiteral("Multiutenza"));
    // Mode and database live in different sections, so the section is switched before reading on.
    // versioneNelINI() selects its own section again.
    FileINI().setSezione("BaseDati");
    QCOMPARE(FileINI().Leggi("Database", QString()), altro);
    QCOMPARE(FileINI().Leggi("NFileDB", QString()), QStringLiteral("altro.db"));
    // The INI already had a role, and the missing mode must not change it.
    QCOMPARE(versioneNelINI(), QStringLiteral("SERVER"));
}

QTEST_MAIN(TestImpostazioni)
#include "tst_impostazioni.moc"
