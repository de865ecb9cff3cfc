// The log viewer, which the caller waits on until the user closes it, and the check
// of a subjects download that writes and shows Scarico.log.
#include "Ambiente.h"
#include "ControlloScarico.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestraModale.h"
#include "MsgBox.h"
#include "TestoWin1252.h"
#include "VisLog.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Formats a requested company as the check expects it, with the number right-aligned in five
// columns: 123 gets two leading spaces, 12345 none. The spacing matters, because entries are
// matched and logged as whole strings.
QString voce(const QString& gruppo, int numero)
{
    return gruppo + QStringLiteral("      - ") + QStringLiteral("%1").arg(numero, 5);
}

// Put in the log before each check, so a log left alone can be told from one written again.
const QByteArray kLogVecchio = "log di prima\r\n";

} // namespace

// Each data row gets its own environment, so neither files nor recorded dialogs pass from one row
// to the next.
class TestVisLog : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(QString(), false); }
    void cleanup() { a_.reset(); }

    void visLogAttendeLaChiusura();
    void visLogDiFileMancante();
    void controllaScarico_data();
    void controllaScarico();
    void controllaScaricoSenzaOperatori();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestVisLog::visLogAttendeLaChiusura()
{
    // With scripted dialogs on, the viewer would only be recorded, as controllaScarico sees it;
    // this test needs the real window.
    DialoghiScriptati::disattiva();
    const QString log = a_->percorso("Scarico.log");
    QVERIFY(ScriviRigheFile(log, {"Prima riga", "", "Azienda: Città"}));

    // What the open window shows is read while it is open and checked after it closed,
    // so that a failed check cannot leave the window open.
    bool tornatoPrima = true;
    // Both flags change only inside the callback, so after VisLog returns they show that the
    // window appeared and was closed before the return.
    bool chiusa = false;
    QString titolo, contenuto;
    bool solaLettura = false, fisso = false;
    // Registered before the call, because VisLog doesn't come back while the window is open.
    quandoAppare<FinestraLog>([&](FinestraLog& finestra) {
        tornatoPrima = false;
        titolo = finestra.windowTitle();
        // If the text box isn't found, the captured values keep their initial state and the checks
        // after the call fail.
        if (auto* testo = finestra.findChild<QPlainTextEdit*>("txtLog")) {
            solaLettura = testo->isReadOnly();
            fisso = QFontInfo(testo->font()).fixedPitch();
            contenuto = testo->toPlainText();
        }
        chiusa = true;
        // Ends the wait inside VisLog; without it the test would hang.
        finestra.close();
    });
    VisLog(log);
    QVERIFY(chiusa);
    QVERIFY(!tornatoPrima);
    QCOMPARE(titolo, QStringLiteral("Scarico.log"));
    QVERIFY(solaLettura);
    QVERIFY(fisso);
    QCOMPARE(contenuto, QStringLiteral("Prima riga\n\nAzienda: Città"));
}

void TestVisLog::visLogDiFileMancante()
{
    const QString log = a_->percorso("AggiornaDB.LOG");
    // The answer to the error box has to be queued before the call that shows it.
    DialoghiScriptati::accoda(vbOK);
    VisLog(log);
    // The error box alone: no viewer opens for a file that can't be read.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "VisLog - 53 - Impossibile trovare il file\nImpossibile visualizzare il file di log.\n\n"
                        "Sarà possibile visualizzarlo in un secondo tempo entrando in Gestione Risorse, "
                        "cliccando con il tasto destro del mouse sul file "
                            + log + ", selezionando Apri con... e NotePad dall'elenco che comparirà a video.");
    QCOMPARE(box.titolo, QStringLiteral("QZ41VMK"));
    QCOMPARE(box.stile, vbCritical);
}

void TestVisLog::controllaScarico_data()
{
    // Each line of Operatori.txt holds comma-separated fields between '#' signs, with the group
    // first and the number second.
    QTest::addColumn<QStringList>("operatori");   // the lines of Operatori.txt
    QTest::addColumn<QStringList>("richieste");
    QTest::addColumn<QStringList>("mancanti");    // empty: no log, nothing shown
    QTest::addColumn<QString>("errore");          // the error box's text; empty: none

    const QStringList d123{voce("D", 123)};
    QTest::newRow("tutte arrivate") << QStringList{"#D#,#123#,#NOME#"} << d123 << QStringList{} << QString();
    // Two arrived and two requested, yet one is missing: equal counts prove nothing, each request
    // has to be found.
    QTest::newRow("stesso numero, una diversa")
        << QStringList{"#D#,#123#", "#D#,#7#"} << QStringList{voce("D", 123), voce("D", 456)}
        << QStringList{voce("D", 456)} << QString();
    QTest::newRow("piu' arrivate del richiesto")
        << QStringList{"#D#,#123#", "#E#,#5#", "#D#,#9#"} << QStringList{voce("D", 9), voce("E", 5)}
        << QStringList{} << QString();
    QTest::newRow("meno arrivate, in ordine di elenco")
        << QStringList{"#E#,#5#"} << QStringList{voce("D", 9), voce("E", 5), voce("F", 12345)}
        << QStringList{voce("D", 9), voce("F", 12345)} << QString();
    // Numbers are compared as text, so 00123 doesn't match 123; the next row shows that the
    // group's letter case counts too.
    QTest::newRow("zeri iniziali non corrispondono") << QStringList{"#D#,#00123#"} << d123 << d123 << QString();
    QTest::newRow("altro gruppo non corrisponde") << QStringList{"#d#,#123#"} << d123 << d123 << QString();
    QTest::newRow("righe con spazi ai bordi") << QStringList{"   #D#,#123#  "} << d123 << QStringList{} << QString();
    QTest::newRow("file vuoto") << QStringList{} << d123 << d123 << QString();
    // Six digits don't fit the five columns of an entry. The error ends the check before any log
    // is written, so nothing is expected as missing although 123 never arrived.
    QTest::newRow("numero oltre cinque cifre")
        << QStringList{"#D#,#123456#"} << d123 << QStringList{}
        << "Errore nel controllo dei dati scaricati.Chiamata di routine o argomento non valido";
    // Two fields plus fifty make 52, one more than the check can hold.
    QTest::newRow("oltre 51 campi")
        << QStringList{"#D#,#1#" + QString(",#x#").repeated(50)} << d123 << QStringList{}
        << "Errore nel controllo dei dati scaricati.Indice non incluso nell'intervallo";
}

void TestVisLog::controllaScarico()
{
    QFETCH(QStringList, operatori);
    QFETCH(QStringList, richieste);
    QFETCH(QStringList, mancanti);
    QFETCH(QString, errore);

    const QString log = a_->percorso("Scarico.log");
    QVERIFY(ScriviRigheFile(a_->percorso("Operatori.txt"), operatori));
    scriviFile(log, kLogVecchio);
    // One answer serves either path, the error box or the box announcing the log; the viewer that
    // follows the latter takes none.
    if (!mancanti.isEmpty() || !errore.isEmpty())
        DialoghiScriptati::accoda(vbOK);

    ControllaScarico(richieste);

    const auto mostrate = DialoghiScriptati::mostrate();
    if (!errore.isEmpty()) {
        QCOMPARE(mostrate.size(), 1);
        QCOMPARE(mostrate[0], (DialoghiScriptati::Finestra{"MsgBox", errore, "ControllaScarico", vbCritical}));
    }
    // Covers both the complete download and the failed check: the old log must survive byte for
    // byte.
    if (mancanti.isEmpty()) {
        QCOMPARE(leggiFile(log), kLogVecchio);
        QCOMPARE(mostrate.size(), errore.isEmpty() ? 0 : 1);
        return;
    }
    // Rebuilds the whole expected log: a heading and a blank line, one line per missing company in
    // request order, a blank line and two closing lines. One missing company gives six lines.
    QStringList righe{"Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:", ""};
    for (const QString& m : mancanti)
        righe << "Azienda: " + m;
    righe << "" << "non sono presenti nel DataBase centrale."
          << "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.";
    // Comparing the entire file also proves that the old log was replaced and not appended to.
    QCOMPARE(leggiFile(log), righeCrLf(righe));

    // The order counts: first the box that announces the log, then the viewer on the same path.
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].testo, "E' stato creato un file di log con nome: " + log
                                    + ", contenente gli errori riscontrati in fase di scarico da Internet. "
                                      "E' possibile leggerlo usando il Blocco Note di Windows.\n\n"
                                      "Premendo OK il file verrà visualizzato.");
    QCOMPARE(mostrate[0].titolo, QStringLiteral("SCARICO AZIENDE"));
    QCOMPARE(mostrate[0].stile, vbInformation);
    QCOMPARE(mostrate[1].tipo, QStringLiteral("VisLog"));
    QCOMPARE(mostrate[1].testo, log);
}

void TestVisLog::controllaScaricoSenzaOperatori()
{
    // Without Operatori.txt the check does nothing, unlike with an empty one, which reports every
    // request as missing. No old log is written here, so its absence shows that none was created.
    ControllaScarico({voce("D", 123)});
    QVERIFY(!QFileInfo::exists(a_->percorso("Scarico.log")));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

QTEST_MAIN(TestVisLog)
#include "tst_vislog.moc"
