// The text and value helpers of the forms and the province look-ups.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "General.h"
#include "MsgBox.h"
#include "NumeroErrore.h"
#include "RigaComando.h"

#include <QtTest>
#include <functional>

using Chiamata = std::function<void()>;
// Lets a callable be a column of the test table, so that errori() can hold one call per row. It
// has to stand at global scope.
Q_DECLARE_METATYPE(Chiamata)

namespace {

// A QVariant without a value plays the part of the database Null.
const QVariant Nullo;

} // namespace

// Most tests pair a table of inputs with one comparison. Null and out-of-range inputs that raise
// an error are gathered in errori(), so a rule's limits are often split between its own table and
// that one. The province tests also need a database, set up by Ambiente.
class TestGeneral : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DialoghiScriptati::attiva(); }
    void cleanup()
    {
        // Runs after each row, so that the DEBUG switch and the queued answers of one row do not
        // reach the next.
        RigaComando::imposta({});
        DialoghiScriptati::pulisci();
    }

    void allineaStringa_data();
    void allineaStringa();
    void segnoTroncamento_data();
    void segnoTroncamento();
    void riempi_data();
    void riempi();
    void raddoppiaApici_data();
    void raddoppiaApici();
    void allineaSpazi_data();
    void allineaSpazi();
    void descrizioneDopoTrattino_data();
    void descrizioneDopoTrattino();
    void estraiElemento_data();
    void estraiElemento();
    void nonNullStr_data();
    void nonNullStr();
    void nonNullNum_data();
    void nonNullNum();
    void nonNullNumNonNumerico_data();
    void nonNullNumNonNumerico();
    void errori_data();
    void errori();
    void province_data();
    void province();
    void provinciaLasciaIlRecordsetChiuso();
};

// "dx" pads on the left so the text ends at the right edge, "sx" does the opposite.
void TestGeneral::allineaStringa_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QString>("lato");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("vuoto dx") << "" << 5 << "dx" << "     ";
    QTest::newRow("vuoto sx") << "" << 5 << "sx" << "     ";
    // The side is compared with its case: "DX" is neither of the two known sides, and an empty
    // text comes back empty, not as five blanks.
    QTest::newRow("lato in maiuscolo") << "" << 5 << "DX" << "";
    QTest::newRow("a destra") << "AB" << 4 << "dx" << "  AB";
    QTest::newRow("a sinistra") << "AB" << 4 << "sx" << "AB  ";
    // Exactly the width is still accepted, unchanged; one character more raises an error, as
    // errori() checks.
    QTest::newRow("già lungo") << "ABCD" << 4 << "dx" << "ABCD";
}

void TestGeneral::allineaStringa()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(QString, lato);
    QFETCH(QString, atteso);
    QCOMPARE(AllineaStringa(testo, larghezza, lato), atteso);
}

void TestGeneral::segnoTroncamento_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<QString>("atteso");
    // The mark is a point when the text exceeds the width of 20 and a blank when it fits, so both
    // cases take one character.
    QTest::newRow("entra") << 20 << " ";
    QTest::newRow("tagliato") << 21 << ".";
}

void TestGeneral::segnoTroncamento()
{
    QFETCH(int, lunghezza);
    QFETCH(QString, atteso);
    QCOMPARE(SegnoTroncamento(QString(lunghezza, u'X'), 20), atteso);
}

// Each row serves both functions, which differ in the filling character alone.
void TestGeneral::riempi_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QString>("spazi");
    QTest::addColumn<QString>("zeri");
    QTest::newRow("numero corto") << QVariant(7) << 4 << "   7" << "0007";
    QTest::newRow("già alla larghezza") << QVariant(1234) << 4 << "1234" << "1234";
    QTest::newRow("testo") << QVariant("12") << 5 << "   12" << "00012";
    // Numbers are written with a decimal comma, which counts toward the width: 2,5 is three
    // characters, so one blank or zero is added.
    QTest::newRow("decimale con la virgola") << QVariant(2.5) << 4 << " 2,5" << "02,5";
    // A text longer than the width is neither cut nor refused, unlike in AllineaStringa and
    // AllineaSpazi.
    QTest::newRow("più lungo della larghezza") << QVariant("123456") << 4 << "123456" << "123456";
}

void TestGeneral::riempi()
{
    QFETCH(QVariant, valore);
    QFETCH(int, larghezza);
    QFETCH(QString, spazi);
    QFETCH(QString, zeri);
    QCOMPARE(RiempiSpazi(valore, larghezza), spazi);
    QCOMPARE(RiempiZeri(valore, larghezza), zeri);
}

void TestGeneral::raddoppiaApici_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("un apice") << QVariant("L'AQUILA") << "L''AQUILA";
    // Each quote is doubled on its own, wherever it stands: the two at the start become four, the
    // one at the end two.
    QTest::newRow("apici di seguito e in fondo") << QVariant("''A'") << "''''A''";
    QTest::newRow("senza apici") << QVariant("ROMA") << "ROMA";
    QTest::newRow("numero") << QVariant(1.5) << "1,5";
}

void TestGeneral::raddoppiaApici()
{
    QFETCH(QVariant, valore);
    QFETCH(QString, atteso);
    QCOMPARE(RaddoppiaApici(valore), atteso);
    // The Str variant takes a text, so the numeric row is left out for it.
    if (valore.typeId() == QMetaType::QString)
        QCOMPARE(RaddoppiaApiciStr(valore.toString()), atteso);
}

void TestGeneral::allineaSpazi_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("tre cifre") << "123" << "  123";
    // As many blanks are added as for a bare 123, two, and they go before the text as it came.
    // With its own leading blank the result is six characters, one over the width.
    QTest::newRow("spazio iniziale conservato") << " 123" << "   123";
    QTest::newRow("alla larghezza") << "12345" << "12345";
}

void TestGeneral::allineaSpazi()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(AllineaSpazi(testo, 5), atteso);
}

void TestGeneral::descrizioneDopoTrattino_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("voce di elenco") << QVariant("A - B") << "B";
    // The rows fit one rule: keep the last length - position - 1 characters, the dash counted from
    // 1, or 0 when absent. "A - B" keeps 5 - 3 - 1 = 1, "ABC" 3 - 0 - 1 = 2, and "A-B" none. The
    // character after the dash is skipped whatever it is.
    QTest::newRow("senza trattino") << QVariant("ABC") << "BC";
    QTest::newRow("senza spazio dopo il trattino") << QVariant("A-BC") << "C";
    QTest::newRow("trattino penultimo") << QVariant("A-B") << "";
    // By that count an empty text would give -1, the value for which "AB-" raises an error in
    // errori(), but here the result is empty.
    QTest::newRow("vuoto") << QVariant("") << "";
    QTest::newRow("codice e descrizione lunga") << QVariant("01 - FORMAZIONE CONTINUA ") << "FORMAZIONE CONTINUA";
}

void TestGeneral::descrizioneDopoTrattino()
{
    QFETCH(QVariant, valore);
    QFETCH(QString, atteso);
    QCOMPARE(DescrizioneDopoTrattino(valore), atteso);
}

void TestGeneral::estraiElemento_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("separatore");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("descrizione") << "001  CORSO BASE" << "  " << 1 << "CORSO BASE";
    QTest::newRow("codice") << "001  CORSO BASE" << "  " << 0 << "001";
    // An empty text gives an empty piece for any index, where a text with pieces raises an error
    // past the last one.
    QTest::newRow("vuoto, indice qualsiasi") << "" << "  " << 7 << "";
    QTest::newRow("spazi tolti ai pezzi") << "a; b ;c" << ";" << 1 << "b";
    QTest::newRow("pezzo vuoto") << "a;;c" << ";" << 1 << "";
    // The capital X does not split, so the pieces are "aXb" and "c".
    QTest::newRow("separatore sensibile alle maiuscole") << "aXbxc" << "x" << 1 << "c";
    QTest::newRow("separatore vuoto: un pezzo") << " abc " << "" << 0 << "abc";
}

void TestGeneral::estraiElemento()
{
    QFETCH(QString, testo);
    QFETCH(QString, separatore);
    QFETCH(int, indice);
    QFETCH(QString, atteso);
    QCOMPARE(EstraiElemento(testo, separatore, indice), atteso);
}

void TestGeneral::nonNullStr_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("null") << Nullo << "";
    QTest::newRow("testo con spazi") << QVariant(" A ") << " A ";
    // Here the decimal sign is a point, while RiempiSpazi and RaddoppiaApici write a comma.
    QTest::newRow("decimale con il punto") << QVariant(2.5) << "2.5";
    QTest::newRow("intero") << QVariant(qint64(-42)) << "-42";
}

void TestGeneral::nonNullStr()
{
    QFETCH(QVariant, valore);
    QFETCH(QString, atteso);
    QCOMPARE(NonNull_Str(valore), atteso);
}

void TestGeneral::nonNullNum_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<int>("atteso");
    QTest::newRow("null") << Nullo << 0;
    QTest::newRow("testo numerico") << QVariant("12") << 12;
    // Halves go to the nearest even number: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    QTest::newRow("due e mezzo al pari") << QVariant(2.5) << 2;
    QTest::newRow("tre e mezzo al pari") << QVariant(3.5) << 4;
    QTest::newRow("meno due e mezzo") << QVariant(-2.5) << -2;
    // Text is read the Italian way: the comma marks the decimals and, in the next row, the point
    // groups the thousands, so "1.234" is 1234 and not 1.
    QTest::newRow("testo con la virgola") << QVariant(" 2,6 ") << 3;
    QTest::newRow("testo con le migliaia") << QVariant("1.234") << 1234;
    QTest::newRow("limite a 32 bit") << QVariant(qint64(2147483647)) << 2147483647;
}

void TestGeneral::nonNullNum()
{
    QFETCH(QVariant, valore);
    QFETCH(int, atteso);
    QCOMPARE(NonNull_Num(valore), atteso);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestGeneral::nonNullNumNonNumerico_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("debug");
    QTest::newRow("vuoto, utente") << "" << false;
    QTest::newRow("vuoto, debug") << "" << true;
    QTest::newRow("lettere, debug") << "abc" << true;
}

void TestGeneral::nonNullNumNonNumerico()
{
    QFETCH(QString, valore);
    QFETCH(bool, debug);
    // A value that is not a number gives 0 in both modes; the box appears in debug mode alone, so
    // an answer is queued just for that case.
    if (debug) {
        RigaComando::imposta({"DEBUG"});
        DialoghiScriptati::accoda(vbOK);
    }
    QCOMPARE(NonNull_Num(valore), 0);
    const auto box = DialoghiScriptati::mostrate();
    QCOMPARE(box.size(), debug ? 1 : 0);
    if (debug) {
        QCOMPARE(box.first().testo, QStringLiteral("ANOMALIA: parametro non numerico"));
        QCOMPARE(box.first().titolo, QStringLiteral("NonNull_Num (debug)"));
        QCOMPARE(box.first().stile, vbCritical);
    }
}

void TestGeneral::errori_data()
{
    QTest::addColumn<Chiamata>("chiamata");
    // The type must match both the error constants streamed into the rows and the QFETCH in
    // errori().
    QTest::addColumn<long>("numero");
    QTest::newRow("AllineaStringa testo lungo") << Chiamata([] { AllineaStringa("ABCDEF", 5, "dx"); })
                                                << ErrArgomentoNonValido;
    // The length is checked whatever the side, so a side that is not known does not hide the
    // error.
    QTest::newRow("AllineaStringa testo lungo, altro lato") << Chiamata([] { AllineaStringa("ABCDEF", 5, "x"); })
                                                            << ErrArgomentoNonValido;
    QTest::newRow("AllineaSpazi testo lungo") << Chiamata([] { AllineaSpazi(" 123456 ", 5); })
                                              << ErrArgomentoNonValido;
    // The dash is the last character, so the count of those to keep is 3 - 3 - 1 = -1.
    QTest::newRow("DescrizioneDopoTrattino trattino finale") << Chiamata([] { DescrizioneDopoTrattino("AB-"); })
                                                             << ErrArgomentoNonValido;
    QTest::newRow("DescrizioneDopoTrattino null") << Chiamata([] { DescrizioneDopoTrattino(Nullo); })
                                                  << ErrUsoNonValidoNull;
    QTest::newRow("RiempiSpazi null") << Chiamata([] { RiempiSpazi(Nullo, 5); }) << ErrUsoNonValidoNull;
    QTest::newRow("RiempiZeri null") << Chiamata([] { RiempiZeri(Nullo, 4); }) << ErrUsoNonValidoNull;
    QTest::newRow("RaddoppiaApici null") << Chiamata([] { RaddoppiaApici(Nullo); }) << ErrUsoNonValidoNull;
    // The text has two pieces, 0 and 1, so 2 is the first index past the end.
    QTest::newRow("EstraiElemento indice uguale ai pezzi") << Chiamata([] { EstraiElemento("001  CORSO", "  ", 2); })
                                                           << ErrIndiceFuoriIntervallo;
    QTest::newRow("EstraiElemento indice negativo") << Chiamata([] { EstraiElemento("001  CORSO", "  ", -1); })
                                                    << ErrIndiceFuoriIntervallo;
    QTest::newRow("EstraiElemento separatore null") << Chiamata([] { EstraiElemento("001  CORSO", Nullo, 0); })
                                                    << ErrUsoNonValidoNull;
    // The limit applies after rounding: 2147483647.5 goes to the even 2147483648, one more than 32
    // bits hold.
    QTest::newRow("NonNull_Num oltre 32 bit") << Chiamata([] { NonNull_Num(2147483647.5); }) << ErrOverflow;
    QTest::newRow("NonNull_Num sotto 32 bit") << Chiamata([] { NonNull_Num(qint64(-2147483649)); }) << ErrOverflow;
}

void TestGeneral::errori()
{
    QFETCH(Chiamata, chiamata);
    QFETCH(long, numero);
    QCOMPARE(numeroErrore(chiamata), numero);
}

void TestGeneral::province_data()
{
    QTest::addColumn<bool>("sigla");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("nome") << false << "TV" << "TREVISO" << "";
    QTest::newRow("sigla") << true << "026" << "TV" << "";
    // A code that is not in the table, or is empty, gives an empty text without a box; a box is
    // for errors.
    QTest::newRow("codice assente") << true << "XX" << "" << "";
    QTest::newRow("codice vuoto") << true << "" << "" << "";
    // The quote must reach the query as part of the value: the look-up finds nothing, and no error
    // box appears.
    QTest::newRow("apice nel codice") << false << "T'V" << "" << "";
    // The row exists but its description is Null. The function deals with the error itself: it
    // shows its own name, the number 94 and the text in a box, then returns an empty string.
    QTest::newRow("nome null") << false << "BL" << ""
                               << "RecuperaDesProv - 94 - Utilizzo non valido di Null";
    QTest::newRow("sigla null") << true << "BL" << ""
                                << "RecuperaSigProv - 94 - Utilizzo non valido di Null";
}

void TestGeneral::province()
{
    QFETCH(bool, sigla);
    QFETCH(QString, codice);
    QFETCH(QString, atteso);
    QFETCH(QString, messaggio);
    Ambiente a;
    a.apriDB();
    // TREVISO is entered under two codes, the letters and the number, so a look-up by either finds
    // it; BL has Null in both of the other columns.
    a.esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('TV', 'TREVISO', 'TV'), "
             "('026', 'TREVISO', 'TV'), ('BL', NULL, NULL)");
    if (!messaggio.isEmpty())
        DialoghiScriptati::accoda(vbOK);

    QCOMPARE(sigla ? RecuperaSigProv(codice) : RecuperaDesProv(codice), atteso);

    const auto box = DialoghiScriptati::mostrate();
    QCOMPARE(box.size(), messaggio.isEmpty() ? 0 : 1);
    if (!messaggio.isEmpty()) {
        QCOMPARE(box.first().testo, messaggio);
        QCOMPARE(box.first().titolo, QStringLiteral("Errore"));
        QCOMPARE(box.first().stile, vbCritical);
    }
}

// The look-ups share the Province recordset with the rest of the program, so the test leaves it
// open on another filter and checks that the function copes and tidies up.
void TestGeneral::provinciaLasciaIlRecordsetChiuso()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('TV', 'TREVISO', 'TV')");
    Recordset& rs = DE().rs("Province");
    // No row has the code XX: if the look-up kept this filter, or the recordset already open on
    // it, it would not find TREVISO.
    rs.setFilter("Prov = ?", {"XX"});
    rs.Open();

    QCOMPARE(RecuperaDesProv("TV"), QStringLiteral("TREVISO"));
    // The caller gets the recordset closed and without a filter, not as it was before the call;
    // code that was reading it has to open it again.
    QVERIFY(!rs.aperto());
    QVERIFY(rs.Filter().isEmpty());
}

QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
