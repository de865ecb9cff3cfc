// Restoring the current application at start-up and refreshing its variables.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "MsgBox.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QtTest>

namespace {

// Checks that the current application number, the variables in Stato derived from its row and the
// NumDoma entry of the INI file stay in agreement. LeggiVarINI is tried from the file's side at
// start-up, SalvaVarINI from a number already set in Stato::NumDomaCorrente. The database has to
// be open and its rows inserted before either is called. Results are read from the global Stato
// fields and from the file itself.
void inserisciDomanda(int numero, bool stampata = false)
{
    // Domanda is derived as numero - 74, so 77 gives 3; being different from NumDoma, it shows up
    // if the two columns are mixed up.
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, "
                      "DomandaStampata) VALUES (?, 'D', 42, 'TV', ?, 'ENTE FORMAZIONE', ?)",
                      {numero, numero - 74, stampata ? 1 : 0});
}

QString numDomaNelFile()
{
    // A separate reader on the same file leaves the section selected in the shared FileINI()
    // alone. The default 'assente' tells a missing key from a stored 0.
    clsFileINI ini;
    ini.setNomeFile(FileINI().NomeFile());
    ini.setSezione("BaseDati");
    return ini.Leggi("NumDoma", "assente");
}

QString iniSenzaNumDoma()
{
    return QString(Ambiente::iniPredefinito()).remove("NumDoma=0\n");
}

} // namespace

class TestDomandaCorrente : public QObject {
    Q_OBJECT
private slots:
    void ripristinoAllAvvio_data();
    void ripristinoAllAvvio();
    void aggiornamentoDallaRiga();
    void rigaMancanteLasciaProvCodice();
    void erroreNonCambiaNulla();
};

void TestDomandaCorrente::ripristinoAllAvvio_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QList<int>>("domande");
    QTest::addColumn<int>("corrente");
    // A number with a row is kept. Otherwise the only application is taken if there is exactly
    // one, and 0 if there are none or several: 5 with {77} gives 77, a missing key with {77, 78}
    // gives 0.
    QTest::newRow("senza chiave, una domanda") << iniSenzaNumDoma() << QList<int>{77} << 77;
    QTest::newRow("senza chiave, due domande") << iniSenzaNumDoma() << QList<int>{77, 78} << 0;
    // The key is written in lower case on purpose: it must be found regardless of case.
    QTest::newRow("numero esistente") << QString(Ambiente::iniPredefinito()).replace("NumDoma=0", "numdoma=78")
                                      << QList<int>{77, 78} << 78;
    QTest::newRow("numero sparito, una domanda")
        << QString(Ambiente::iniPredefinito()).replace("NumDoma=0", "NumDoma=5") << QList<int>{77} << 77;
    QTest::newRow("numero sparito, nessuna domanda")
        << QString(Ambiente::iniPredefinito()).replace("NumDoma=0", "NumDoma=5") << QList<int>{} << 0;
    QTest::newRow("testo non numerico") << QString(Ambiente::iniPredefinito()).replace("NumDoma=0", "NumDoma=abc")
                                        << QList<int>{77, 78} << 0;
}

void TestDomandaCorrente::ripristinoAllAvvio()
{
    QFETCH(QString, ini);
    QFETCH(QList<int>, domande);
    QFETCH(int, corrente);
    Ambiente a(ini);
    a.apriDB();
    for (int n : domande)
        inserisciDomanda(n);
    LeggiVarINI();
    QCOMPARE(Stato::NumDomaCorrente, corrente);
    // The number settled on is also written back, so a missing, stale or non-numeric entry is
    // replaced in the file.
    QCOMPARE(numDomaNelFile(), QString::number(corrente));
    QCOMPARE(Stato::OperatoreDomanda, corrente ? QStringLiteral("42") : QStringLiteral("0"));
    QVERIFY(!DE().rs("Domande").aperto());
}

void TestDomandaCorrente::aggiornamentoDallaRiga()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('TV', 'TREVALLE', 'TL')");
    inserisciDomanda(77, true);
    Stato::NumDomaCorrente = 77;
    SalvaVarINI();
    QCOMPARE(Stato::GrupOpeDomanda, QStringLiteral("D"));
    QCOMPARE(Stato::OperatoreDomanda, QStringLiteral("42"));
    QCOMPARE(Stato::DenominazioneOPDomanda, QStringLiteral("ENTE FORMAZIONE"));
    QCOMPARE(Stato::NumeroDomanda, 3);
    QCOMPARE(Stato::ProvDomanda, QStringLiteral("TV"));
    QCOMPARE(Stato::DesProvDomanda, QStringLiteral("TREVALLE"));
    QCOMPARE(Stato::ProvCodice, QStringLiteral("TV"));
    QVERIFY(Stato::DomandaStampataCorrente);
    // The group is text and stands in quotes, the operator is a number and does not.
    QCOMPARE(Stato::FiltroOperatore, QStringLiteral("GrupOpe='D' AND Operatore=42"));
    QCOMPARE(numDomaNelFile(), QStringLiteral("77"));
}

void TestDomandaCorrente::rigaMancanteLasciaProvCodice()
{
    Ambiente a;
    a.apriDB();
    inserisciDomanda(77);
    Stato::NumDomaCorrente = 77;
    SalvaVarINI();
    a.esegui("DELETE FROM Domande");
    // Set by hand, because the row inserted above already gave 'TV'; this makes plain that the
    // refresh without a row leaves the value alone.
    Stato::ProvCodice = "TV";
    SalvaVarINI();
    // Unlike the start-up, a refresh does not look for another application when the row is gone:
    // the number stays and the fields read from the row are reset, the operator to "0" rather than
    // to empty text.
    QCOMPARE(Stato::NumDomaCorrente, 77);
    QCOMPARE(Stato::ProvCodice, QStringLiteral("TV"));
    QCOMPARE(Stato::OperatoreDomanda, QStringLiteral("0"));
    QVERIFY(Stato::GrupOpeDomanda.isEmpty());
    QVERIFY(Stato::FiltroOperatore.isEmpty());
    QVERIFY(!Stato::DomandaStampataCorrente);
}

void TestDomandaCorrente::erroreNonCambiaNulla()
{
    Ambiente a;
    a.apriDB();
    inserisciDomanda(77);
    Stato::NumDomaCorrente = 77;
    SalvaVarINI();

    // A row whose columns cannot be read: the refresh must leave the old values whole.
    a.esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp) "
             "VALUES (88, 'E', 9, 1, 'ALTRO')");
    // SQLite stores this 64-bit value, but it exceeds 2147483647, the largest 32-bit integer, so
    // reading it fails with error 6, overflow.
    a.esegui("UPDATE Domande SET Operatore = 99999999999 WHERE NumDoma = 88");
    Stato::NumDomaCorrente = 88;
    DialoghiScriptati::accoda(vbOK);
    SalvaVarINI();
    const auto box = DialoghiScriptati::ultima();
    QVERIFY(box.testo.startsWith("Errore in 'SalvaVarINI' - 6 - "));
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(box.titolo, TitoloProgramma());
    // GrupOpe of row 88 is 'E' and readable, so finding 'D' here shows that no field is assigned
    // before all have been read.
    QCOMPARE(Stato::GrupOpeDomanda, QStringLiteral("D"));
    QCOMPARE(Stato::OperatoreDomanda, QStringLiteral("42"));
    QCOMPARE(Stato::DenominazioneOPDomanda, QStringLiteral("ENTE FORMAZIONE"));
    // The file also keeps the last good number, although Stato::NumDomaCorrente was set to 88.
    QCOMPARE(numDomaNelFile(), QStringLiteral("77"));
}

QTEST_MAIN(TestDomandaCorrente)
#include "tst_domandacorrente.moc"
