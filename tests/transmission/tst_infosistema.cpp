// The system facts of a help-desk request, in the forms the help desk reads.
#include "InfoSistema.h"

#include <QtTest>

// Checks the operating system and memory texts twice: first built from given strings, then from
// the machine running the test. Qt Test runs each slot that has a _data partner once per row of
// that partner's table. The last slot calls the overloads without arguments, whose values vary by
// machine, so it matches only their shape.
class TestInfoSistema : public QObject {
    Q_OBJECT
private slots:
    void sistemaOperativo_data();
    void sistemaOperativo();
    void memoria_data();
    void memoria();
    void questoSistema();
};

void TestInfoSistema::sistemaOperativo_data()
{
    QTest::addColumn<QString>("prodotto");
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("atteso");

    // The kernel's suffix from the hyphen on is dropped: 6.1.0-18-amd64 gives 6.1.0.
    QTest::newRow("distribuzione") << "Debian GNU/Linux 12 (bookworm)" << "6.1.0-18-amd64"
                                   << "     LINUX Debian GNU/Linux 12 (bookworm)   \r\n     Versione: 6.1.0";
    QTest::newRow("patch mancante") << "Linux" << "5.15" << "     LINUX Linux   \r\n     Versione: 5.15.0";
    // An empty product becomes "?", and a kernel without numbers gives three zeros.
    QTest::newRow("nulla di noto") << "" << "sconosciuto" << "     LINUX ?   \r\n     Versione: 0.0.0";
}

void TestInfoSistema::sistemaOperativo()
{
    QFETCH(QString, prodotto);
    QFETCH(QString, kernel);
    QFETCH(QString, atteso);
    QCOMPARE(DescrizioneSistemaOperativo(prodotto, kernel), atteso);
}

void TestInfoSistema::memoria_data()
{
    QTest::addColumn<QString>("meminfo");
    QTest::addColumn<QString>("atteso");

    // %2 follows MemAvailable, not MemFree; %4 is CommitLimit less Committed_AS, so 10240 - 5120 =
    // 5120 kB gives 5 MB.
    const QString righe = "     Total RAM = %1MB\r\n     Available RAM = %2MB\r\n"
                          "     Total Virtual Memory = %3MB\r\n     Available Virtual Memory = %4MB";
    // 1536 kB is 1.5 MB and 2560 kB 2.5 MB: both halves go to the even neighbour.
    QTest::newRow("metà al pari") << "MemTotal:           1536 kB\nMemFree:             512 kB\n"
                                     "MemAvailable:       2560 kB\nCommitLimit:       10240 kB\n"
                                     "Committed_AS:       5120 kB\nHugePages_Total:       0\n"
                                  << righe.arg(2).arg(2).arg(10).arg(5);
    // 1024 - 4096 kB is negative, and 0 is expected rather than -3. The total, 16318412 / 1024 =
    // 15935.95, rounds up to 15936.
    QTest::newRow("impegno oltre il limite") << "MemTotal: 16318412 kB\nMemAvailable: 0 kB\nCommitLimit: 1024 kB\n"
                                                "Committed_AS: 4096 kB\n"
                                             << righe.arg(15936).arg(0).arg(1).arg(0);
    QTest::newRow("testo vuoto") << "" << righe.arg(0).arg(0).arg(0).arg(0);
}

void TestInfoSistema::memoria()
{
    QFETCH(QString, meminfo);
    QFETCH(QString, atteso);
    QCOMPARE(InfoMemoria(meminfo), atteso);
}

// The running system's facts come in the same forms.
void TestInfoSistema::questoSistema()
{
    const QRegularExpression so("^     LINUX .+   \r\n     Versione: \\d+\\.\\d+\\.\\d+$");
    QVERIFY2(so.match(SistemaOperativo()).hasMatch(), qPrintable(SistemaOperativo()));
    // Both totals must start with a nonzero digit, so the all-zero result of an empty text fails
    // here; the available amounts may be 0.
    const QRegularExpression memoria("^     Total RAM = [1-9]\\d*MB\r\n     Available RAM = \\d+MB\r\n"
                                     "     Total Virtual Memory = [1-9]\\d*MB\r\n"
                                     "     Available Virtual Memory = \\d+MB$");
    QVERIFY2(memoria.match(InfoMemoria()).hasMatch(), qPrintable(InfoMemoria()));
    QCOMPARE(VersioneBrowser(), QString("     Internet Explorer non trovato"));
}

QTEST_MAIN(TestInfoSistema)
#include "tst_infosistema.moc"
