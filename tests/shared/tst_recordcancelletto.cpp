// The '#'-record reader: fields between "#", any one-character separator, the 51-field
// limit, and what a malformed line turns into.
#include "ErroreVB.h"
#include "NumeroErrore.h"
#include "RecordCancelletto.h"
#include "Stato.h"

#include <QtTest>

namespace {

// Checks how SeparaCampi splits one line into the shared array Stato::CampiRecord. Two helpers
// build lines with a chosen number of fields, the data rows pair a line with its fields and error
// number, and a single test runs them all.
QString record(const QStringList& campi)
{
    return u'#' + campi.join(QStringLiteral("#,#")) + u'#';
}

QStringList campiNumerati(int quanti)
{
    QStringList campi;
    for (int i = 0; i < quanti; ++i)
        campi << QStringLiteral("f%1").arg(i);
    return campi;
}

} // namespace

class TestRecordCancelletto : public QObject {
    Q_OBJECT
private slots:
    void separaCampi_data();
    void separaCampi();
};

void TestRecordCancelletto::separaCampi_data()
{
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QStringList>("attesi");   // fields 0..; every later one must be empty
    QTest::addColumn<long>("errore");

    QTest::newRow("tre campi") << "#D#,#123#,#NAME#" << QStringList{"D", "123", "NAME"} << 0L;
    QTest::newRow("campo vuoto") << "##,#X#" << QStringList{"", "X"} << 0L;
    QTest::newRow("riga vuota") << "" << QStringList{} << 0L;
    QTest::newRow("solo cancelletto") << "#" << QStringList{} << 0L;
    QTest::newRow("separatore qualsiasi") << "#A#;#B# #C#" << QStringList{"A", "B", "C"} << 0L;
    // The character after a closing # is skipped as separator and the next one as opening mark,
    // whatever they are. Here the second # and B are skipped, so the following # closes an empty
    // field.
    QTest::newRow("senza separatore B perso") << "#A##B#" << QStringList{"A", ""} << 0L;
    QTest::newRow("ultimo campo non chiuso") << "#D#,#12" << QStringList{"D", "12"} << 0L;
    QTest::newRow("primo carattere mai esaminato") << "xD#,#1#" << QStringList{"D", "1"} << 0L;
    QTest::newRow("spazio iniziale letto male") << " #D#,#1#" << QStringList{"", ","} << 0L;
    QTest::newRow("caratteri Windows-1252") << "#Città €#,#è#" << QStringList{"Città €", "è"} << 0L;
    QTest::newRow("51 campi") << record(campiNumerati(51)) << campiNumerati(51) << 0L;
    // Index 51 is past the array, yet an empty field there raises nothing; only text beyond the
    // limit gives the error, and the first 51 fields are stored even then.
    QTest::newRow("52 campi, ultimo vuoto") << record(campiNumerati(51) << "") << campiNumerati(51) << 0L;
    QTest::newRow("60 campi vuoti") << record(QStringList(60, QString())) << QStringList{} << 0L;
    QTest::newRow("52 campi, ultimo pieno") << record(campiNumerati(52)) << campiNumerati(51)
                                            << ErrIndiceFuoriIntervallo;
    QTest::newRow("52 campi, ultimo non chiuso") << record(campiNumerati(51)) + ",#x" << campiNumerati(51)
                                                 << ErrIndiceFuoriIntervallo;
}

void TestRecordCancelletto::separaCampi()
{
    QFETCH(QString, riga);
    QFETCH(QStringList, attesi);
    QFETCH(long, errore);

    // Old text in every slot shows whether unused fields are really cleared: value(i) past the end
    // of the expected list gives an empty string.
    Stato::CampiRecord.fill(QStringLiteral("di prima"));
    QCOMPARE(numeroErrore([&] { SeparaCampi(riga); }), errore);
    for (int i = 0; i < Stato::MaxCampiRecord; ++i)
        QCOMPARE(Stato::CampiRecord[i], attesi.value(i));
}

QTEST_APPLESS_MAIN(TestRecordCancelletto)
#include "tst_recordcancelletto.moc"
