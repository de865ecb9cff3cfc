/*
 * Checks number conversion for Italian text and for files: doubles formatted by a pattern, text
 * read back strictly or leniently, and rounding to whole numbers with and without range checks.
 * The tests are table driven: a slot ending in _data fills a table, and Qt Test then runs the slot
 * of the same name without the suffix once for each row. The tests share no state, so their order
 * does not matter. Formatting rounds halves away from zero, while the integer conversions round
 * them to even.
 */
#include "NumeriItaliani.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace NumeriIt;

class TestNumeriItaliani : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name, so a test and its _data slot must be renamed together, or
    // the test loses its rows.
    void formatta_data();
    void formatta();
    void formattaPerFile_data();
    void formattaPerFile();
    void leggi_data();
    void leggi();
    void val_data();
    void val();
    void arrotondaBanche_data();
    void arrotondaBanche();
    void intervalliInteri_data();
    void intervalliInteri();
};

void TestNumeriItaliani::formatta_data()
{
    // QFETCH looks columns up by these names and types, and the values of a row must be streamed
    // in this same order.
    QTest::addColumn<QString>("modello");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");
    // In a pattern the comma groups and the point starts the decimals; the expected text has them
    // the other way round.
    const QString euro = QStringLiteral("##,##0.00");
    QTest::newRow("euro zero") << euro << 0.0 << "0,00";
    QTest::newRow("euro half") << euro << 0.5 << "0,50";
    QTest::newRow("euro grouped") << euro << 1234.5 << "1.234,50";
    // The groups go on past the width of the pattern: five integer places are given, seven digits
    // come out.
    QTest::newRow("euro beyond pattern width") << euro << 1234567.891 << "1.234.567,89";
    // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2,67. The expected result rounds the decimal digits as they are shown; 1.005 below is
    // the same case.
    QTest::newRow("euro 2.675 up as shown") << euro << 2.675 << "2,68";
    QTest::newRow("euro 1.005 up as shown") << euro << 1.005 << "1,01";
    QTest::newRow("euro carry into thousands") << euro << 99999.995 << "100.000,00";
    QTest::newRow("euro negative") << euro << -1234.567 << "-1.234,57";
    QTest::newRow("euro negative half away") << euro << -0.005 << "-0,01";
    // A value that rounds to zero loses its minus sign, whereas -0.005 above rounds away from zero
    // and keeps it.
    QTest::newRow("euro negative to zero") << euro << -0.004 << "0,00";
    QTest::newRow("euro tiny") << euro << 1e-20 << "0,00";
    const QString ore = QStringLiteral("#,###,##0");
    QTest::newRow("hours million") << ore << 1234567.0 << "1.234.567";
    QTest::newRow("hours zero") << ore << 0.0 << "0";
    QTest::newRow("hours half away") << ore << 0.5 << "1";
    QTest::newRow("hours negative half away") << ore << -2.5 << "-3";
    QTest::newRow("hours carry") << ore << 999.5 << "1.000";
    QTest::newRow("###,##0") << QStringLiteral("###,##0") << 12345.0 << "12.345";
    QTest::newRow("#,##0") << QStringLiteral("#,##0") << 1000.0 << "1.000";
    QTest::newRow("##,##0") << QStringLiteral("##,##0") << 999.0 << "999";
    QTest::newRow("wide grouped") << QStringLiteral("###,###,###,###,##0") << 123456789012345.0
                                  << "123.456.789.012.345";
    // 1234567890.125 is exact in binary, so this is a true tie: away from zero gives ,13 where
    // half to even would give ,12.
    QTest::newRow("#,###,###,##0.00") << QStringLiteral("#,###,###,##0.00") << 1234567890.125
                                      << "1.234.567.890,13";
    QTest::newRow("#,###,##0.00") << QStringLiteral("#,###,##0.00") << -13.3 << "-13,30";
    // Without a 0 in the pattern no digit is forced, so zero, or 0.4 once rounded to zero, gives
    // an empty string.
    QTest::newRow("#,### zero is empty") << QStringLiteral("#,###") << 0.0 << "";
    QTest::newRow("#,### below half is empty") << QStringLiteral("#,###") << 0.4 << "";
    QTest::newRow("#,### thousands") << QStringLiteral("#,###") << 1500.0 << "1.500";
    QTest::newRow("0 no grouping") << QStringLiteral("0") << 1234.0 << "1234";
    QTest::newRow("0 half away") << QStringLiteral("0") << 2.5 << "3";
    // 1e20 does not fit a 64-bit integer, so the digits cannot be obtained by casting to one.
    QTest::newRow("0 beyond 15 digits") << QStringLiteral("0") << 1e20 << "100000000000000000000";
    QTest::newRow("0.00") << QStringLiteral("0.00") << 13.3 << "13,30";
    QTest::newRow("#.00 no integer digit") << QStringLiteral("#.00") << 0.25 << ",25";
    QTest::newRow("0.## drops zeros") << QStringLiteral("0.##") << 2.5 << "2,5";
    // Optional decimals disappear when they are zero, but the separator stays.
    QTest::newRow("0.## keeps the point") << QStringLiteral("0.##") << 2.0 << "2,";
    QTest::newRow("not finite") << euro << std::numeric_limits<double>::infinity() << "";
}

void TestNumeriItaliani::formatta()
{
    QFETCH(QString, modello);
    QFETCH(double, valore);
    QFETCH(QString, atteso);
    QCOMPARE(Formatta(valore, modello), atteso);
}

void TestNumeriItaliani::formattaPerFile_data()
{
    QTest::addColumn<QString>("modello");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");
    // The text for files keeps the point as decimal separator and has no grouping, even where the
    // pattern asks for it, as in the last row.
    const QString importo = QStringLiteral("###########0.00");
    QTest::newRow("1234.5") << importo << 1234.5 << "1234.50";
    QTest::newRow("3325") << importo << 3325.0 << "3325.00";
    QTest::newRow("13.3") << importo << 13.3 << "13.30";
    QTest::newRow("0") << importo << 0.0 << "0.00";
    QTest::newRow("-2.5") << importo << -2.5 << "-2.50";
    QTest::newRow("grouping ignored") << QStringLiteral("#,###,##0.00") << 1234567.5 << "1234567.50";
}

void TestNumeriItaliani::formattaPerFile()
{
    QFETCH(QString, modello);
    QFETCH(double, valore);
    QFETCH(QString, atteso);
    QCOMPARE(FormattaPerFile(valore, modello), atteso);
}

void TestNumeriItaliani::leggi_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valore");
    // Where the second column is false the value is only a filler, which leggi() does not compare.
    QTest::newRow("grouped with decimals") << "1.234,50" << true << 1234.5;
    QTest::newRow("two groups") << "1.234.567" << true << 1234567.0;
    QTest::newRow("plain") << "1234567" << true << 1234567.0;
    QTest::newRow("blanks trimmed") << "  12 " << true << 12.0;
    QTest::newRow("minus") << "-3,5" << true << -3.5;
    QTest::newRow("plus") << "+7" << true << 7.0;
    QTest::newRow("no integer digits") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    // A point is accepted only as a group separator followed by three digits, so this is neither
    // 1.23 nor 123.
    QTest::newRow("short group") << "1.23" << false << 0.0;
    QTest::newRow("long first group") << "1234.567" << false << 0.0;
    QTest::newRow("leading point") << ".5" << false << 0.0;
    QTest::newRow("point in decimals") << "1.234,5.6" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("comma alone") << "," << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("inner blank") << "1 234" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    // 400 nines exceed the largest double, about 1.8e308; the text is refused rather than read as
    // infinity.
    QTest::newRow("overflow") << QString(400, u'9') << false << 0.0;
}

void TestNumeriItaliani::leggi()
{
    QFETCH(QString, testo);
    QFETCH(bool, numero);
    QFETCH(double, valore);
    const std::optional<double> letto = Leggi(testo);
    QCOMPARE(letto.has_value(), numero);
    // The optional may be dereferenced only here: a failed QCOMPARE above has already left the
    // function, so it holds a value.
    if (numero)
        QCOMPARE(*letto, valore);
}

void TestNumeriItaliani::val_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    // Unlike Leggi, Val has no failure result: it reads the longest numeric start and gives 0 if
    // there is none.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading blanks") << "  12" << 12.0;
    // Blanks, tabs and line feeds are skipped even between digits, so the digits join into 12.
    QTest::newRow("inner blanks") << " 1 2" << 12.0;
    QTest::newRow("tab and line feed") << "1\t2\n3" << 123.0;
    QTest::newRow("stops at letter") << "3.5abc" << 3.5;
    // Only the point starts decimals here, so reading ends at the comma and leaves 1.
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("negative") << "-2.5" << -2.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // D marks an exponent just as E does: 2 times 10 to the -2.
    QTest::newRow("D exponent") << "2D-2" << 0.02;
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("sign alone") << "-" << 0.0;
}

void TestNumeriItaliani::val()
{
    QFETCH(QString, testo);
    QFETCH(double, valore);
    // QCOMPARE allows doubles a tiny relative difference, but an expected 0 is met only by an
    // exact zero.
    QCOMPARE(Val(testo), valore);
}

void TestNumeriItaliani::arrotondaBanche_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<int>("atteso");
    // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("-2.6") << -2.6 << -3;
    // The slightest excess over the half is no longer a tie, so it goes up to 3 and not to the
    // even 2.
    QTest::newRow("just above half") << 2.5000000001 << 3;
}

void TestNumeriItaliani::arrotondaBanche()
{
    QFETCH(double, valore);
    QFETCH(int, atteso);
    QCOMPARE(ArrotondaBanche(valore), double(atteso));
    QCOMPARE(CInt(valore), atteso);
    QCOMPARE(CLng(valore), std::int64_t(atteso));
}

void TestNumeriItaliani::intervalliInteri_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<bool>("inInteger");
    QTest::addColumn<bool>("inLong");
    // The limits apply after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
    // even 32768 and does not.
    QTest::newRow("Integer top") << 32767.4 << true << true;
    QTest::newRow("Integer top rounds over") << 32767.5 << false << true;
    QTest::newRow("Integer bottom rounds to even") << -32768.5 << true << true;
    QTest::newRow("below Integer") << -32769.0 << false << true;
    QTest::newRow("Long top rounds over") << 2147483647.5 << false << false;
    QTest::newRow("Long top rounds to even") << 2147483646.5 << false << true;
    // The tie goes to the even -2147483648, the lowest 32-bit value, so it still fits.
    QTest::newRow("Long bottom") << -2147483648.5 << false << true;
    QTest::newRow("below Long") << -2147483649.0 << false << false;
    // NaN compares false with any limit, so a check that merely looks for values beyond the limits
    // would let it through.
    QTest::newRow("NaN") << std::nan("") << false << false;
}

void TestNumeriItaliani::intervalliInteri()
{
    QFETCH(double, valore);
    QFETCH(bool, inInteger);
    QFETCH(bool, inLong);
    QCOMPARE(CIntSicuro(valore).has_value(), inInteger);
    QCOMPARE(CLngSicuro(valore).has_value(), inLong);
    // Outside the range the optional is empty and must not be dereferenced.
    if (inLong)
        QCOMPARE(double(*CLngSicuro(valore)), ArrotondaBanche(valore));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestNumeriItaliani)
#include "tst_numeriitaliani.moc"
