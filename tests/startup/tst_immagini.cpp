// The editing windows' button pictures: each drawn, with a grey variant of the same
// size that the button's icon shows while it is disabled.
#include "Immagini.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

using Immagine = const QPixmap& (*)();
// QVariant needs this declaration before it can hold the function pointer type, which is how
// addColumn and QFETCH carry each table cell.
Q_DECLARE_METATYPE(Immagine)

class TestImmagini : public QObject {
    Q_OBJECT
private slots:
    void variantiDisattivate_data();
    void variantiDisattivate();
};

void TestImmagini::variantiDisattivate_data()
{
    QTest::addColumn<Immagine>("attiva");
    QTest::addColumn<Immagine>("disattivata");
    QTest::newRow("imgSalva") << &Immagini::imgSalva << &Immagini::imgSalvaD;
    QTest::newRow("imgNuovo") << &Immagini::imgNuovo << &Immagini::imgNuovoD;
    QTest::newRow("imgDuplica") << &Immagini::imgDuplica << &Immagini::imgDuplicaD;
    QTest::newRow("imgCance") << &Immagini::imgCance << &Immagini::imgCanceD;
    QTest::newRow("imgStampa") << &Immagini::imgStampa << &Immagini::imgStampaD;
    QTest::newRow("imgPrimo") << &Immagini::imgPrimo << &Immagini::imgPrimoD;
    QTest::newRow("imgDietro") << &Immagini::imgDietro << &Immagini::imgDietroD;
    QTest::newRow("imgAvanti") << &Immagini::imgAvanti << &Immagini::imgAvantiD;
    QTest::newRow("imgUltimo") << &Immagini::imgUltimo << &Immagini::imgUltimoD;
    QTest::newRow("imgVai") << &Immagini::imgVai << &Immagini::imgVaiD;
}

void TestImmagini::variantiDisattivate()
{
    QFETCH(Immagine, attiva);
    QFETCH(Immagine, disattivata);
    const QImage a = attiva().toImage();
    // Image equality also depends on the pixel format, so the grey variant is brought to ARGB32
    // here and the icon's picture gets the same conversion below.
    const QImage d = disattivata().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!a.isNull());
    // Has to pass before the loops, which use a's bounds to read pixels from d.
    QCOMPARE(d.size(), a.size());
    // Alpha plays no part: a pixel of 120, 120, 120 counts as grey at every opacity, while 120,
    // 120, 121 does not.
    const auto grigio = [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); };
    bool tuttaGrigia = true;
    // Set by the first pixel of the active picture that is not grey, so a row giving the same grey
    // picture twice fails.
    bool colorata = false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            tuttaGrigia = tuttaGrigia && grigio(d.pixel(x, y));
            colorata = colorata || !grigio(a.pixel(x, y));
        }
    QVERIFY(tuttaGrigia);
    QVERIFY(colorata);

    const QIcon icona = Immagini::IconaPulsante(attiva(), disattivata());
    QCOMPARE(icona.pixmap(a.size(), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32), d);
    QCOMPARE(icona.pixmap(a.size(), QIcon::Normal).toImage(), a);
}

QTEST_MAIN(TestImmagini)
#include "tst_immagini.moc"
