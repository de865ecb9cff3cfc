// A window shown or repainted during a long task is on screen and up to date: the
// window system's pending events have run.
#include "Eventi.h"

#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class TestEventi : public QObject {
    Q_OBJECT
private slots:
    void eventiInSospeso_data()
    {
        QTest::addColumn<bool>("mostra");
        QTest::newRow("MostraSubito") << true;
        QTest::newRow("Ridisegna") << false;
    }

    // What the window system has queued meanwhile (here a timer due now) runs before
    // the task goes on; the window is on screen.
    void eventiInSospeso()
    {
        QFETCH(bool, mostra);
        QLabel finestra(QStringLiteral("Attendere..."));
        if (!mostra) {
            finestra.show();
            QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        }
        bool scattato = false;
        QTimer::singleShot(0, &finestra, [&scattato] { scattato = true; });
        QTest::qSleep(5);
        if (mostra)
            MostraSubito(finestra);
        else
            Ridisegna(finestra);
        QVERIFY(scattato);
        QVERIFY(finestra.windowHandle()->isExposed());
    }
};

QTEST_MAIN(TestEventi)
#include "tst_eventi.moc"
