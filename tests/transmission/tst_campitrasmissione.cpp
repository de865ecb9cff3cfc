// The forms of the transmission file's fields where a value can fail them or sits at
// their edge: whole numbers of 16 and 32 bits, stored values, the birth date.
#include "CampiTrasmissione.h"
#include "NumeroErrore.h"

#include <QtTest>

// Checks the conversions of single field values to text, one value at a time, with no database or
// file. Qt Test runs each slot once per row of the matching _data function, and every QFETCH has
// to agree with its addColumn in name and type. Conversions that can fail run inside numeroErrore,
// whose number is compared first (0 means success), then the text. The slots share only the
// process-wide default locale, which cleanup restores.
class TestCampiTrasmissione : public QObject {
    Q_OBJECT
private slots:
    // Runs after every row, even one that failed halfway, so the Italian locale set by
    // comeMemorizzato can't leak into later rows.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void interi_data();
    void interi();
    void comeMemorizzato_data();
    void comeMemorizzato();
    void dataNascita_data();
    void dataNascita();
};

void TestCampiTrasmissione::interi_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("atteso");
    // The rows stream 0L or 6L because Qt Test matches each value's type to its column; a plain 0
    // would be an int.
    QTest::addColumn<long>("errore");

    QTest::newRow("16: massimo") << QVariant(32767) << 16 << "32767" << 0L;
    QTest::newRow("16: minimo") << QVariant(-32768) << 16 << "-32768" << 0L;
    QTest::newRow("16: oltre") << QVariant(32768) << 16 << "" << 6L;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding away from zero
    // would pass the second row but give 3 here.
    QTest::newRow("16: metà al pari") << QVariant(2.5) << 16 << "2" << 0L;
    QTest::newRow("16: metà al pari, dispari") << QVariant(3.5) << 16 << "4" << 0L;
    QTest::newRow("16: testo numerico") << QVariant("12") << 16 << "12" << 0L;
    // Empty text is a type mismatch (13), not zero, and is kept distinct from null (94).
    QTest::newRow("16: testo vuoto") << QVariant("") << 16 << "" << 13L;
    QTest::newRow("16: testo non numerico") << QVariant("A1") << 16 << "" << 13L;
    QTest::newRow("16: null") << QVariant() << 16 << "" << 94L;
    QTest::newRow("32: oltre 16") << QVariant(40000) << 32 << "40000" << 0L;
    QTest::newRow("32: massimo") << QVariant(qlonglong(2147483647)) << 32 << "2147483647" << 0L;
    QTest::newRow("32: oltre") << QVariant(qlonglong(2147483648)) << 32 << "" << 6L;
    QTest::newRow("32: null") << QVariant() << 32 << "" << 94L;
}

void TestCampiTrasmissione::interi()
{
    QFETCH(QVariant, valore);
    QFETCH(int, bit);
    QFETCH(QString, atteso);
    QFETCH(long, errore);
    QString testo;
    // A failing conversion skips the assignment, so testo stays empty, as the error rows expect.
    QCOMPARE(numeroErrore([&] { testo = bit == 16 ? Intero16(valore) : Intero32(valore); }), errore);
    QCOMPARE(testo, atteso);
}

void TestCampiTrasmissione::comeMemorizzato_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<long>("errore");

    // Null is an empty field here, whereas the whole-number conversions reject it with 94.
    QTest::newRow("null") << QVariant() << "" << 0L;
    QTest::newRow("testo non ritagliato") << QVariant(" A B ") << " A B " << 0L;
    QTest::newRow("intero negativo") << QVariant(qlonglong(-5)) << "-5" << 0L;
    QTest::newRow("decimale con il punto") << QVariant(12.5) << "12.5" << 0L;
    QTest::newRow("cancelletto") << QVariant("A#B") << "" << 5L;
    QTest::newRow("ritorno carrello") << QVariant("A\rB") << "" << 5L;
    QTest::newRow("a capo") << QVariant("A\nB") << "" << 5L;
    // A control character an earlier version stored: one blank, as the print shows it.
    for (const char16_t controllo : {u'\0', u'\t', u'\v', u'\f', u'\x1E', u'\x1F', u'\x7F', u'\x81', u'\x85'})
        QTest::newRow(qPrintable(QString("controllo %1").arg(int(controllo), 2, 16, QChar('0'))))
            << QVariant(QString("A") + QChar(controllo) + "B") << "A B" << 0L;
    // Each control character becomes its own blank; runs are not collapsed.
    QTest::newRow("due tabulazioni, due spazi") << QVariant("A\t\tB") << "A  B" << 0L;
    QTest::newRow("accento, euro, spazio unificatore") << QVariant("\u00C8\u20AC\u00A0") << "\u00C8\u20AC\u00A0" << 0L;
}

// A number is written the same whatever the locale.
void TestCampiTrasmissione::comeMemorizzato()
{
    QFETCH(QVariant, valore);
    QFETCH(QString, atteso);
    QFETCH(long, errore);
    // Italian writes a decimal comma, so a conversion using the default locale would give "12,5"
    // and fail the 12.5 row.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QString testo;
    QCOMPARE(numeroErrore([&] { testo = ComeMemorizzato(valore, "Colonna"); }), errore);
    QCOMPARE(testo, atteso);
}

void TestCampiTrasmissione::dataNascita_data()
{
    QTest::addColumn<QString>("giorno");
    QTest::addColumn<QString>("mese");
    QTest::addColumn<QString>("anno");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("giorno e mese di una cifra") << "5" << "3" << "1970" << "19700305";
    QTest::newRow("due cifre") << "15" << "12" << "1970" << "19701215";
    QTest::newRow("già con lo zero") << "05" << "03" << "1970" << "19700305";
    // One missing part empties the whole date; no partial date is written.
    QTest::newRow("anno mancante") << "5" << "3" << "" << "";
    QTest::newRow("giorno mancante") << "" << "3" << "1970" << "";
    // Joined unchecked, these parts would give the nine characters 197003123.
    QTest::newRow("giorno di tre cifre") << "123" << "3" << "1970" << "";
}

void TestCampiTrasmissione::dataNascita()
{
    QFETCH(QString, giorno);
    QFETCH(QString, mese);
    QFETCH(QString, anno);
    QFETCH(QString, atteso);
    QCOMPARE(DataAAAAMMGG(giorno, mese, anno), atteso);
}

QTEST_MAIN(TestCampiTrasmissione)
#include "tst_campitrasmissione.moc"
