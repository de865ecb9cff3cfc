/*
 * Tests how the program ends, finds its folder, keeps the user's settings and reads its command
 * line. The settings go to a temporary folder that main() sets up before the application object
 * exists, and some checks look at the file there directly rather than through the settings
 * functions. The executable has a second role: started with one special argument it runs no tests
 * and ends for real, so that fineTermina() can watch a process exit from outside. Everywhere else
 * init() has turned test mode on, in which the end of the program is an exception, and cleanup()
 * resets the state the tests share.
 */
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <stdexcept>

namespace {

// fineTermina() passes this to a second run of this executable, and main() compares it before
// anything else is set up.
const char* const ArgomentoFineReale = "--fine-reale";

// The user's configuration folder of this run; set before anything uses QSettings.
QString& casaUtente()
{
    static QString cartella;
    return cartella;
}

// Run as a child process: ends through Fine() outside test mode. What was printed
// before must reach the parent; what follows Fine() must never run.
int fineReale()
{
    Programma::allaFine([] { std::printf("azione\n"); });
    // A closing action that throws must not spoil the end: the parent still expects exit code 0
    // and the output of the other action.
    Programma::allaFine([] { throw std::runtime_error("chiusura fallita"); });
    // Standard output is a pipe here, so this text waits in the stdio buffer. It reaches the
    // parent only if ending the process flushes that buffer.
    std::printf("prima\n");
    Programma::Fine();
}

} // namespace

class TestProgramma : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cartellaProgramma_data();
    void cartellaProgramma();

    void impostazioniUtente();
    void emailUtente();
    void impostazioneInvariataNonRiscritta_data();
    void impostazioneInvariataNonRiscritta();

    void fineInModoTest();
    void fineTermina();

    void rigaComando_data();
    void rigaComando();
};

void TestProgramma::init()
{
    // In test mode Fine() throws FineProgramma instead of ending the process, which would take the
    // whole test run with it. The child run never gets here and so keeps the real behaviour.
    Programma::impostaModoTest(true);
}

void TestProgramma::cleanup()
{
    // A failed check returns from the test at once, so the shared state is reset here, where it
    // also happens after a failure and between data rows.
    qunsetenv("QZ41VMK_CARTELLA");
    RigaComando::imposta({});
    DialoghiScriptati::pulisci();
    DialoghiScriptati::disattiva();
}

void TestProgramma::cartellaProgramma_data()
{
    QTest::addColumn<bool>("impostata");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("attesa");

    const QString eseguibile = QCoreApplication::applicationDirPath() + '/';
    QTest::newRow("from the environment") << true << "/srv/qz41vmk" << "/srv/qz41vmk/";
    QTest::newRow("final slash kept single") << true << "/srv/qz41vmk/" << "/srv/qz41vmk/";
    // This row and the next have the same value and differ only in `impostata`: here the variable
    // exists and is empty, there it does not exist. Both must give the executable's folder.
    QTest::newRow("empty: the executable's folder") << true << "" << eseguibile;
    QTest::newRow("unset: the executable's folder") << false << "" << eseguibile;
}

void TestProgramma::cartellaProgramma()
{
    QFETCH(bool, impostata);
    QFETCH(QString, valore);
    QFETCH(QString, attesa);
    if (impostata)
        qputenv("QZ41VMK_CARTELLA", valore.toLocal8Bit());

    // The rows run in one process, so the folder must be worked out at each call: a value kept
    // from the first row would fail the last two.
    QCOMPARE(CartellaProgrammaPredefinita(), attesa);
}

void TestProgramma::impostazioniUtente()
{
    // Holds only while nothing has stored the key: the folder is new and the test functions run in
    // the order of their declaration. Later tests clear the settings themselves.
    QCOMPARE(LeggiImpostazioneUtente("E-Mail", "nessuna"), QStringLiteral("nessuna"));

    SalvaImpostazioneUtente("E-Mail", "utente@esempio.it");
    SalvaImpostazioneUtente("Server", QString::fromUtf8("posta.città.it"));

    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), QStringLiteral("utente@esempio.it"));
    // The user's settings are the section "QZ41VMK" of the application "QN". Changing either part,
    // as the next two checks do, must miss the key and give the default.
    QCOMPARE(GetSetting("QN", "QZ41VMK", "Server"), QString::fromUtf8("posta.città.it"));
    QCOMPARE(GetSetting("QN", "AltraSezione", "E-Mail", "x"), QStringLiteral("x"));
    QCOMPARE(GetSetting("AltraApp", "QZ41VMK", "E-Mail", "x"), QStringLiteral("x"));

    QFile file(casaUtente() + "/QN.ini");
    // Reading the file itself shows that the values are on disk once the save has returned, and
    // under which section and key.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray testo = file.readAll();
    QVERIFY(testo.contains("[QZ41VMK]"));
    QVERIFY(testo.contains("E-Mail=utente@esempio.it"));
}

// The one key of the address, whoever reads it, with the reader's default.
void TestProgramma::emailUtente()
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, "QN").clear();
    QCOMPARE(LeggiEmailUtente(EmailDaCompilare), QStringLiteral("Indirizzo e-mail..."));
    QCOMPARE(LeggiEmailUtente(), QString());
    SalvaEmailUtente("Mario.Rossi@Esempio.it");
    QCOMPARE(LeggiEmailUtente(EmailDaCompilare), QStringLiteral("Mario.Rossi@Esempio.it"));
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), QStringLiteral("Mario.Rossi@Esempio.it"));
}

void TestProgramma::impostazioneInvariataNonRiscritta_data()
{
    QTest::addColumn<QVariant>("memorizzata"); // invalid: none stored
    QTest::addColumn<QString>("nuova");
    QTest::addColumn<bool>("riscritta");
    QTest::newRow("the same address") << QVariant("mario.rossi@esempio.it") << "mario.rossi@esempio.it" << false;
    QTest::newRow("another address") << QVariant("mario.rossi@esempio.it") << "Mario.Rossi@esempio.it" << true;
    // Storing an empty address where none is stored counts as a change. If it were skipped, the
    // last check would read back "nessuna" instead of the empty text.
    QTest::newRow("empty, none stored") << QVariant() << "" << true;
}

// The settings file lives in the user's folder, maybe on a network home where each
// write is slow: a value already stored is not written again.
void TestProgramma::impostazioneInvariataNonRiscritta()
{
    QFETCH(QVariant, memorizzata);
    QFETCH(QString, nuova);
    QFETCH(bool, riscritta);
    QSettings(QSettings::IniFormat, QSettings::UserScope, "QN").clear();
    // Another key is stored first, so that the file exists for stat() also in the row that stores
    // no address.
    SalvaImpostazioneUtente("Server", "posta.esempio.it");
    if (memorizzata.isValid())
        SalvaEmailUtente(memorizzata.toString());
    const QByteArray file = QFile::encodeName(casaUtente() + "/QN.ini");
    struct stat prima{};
    QCOMPARE(::stat(file.constData(), &prima), 0);

    SalvaEmailUtente(nuova);

    struct stat dopo{};
    QCOMPARE(::stat(file.constData(), &dopo), 0);
    // QSettings writes a new file and renames it over the old one. Both exist for a moment, so a
    // rewrite shows as a different inode number, and the same number means that nothing was
    // written.
    QCOMPARE(dopo.st_ino != prima.st_ino, riscritta);
    QCOMPARE(LeggiEmailUtente("nessuna"), nuova);
}

void TestProgramma::fineInModoTest()
{
    QStringList eseguite;
    Programma::allaFine([&] { eseguite << "chiusura"; });
    Programma::allaFine([&] {
        eseguite << "fallisce";
        throw std::runtime_error("errore");
    });
    Programma::allaFine([&] { eseguite << "ultima"; });

    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, Programma::Fine());
    // The order is that of registration, and "ultima" runs although the action before it threw.
    QCOMPARE(eseguite, QStringList({"chiusura", "fallisce", "ultima"}));

    // A second end finds no actions left, so the size stays 3. This matters beyond the count: the
    // actions hold a reference to the local list and must not run after this function returns.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, Programma::Fine());
    QCOMPARE(eseguite.size(), 3);
}

void TestProgramma::fineTermina()
{
    QProcess figlio;
    figlio.start(QCoreApplication::applicationFilePath(), {ArgomentoFineReale});
    // False also when the child does not start, or is still running after 30 seconds.
    QVERIFY(figlio.waitForFinished(30000));

    QCOMPARE(figlio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(figlio.exitCode(), 0);
    QCOMPARE(figlio.readAllStandardOutput(), QByteArray("prima\nazione\n"));
}

void TestProgramma::rigaComando_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("stampaSuFile");

    QTest::newRow("none") << QStringList() << "" << false << false;
    QTest::newRow("DEBUG") << QStringList({"DEBUG"}) << "DEBUG" << true << false;
    QTest::newRow("STAMPA_SU_FILE") << QStringList({"STAMPA_SU_FILE"}) << "STAMPA_SU_FILE"
                                    << false << true;
    // A switch counts only when it is the whole command line. Two arguments are joined by a blank
    // into "DEBUG STAMPA_SU_FILE", which equals neither switch; lower case and a trailing blank
    // fail in the same way.
    QTest::newRow("both switches") << QStringList({"DEBUG", "STAMPA_SU_FILE"})
                                   << "DEBUG STAMPA_SU_FILE" << false << false;
    QTest::newRow("lower case") << QStringList({"debug"}) << "debug" << false << false;
    QTest::newRow("trailing blank") << QStringList({"DEBUG "}) << "DEBUG " << false << false;
}

void TestProgramma::rigaComando()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, comando);
    QFETCH(bool, debug);
    QFETCH(bool, stampaSuFile);
    DialoghiScriptati::attiva();
    // The answer is queued before MsgDebug() can raise a window, since no user is there to give
    // one. Rows without an active switch show no window and leave it unused.
    DialoghiScriptati::accoda(vbOK);

    RigaComando::imposta(argomenti);
    QCOMPARE(RigaComando::Command(), comando);
    QCOMPARE(RigaComando::Debug(), debug);
    QCOMPARE(RigaComando::StampaSuFile(), stampaSuFile);

    MsgDebug("Errore 3021");
    const QList<DialoghiScriptati::Finestra> mostrate = DialoghiScriptati::mostrate();
    // The condition is the whole `debug || stampaSuFile`: "DEBUG" alone gives one window, both
    // switches together give none.
    QCOMPARE(mostrate.size(), debug || stampaSuFile ? 1 : 0);
    if (!mostrate.isEmpty()) {
        QCOMPARE(mostrate[0].testo, QStringLiteral("Errore 3021"));
        QCOMPARE(mostrate[0].stile, vbOKOnly);
        QCOMPARE(mostrate[0].titolo, TitoloProgramma());
    }
}

int main(int argc, char** argv)
{
    // Comes before the folder and the application object, which the child does not need. Other
    // arguments go on to qExec(), so the usual Qt Test options still work.
    if (argc == 2 && qstrcmp(argv[1], ArgomentoFineReale) == 0)
        return fineReale();

    QTemporaryDir casa;
    if (!casa.isValid())
        return 1;
    casaUtente() = casa.path();
    // Must precede any use of QSettings, which keeps the path it first works out: set later, the
    // tests would write into the user's real settings. It names the same folder as casaUtente(),
    // where the tests look for the file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.path()));

    QApplication app(argc, argv);
    TestProgramma test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programma.moc"
