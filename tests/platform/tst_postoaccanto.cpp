// Where the help stands by the window it helps with, on a screen of 1366x768 or 1024x768
// (frames of a 640x480 help and of the windows, title bar of 25 px included), smaller
// where only that keeps the field with the keys, the window's controls and then its
// title bar in sight.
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
        QTest::addColumn<QList<QRect>>("etichette");
        const QSize guida(642, 505);
        const QRect schermo(0, 0, 1366, 768);
        QTest::newRow("spazio a destra") << QRect(40, 100, 642, 505) << QRect() << QList<QRect>() << schermo
                                         << QRect(QPoint(682, 100), guida) << QPoint() << QList<QRect>();
        QTest::newRow("spazio solo a sinistra") << QRect(700, 100, 642, 505) << QRect() << QList<QRect>() << schermo
                                                << QRect(QPoint(58, 100), guida) << QPoint() << QList<QRect>();
        QTest::newRow("al centro: la finestra si sposta a sinistra")
            << QRect(362, 131, 642, 505) << QRect() << QList<QRect>() << schermo << QRect(QPoint(724, 131), guida)
            << QPoint(-280, 0) << QList<QRect>();
        QTest::newRow("vicina al bordo destro: la finestra si sposta a destra")
            << QRect(600, 131, 642, 505) << QRect() << QList<QRect>() << schermo << QRect(QPoint(0, 131), guida)
            << QPoint(42, 0) << QList<QRect>();
        QTest::newRow("spazio sotto") << QRect(362, 0, 642, 200) << QRect(400, 50, 200, 24) << QList<QRect>() << schermo
                                      << QRect(QPoint(362, 200), guida) << QPoint() << QList<QRect>();
        // Too wide for the help beside it: at its full size over the least of it.
        QTest::newRow("senza spazio, campo a sinistra")
            << QRect(183, 84, 1000, 600) << QRect(203, 114, 200, 24) << QList<QRect>() << schermo
            << QRect(QPoint(0, 263), guida) << QPoint() << QList<QRect>();
        QTest::newRow("senza spazio, campo a sinistra in basso")
            << QRect(183, 84, 1000, 600) << QRect(203, 600, 200, 24) << QList<QRect>() << schermo
            << QRect(QPoint(724, 263), guida) << QPoint() << QList<QRect>();
        QTest::newRow("senza spazio, campo in alto a destra e a sinistra")
            << QRect(0, 0, 1366, 768) << QRect(20, 30, 1320, 24) << QList<QRect>() << schermo
            << QRect(QPoint(724, 263), guida) << QPoint() << QList<QRect>();
        QTest::newRow("senza spazio, fuori dal campo e dal pulsante")
            << QRect(183, 84, 1000, 600) << QRect(203, 114, 200, 24) << QList<QRect>{QRect(1100, 114, 60, 24)}
            << schermo << QRect(QPoint(0, 263), guida) << QPoint() << QList<QRect>();
        const QRect piccolo(0, 0, 1024, 768);
        // 1024x768: no place of its size leaves the list with the keys in sight; beside
        // the window moved to the screen's left edge a narrower help does.
        QTest::newRow("schermo piccolo: più stretta accanto alla finestra spostata")
            << QRect(230, 141, 562, 445) << QRect(240, 200, 540, 200)
            << QList<QRect>{QRect(240, 540, 100, 30), QRect(680, 540, 100, 30)} << piccolo
            << QRect(562, 141, 462, 505) << QPoint(-230, 0) << QList<QRect>();
        // Too wide to leave a third of the help beside it: below the list with the keys
        // the help is shorter and narrower, between the buttons below the list.
        QTest::newRow("schermo piccolo: più piccola, fra i pulsanti sotto la lista")
            << QRect(100, 141, 850, 445) << QRect(110, 200, 830, 200)
            << QList<QRect>{QRect(110, 540, 100, 30), QRect(840, 540, 100, 30)} << piccolo
            << QRect(210, 400, 630, 368) << QPoint() << QList<QRect>();
        // Fields at the top and buttons at the bottom of a window as wide as the screen:
        // the help between them, shorter, rather than over them.
        QTest::newRow("schermo piccolo: fra i campi e i pulsanti")
            << QRect(0, 0, 1024, 740) << QRect(20, 40, 300, 24)
            << QList<QRect>{QRect(20, 80, 300, 24), QRect(400, 40, 300, 24), QRect(400, 80, 300, 24),
                            QRect(20, 120, 984, 180), QRect(20, 700, 100, 30), QRect(904, 700, 100, 30)}
            << piccolo << QRect(120, 300, 642, 468) << QPoint() << QList<QRect>();
        // In a window as large as the screen, the help off the fields and under the
        // title bar rather than over it, a little shorter.
        QTest::newRow("schermo piccolo: sotto il titolo")
            << QRect(0, 0, 1024, 768) << QRect(20, 400, 300, 24)
            << QList<QRect>{QRect(20, 440, 984, 300)} << piccolo << QRect(320, 25, 642, 415) << QPoint()
            << QList<QRect>();
        // Over the title bar where only that keeps the fields in sight: the window's
        // fields begin below its title bar, too close to the top of the screen for a
        // third of the help above them.
        QTest::newRow("schermo piccolo: sul titolo, unico posto libero")
            << QRect(0, 150, 1024, 618) << QRect() << QList<QRect>{QRect(20, 175, 984, 400), QRect(20, 580, 984, 188)}
            << piccolo << QRect(0, 0, 642, 175) << QPoint() << QList<QRect>();
        // A form as wide as section 1.1, its labels in a column at the left of its fields:
        // the help beside the form moved to the screen's left edge, narrower, rather than
        // over the labels, where it would be a little larger.
        QList<QRect> campi, nomi;
        for (int riga = 0; riga < 12; ++riga) {
            campi << QRect(310, 130 + 40 * riga, 560, 24);
            nomi << QRect(150, 130 + 40 * riga, 150, 24);
        }
        QTest::newRow("schermo piccolo: accanto, non sulle etichette")
            << QRect(130, 71, 762, 585) << QRect(310, 90, 560, 24) << campi << piccolo << QRect(762, 71, 262, 505)
            << QPoint(-130, 0) << nomi;
        QTest::newRow("schermo più piccolo della guida") << QRect(0, 0, 800, 600) << QRect() << QList<QRect>()
                                                          << QRect(0, 0, 600, 400) << QRect(0, 25, 600, 375) << QPoint()
                                                          << QList<QRect>();
        QTest::newRow("schermo che non comincia da zero")
            << QRect(1366 + 362, 131, 642, 505) << QRect() << QList<QRect>() << QRect(1366, 0, 1366, 768)
            << QRect(QPoint(1366 + 724, 131), guida) << QPoint(-280, 0) << QList<QRect>();
    }

    void posto()
    {
        QFETCH(QRect, finestra);
        QFETCH(QRect, campo);
        QFETCH(QList<QRect>, comandi);
        QFETCH(QRect, schermo);
        QFETCH(QRect, aiuto);
        QFETCH(QPoint, spostamento);
        QFETCH(QList<QRect>, etichette);
        const QRect titolo(finestra.topLeft(), QSize(finestra.width(), 25));
        const PostiAccanto posti =
            PostoAccanto(QSize(642, 505), {campo, comandi, finestra, titolo, etichette}, schermo);
        QCOMPARE(posti.aiuto, aiuto);
        QCOMPARE(posti.spostamento, spostamento);
    }
};

QTEST_APPLESS_MAIN(TstPostoAccanto)
#include "tst_postoaccanto.moc"
