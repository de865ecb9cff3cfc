// Where the help stands by the window it helps with, on a screen of 1366x768 (frames of
// a 640x480 help and of the windows, title bar included), smaller where only that keeps
// the field with the keys and the window's controls in sight.
#include "PostoAccanto.h"

#include <QtTest>

class TstPostoAccanto : public QObject {
    Q_OBJECT

private slots:
    void posto_data()
    {
        QTest::addColumn<QRect>("finestra");
        QTest::addColumn<QRect>("campo");
        QTest::addColumn<QList<QRect>>("comandi");
        QTest::addColumn<QRect>("schermo");
        QTest::addColumn<QRect>("aiuto");
        QTest::addColumn<QPoint>("spostamento");
        const QSize guida(642, 505);
        const QRect schermo(0, 0, 1366, 768);
        QTest::newRow("spazio a destra") << QRect(40, 100, 642, 505) << QRect() << QList<QRect>() << schermo
                                         << QRect(QPoint(682, 100), guida) << QPoint();
        QTest::newRow("spazio solo a sinistra") << QRect(700, 100, 642, 505) << QRect() << QList<QRect>() << schermo
                                                << QRect(QPoint(58, 100), guida) << QPoint();
        QTest::newRow("al centro: la finestra si sposta a sinistra")
            << QRect(362, 131, 642, 505) << QRect() << QList<QRect>() << schermo << QRect(QPoint(724, 131), guida) << QPoint(-280, 0);
        QTest::newRow("vicina al bordo destro: la finestra si sposta a destra")
            << QRect(600, 131, 642, 505) << QRect() << QList<QRect>() << schermo << QRect(QPoint(0, 131), guida) << QPoint(42, 0);
        QTest::newRow("spazio sotto") << QRect(362, 0, 642, 200) << QRect(400, 50, 200, 24) << QList<QRect>() << schermo
                                      << QRect(QPoint(362, 200), guida) << QPoint();
        QTest::newRow("senza spazio, campo a sinistra")
            << QRect(183, 84, 1000, 600) << QRect(203, 104, 200, 24) << QList<QRect>() << schermo << QRect(QPoint(724, 84), guida)
            << QPoint();
        QTest::newRow("senza spazio, campo a destra")
            << QRect(183, 84, 1000, 600) << QRect(943, 104, 200, 24) << QList<QRect>() << schermo << QRect(QPoint(0, 84), guida)
            << QPoint();
        QTest::newRow("senza spazio, campo in alto a destra e a sinistra")
            << QRect(0, 0, 1366, 768) << QRect(20, 20, 1320, 24) << QList<QRect>() << schermo << QRect(QPoint(724, 263), guida)
            << QPoint();
        QTest::newRow("senza spazio, fuori dal campo e dal pulsante")
            << QRect(183, 84, 1000, 600) << QRect(203, 104, 200, 24) << QList<QRect>{QRect(1100, 104, 60, 24)} << schermo
            << QRect(QPoint(724, 179), guida) << QPoint();
        // 1024x768: no place of its size leaves the list with the keys in sight, nor
        // one a third as large beside the window; above the list the help is smaller,
        // off it and off the buttons below it.
        QTest::newRow("schermo piccolo: più piccola, sopra la lista con la tastiera")
            << QRect(230, 141, 562, 445) << QRect(240, 200, 540, 200)
            << QList<QRect>{QRect(240, 540, 100, 30), QRect(680, 540, 100, 30)} << QRect(0, 0, 1024, 768)
            << QRect(382, 0, 642, 200) << QPoint();
        QTest::newRow("schermo più piccolo della guida") << QRect(0, 0, 800, 600) << QRect() << QList<QRect>()
                                                          << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400) << QPoint();
        QTest::newRow("schermo che non comincia da zero")
            << QRect(1366 + 362, 131, 642, 505) << QRect() << QList<QRect>() << QRect(1366, 0, 1366, 768)
            << QRect(QPoint(1366 + 724, 131), guida) << QPoint(-280, 0);
    }

    void posto()
    {
        QFETCH(QRect, finestra);
        QFETCH(QRect, campo);
        QFETCH(QList<QRect>, comandi);
        QFETCH(QRect, schermo);
        QFETCH(QRect, aiuto);
        QFETCH(QPoint, spostamento);
        const PostiAccanto posti = PostoAccanto(QSize(642, 505), {campo, comandi, finestra}, schermo);
        QCOMPARE(posti.aiuto, aiuto);
        QCOMPARE(posti.spostamento, spostamento);
    }
};

QTEST_APPLESS_MAIN(TstPostoAccanto)
#include "tst_postoaccanto.moc"
