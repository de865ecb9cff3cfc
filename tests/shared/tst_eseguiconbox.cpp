// A step run under its error box: Retry repeats it, any other answer gives up, a handler
// may repeat it without a box; and the "Errore N" text the boxes start with.
#include "DialoghiScriptati.h"
#include "EseguiConBox.h"
#include "MsgBox.h"

#include <QtTest>

class TestEseguiConBox : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        DialoghiScriptati::attiva();
        DialoghiScriptati::pulisci();
    }
    void cleanup() { DialoghiScriptati::disattiva(); }

    void rispostaDecideSeRipetere_data();
    void rispostaDecideSeRipetere();
    void ripetizioneSenzaBox();
    void testoErrore_data();
    void testoErrore();
};

// Two failures, then the step runs through. Each box answered with Retry repeats it;
// Cancel, or the OK of a box without Retry, gives up after the first box.
void TestEseguiConBox::rispostaDecideSeRipetere_data()
{
    QTest::addColumn<int>("stile");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<int>("esecuzioni");
    QTest::newRow("riprova") << vbRetryCancel + vbCritical << QList<int>{vbRetry, vbRetry} << true << 3;
    QTest::newRow("annulla") << vbRetryCancel + vbCritical << QList<int>{vbRetry, vbCancel} << false << 2;
    QTest::newRow("solo OK") << int(vbCritical) << QList<int>{vbOK} << false << 1;
}

void TestEseguiConBox::rispostaDecideSeRipetere()
{
    QFETCH(int, stile);
    QFETCH(QList<int>, risposte);
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    int esecuzioni = 0;
    const bool riuscito = EseguiConBox(
        [&] {
            if (++esecuzioni < 3)
                throw ErroreVB(ErrBaseDati, "guasto");
        },
        {[](const ErroreVB& e) { return TestoErrore(e) + "\n\nancora?"; }, stile, QStringLiteral("Passo")});
    QTEST(riuscito, "riuscito");
    QTEST(esecuzioni, "esecuzioni");
    QCOMPARE(DialoghiScriptati::mostrate().size(), risposte.size());
    const DialoghiScriptati::Finestra box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Errore " + QString::number(ErrBaseDati) + "\nguasto\n\nancora?");
    QCOMPARE(box.titolo, QStringLiteral("Passo"));
    QCOMPARE(box.stile, stile);
}

// The handler that sees an error first repeats the step without a box while it says so;
// the error it lets through reaches the box.
void TestEseguiConBox::ripetizioneSenzaBox()
{
    DialoghiScriptati::accoda(vbOK);
    int esecuzioni = 0;
    int ricollegamenti = 0;
    const bool riuscito = EseguiConBox(
        [&] {
            ++esecuzioni;
            throw ErroreVB(ErrConnessioneChiusa, "chiusa");
        },
        BoxAvviso(QStringLiteral("Passo")), [&](const ErroreVB&) { return ++ricollegamenti <= 2; });
    QVERIFY(!riuscito);
    QCOMPARE(esecuzioni, 3);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().testo, "Errore " + QString::number(ErrConnessioneChiusa) + "\nchiusa");
    QCOMPARE(DialoghiScriptati::ultima().stile, int(vbCritical));
}

void TestEseguiConBox::testoErrore_data()
{
    QTest::addColumn<long>("numero");
    QTest::addColumn<QString>("separatore");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("a capo") << 3021L << "\n" << int(FormaNumero::Semplice) << "Errore 3021\nx";
    QTest::newRow("freccia") << 75L << " -> " << int(FormaNumero::Semplice) << "Errore 75 -> x";
    QTest::newRow("con segno, positivo") << 53L << " --> " << int(FormaNumero::ConSegno) << "Errore  53 --> x";
    QTest::newRow("con segno, negativo")
        << ErrBaseDati << " --> " << int(FormaNumero::ConSegno) << "Errore -2147467259 --> x";
    QTest::newRow("zero con segno") << 0L << "\r\n" << int(FormaNumero::ConSegno) << "Errore  0\r\nx";
}

void TestEseguiConBox::testoErrore()
{
    QFETCH(long, numero);
    QFETCH(QString, separatore);
    QFETCH(int, forma);
    QTEST(TestoErrore(ErroreVB(numero, "x"), separatore, FormaNumero(forma)), "atteso");
}

QTEST_MAIN(TestEseguiConBox)
#include "tst_eseguiconbox.moc"
