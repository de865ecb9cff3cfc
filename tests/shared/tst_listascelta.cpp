// Pick lists: the empty entry first, an entry chosen by its whole text only.
#include "ListaScelta.h"

#include <QComboBox>
#include <QtTest>

// Checks the two functions that prepare a combo box and choose its entry by text. Each test builds
// its own QComboBox, so no state passes between them. The data rows give a text, the expected
// result and the index that must be current afterwards.
class TestListaScelta : public QObject {
    Q_OBJECT
private slots:
    void preparaLasciaLaSolaVoceVuota();
    void scegliVoce_data();
    void scegliVoce();
};

void TestListaScelta::preparaLasciaLaSolaVoceVuota()
{
    QComboBox lista;
    lista.addItems({"A", "B"});
    lista.setCurrentIndex(1);
    PreparaListaScelta(lista);
    QCOMPARE(lista.count(), 1);
    QCOMPARE(lista.currentIndex(), 0);
    QCOMPARE(lista.currentText(), QString());
}

void TestListaScelta::scegliVoce_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("trovata");
    QTest::addColumn<int>("scelta");
    QTest::newRow("testo intero") << "    3 - SEDE - SL - VIA ROMA" << true << 2;
    QTest::newRow("vuota") << "" << true << 0;
    QTest::newRow("maiuscole diverse") << "    3 - sede - SL - VIA ROMA" << false << 1;
    QTest::newRow("senza spazi iniziali") << "3 - SEDE - SL - VIA ROMA" << false << 1;
    QTest::newRow("solo l'inizio") << "    3 - SEDE" << false << 1;
}

// A text that no entry has leaves the choice where it was.
void TestListaScelta::scegliVoce()
{
    QFETCH(QString, testo);
    QFETCH(bool, trovata);
    QFETCH(int, scelta);
    QComboBox lista;
    PreparaListaScelta(lista);
    // After PreparaListaScelta the empty entry holds index 0, so these two land at 1 and 2.
    // Starting from 1 tells a failed search (still 1) from both successful ones (0 or 2).
    lista.addItems({"    1 - ALTRA - SO - VIA VERDI", "    3 - SEDE - SL - VIA ROMA"});
    lista.setCurrentIndex(1);
    QCOMPARE(ScegliVoce(lista, testo), trovata);
    QCOMPARE(lista.currentIndex(), scelta);
}

QTEST_MAIN(TestListaScelta)
#include "tst_listascelta.moc"
