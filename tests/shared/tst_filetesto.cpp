// The small file and text helpers: emptiness of a file, the move that never loses the
// old target, occurrence counts, the upload body and the scrambling of a text.
#include "Ambiente.h"
#include "ErroreVB.h"
#include "FileDiProva.h"
#include "FileTesto.h"
#include "NumeroErrore.h"
#include "ScarichiSuDisco.h"

#include <QtTest>

namespace {

// A null QByteArray stands for "no file".
void scrivi(const QString& percorso, const QByteArray& byte)
{
    // isNull() and not isEmpty(): QByteArray("") is empty but not null, and must create a file of
    // zero bytes.
    if (!byte.isNull())
        scriviFile(percorso, byte);
}

} // namespace

// Lets the enum be used as a column type in the data table of spostaPiuFile.
Q_DECLARE_METATYPE(DopoUnRifiuto)

class TestFileTesto : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row, so files left by one row cannot be seen by the
    // next.
    void init() { a_ = std::make_unique<Ambiente>(QString(), false); }
    void cleanup() { a_.reset(); }

    void fileVuoto_data();
    void fileVuoto();
    void spostaFile_data();
    void spostaFile();
    void spostaFileNonRiuscitoLasciaTutto();
    void spostaPiuFile_data();
    void spostaPiuFile();
    void contaOccorrenze_data();
    void contaOccorrenze();
    void leggiFileTesto_data();
    void leggiFileTesto();
    void decodificaStringa_data();
    void decodificaStringa();
    void togliSpaziSoloSpazi();

private:
    // Lives from init() to cleanup(); the tests take their paths from it.
    std::unique_ptr<Ambiente> a_;
};

void TestFileTesto::fileVuoto_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("vuoto");
    QTest::addColumn<long>("erroreNonVuoto");   // FileNonVuoto's error; 0: it answers !vuoto

    // The two functions are not plain opposites: a missing file counts as empty for FileVuoto,
    // while FileNonVuoto raises an error.
    QTest::newRow("file mancante") << QByteArray() << true << ErrFileNonTrovato;
    QTest::newRow("zero byte") << QByteArray("") << true << 0L;
    // Emptiness goes by bytes, not by visible text, so a lone line end already makes the file
    // non-empty.
    QTest::newRow("solo una fine riga") << QByteArray("\r\n") << false << 0L;
    QTest::newRow("solo CR") << QByteArray("\r") << false << 0L;
    QTest::newRow("riga senza fine") << QByteArray("#A#") << false << 0L;
}

void TestFileTesto::fileVuoto()
{
    QFETCH(QByteArray, byte);
    QFETCH(bool, vuoto);
    QFETCH(long, erroreNonVuoto);

    const QString percorso = a_->percorso("f.txt");
    scrivi(percorso, byte);
    QCOMPARE(FileVuoto(percorso), vuoto);
    bool nonVuoto = false;
    QCOMPARE(numeroErrore([&] { nonVuoto = FileNonVuoto(percorso); }), erroreNonVuoto);
    // After an error nonVuoto still holds its initial false, which says nothing about the file.
    if (!erroreNonVuoto)
        QCOMPARE(nonVuoto, !vuoto);
}

void TestFileTesto::spostaFile_data()
{
    QTest::addColumn<QByteArray>("sorgente");        // null: no source file
    QTest::addColumn<QString>("destinazione");       // relative to the program folder
    QTest::addColumn<QByteArray>("vecchia");         // null: no old target
    QTest::addColumn<long>("errore");
    QTest::addColumn<QByteArray>("attesa");          // the target afterwards; null: none
    QTest::addColumn<bool>("sorgenteResta");

    // A missing source is no error: nothing moves and the old target stays as it was.
    QTest::newRow("sorgente mancante") << QByteArray() << "Car/Asse.txt" << QByteArray("vecchio") << 0L
                                       << QByteArray("vecchio") << false;
    QTest::newRow("cartella creata") << QByteArray("#A#\r\n") << "Car/Asse.txt" << QByteArray() << 0L
                                     << QByteArray("#A#\r\n") << false;
    QTest::newRow("destinazione sostituita") << QByteArray("nuovo") << "Car/Asse.txt" << QByteArray("vecchio")
                                             << 0L << QByteArray("nuovo") << false;
    // A source of zero bytes is still a file and replaces the old content, unlike a missing one.
    QTest::newRow("sorgente vuota") << QByteArray("") << "Car/Asse.txt" << QByteArray("vecchio") << 0L
                                    << QByteArray("") << false;
    // Only the last folder of the target is created. Car alone is made when missing, but with X
    // missing too the move fails and the source stays.
    QTest::newRow("genitore mancante") << QByteArray("nuovo") << "X/Car/Asse.txt" << QByteArray() << ErrPercorsoNonTrovato
                                       << QByteArray() << true;
    // Source and target are the same path here, so removing the source after the copy would lose
    // the data; the file must remain.
    QTest::newRow("su se stesso") << QByteArray("dati") << "Asse.txt" << QByteArray() << 0L
                                  << QByteArray("dati") << true;
}

void TestFileTesto::spostaFile()
{
    QFETCH(QByteArray, sorgente);
    QFETCH(QString, destinazione);
    QFETCH(QByteArray, vecchia);
    QFETCH(long, errore);
    QFETCH(QByteArray, attesa);
    QFETCH(bool, sorgenteResta);

    const QString da = a_->percorso("Asse.txt");
    const QString a = a_->percorso(destinazione);
    scrivi(a, vecchia);
    scrivi(da, sorgente);

    QCOMPARE(numeroErrore([&] { SpostaFile(da, a); }), errore);
    // A null and an empty QByteArray compare equal, so the content check below cannot tell a
    // missing target from an empty one; existence is checked on its own.
    QCOMPARE(QFileInfo::exists(a), !attesa.isNull());
    QCOMPARE(leggiFile(a), attesa);
    QCOMPARE(QFileInfo::exists(da), sorgenteResta);
    const QFileInfo bersaglio(a);   // and no temporary copy left behind
    // The pattern matches names that extend the target's, such as Asse.txt.something, and Hidden
    // includes those starting with a dot.
    QCOMPARE(bersaglio.dir().entryList({bersaglio.fileName() + ".*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A target that cannot be replaced (here a folder of that name) fails the move with
// error 75, which names it, and keeps both the source and what stands at the target.
void TestFileTesto::spostaFileNonRiuscitoLasciaTutto()
{
    const QString da = a_->percorso("Asse.txt");
    const QString a = a_->percorso("Car/Asse.txt");
    scrivi(da, "nuovo");
    // Writing a file beneath the target path turns Asse.txt into a folder that is not empty.
    scrivi(a + "/dentro.txt", "vecchio");

    try {
        SpostaFile(da, a);
        QFAIL("moved");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrAccessoFile);
        QCOMPARE(e.Description(), "Errore di accesso al percorso/file (" + a + ')');
    }
    QCOMPARE(leggiFile(da), QByteArray("nuovo"));
    QCOMPARE(leggiFile(a + "/dentro.txt"), QByteArray("vecchio"));
    // The folder that blocked the move must be the only entry in Car, hidden ones included, so no
    // partial copy stays beside it.
    QCOMPARE(QDir(a_->percorso("Car")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Asse.txt"});
}

void TestFileTesto::spostaPiuFile_data()
{
    QTest::addColumn<DopoUnRifiuto>("dopo");
    QTest::addColumn<QString>("rifiutato"); // a folder stands at this file's target name
    QTest::addColumn<QStringList>("spostati");
    QTest::addColumn<quint64>("scarichi"); // each new file, their folder once, the mark of a folder made
    const auto prosegui = DopoUnRifiuto::Prosegui;
    const auto fermati = DopoUnRifiuto::Fermati;
    const QStringList entrambi{"oper", "compo"};
    // Two files, Car itself and the mark of its creation make 4. Where a file is refused, Car
    // already exists because the blocking folder lies in it, so 3 is two files and Car, the
    // refused file's copy included.
    QTest::newRow("both moved") << prosegui << QString() << entrambi << quint64(4);
    QTest::newRow("the first refused") << prosegui << "oper" << QStringList{"compo"} << quint64(3);
    QTest::newRow("the second refused") << prosegui << "compo" << QStringList{"oper"} << quint64(3);
    QTest::newRow("in order, both moved") << fermati << QString() << entrambi << quint64(4);
    // Moving in order stops at the first refusal: just that one copy was flushed, no second file
    // was tried and Car was not flushed.
    QTest::newRow("in order, the first refused") << fermati << "oper" << QStringList() << quint64(1);
    QTest::newRow("in order, the second refused") << fermati << "compo" << QStringList{"oper"} << quint64(3);
}

// Files moved into one folder flush it once, after every copy and before any source
// goes; a refused copy keeps neither the sources of the copies made before it from
// going nor, unless the files move in order, the files after it from moving.
void TestFileTesto::spostaPiuFile()
{
    QFETCH(DopoUnRifiuto, dopo);
    QFETCH(QString, rifiutato);
    QFETCH(QStringList, spostati);
    QFETCH(quint64, scarichi);
    const QMap<QString, QByteArray> contenuti{{"oper", "operatori"}, {"compo", "componenti"}};
    QList<Spostamento> spostamenti;
    // The order is spelled out because the rows speak of a first and a second file; iterating the
    // QMap would give compo before oper.
    for (const QString& nome : {QStringLiteral("oper"), QStringLiteral("compo")}) {
        scrivi(a_->percorso(nome + ".tx1"), contenuti[nome]);
        spostamenti.append({a_->percorso(nome + ".tx1"), a_->percorso("Car/" + nome + ".car")});
    }
    if (!rifiutato.isEmpty())
        scrivi(a_->percorso("Car/" + rifiutato + ".car/dentro.txt"), "vecchio");
    // The counter is read after the files are set up and compared as a difference, so flushes made
    // earlier in the run do not count.
    const quint64 prima = ScarichiEseguiti();

    const long errore = numeroErrore([&] { SpostaFile(spostamenti, dopo); });

    // A refusal is reported even under Prosegui, where the other file has moved all the same.
    QCOMPARE(errore, rifiutato.isEmpty() ? 0L : ErrAccessoFile);
    QCOMPARE(ScarichiEseguiti() - prima, scarichi);
    for (auto c = contenuti.cbegin(); c != contenuti.cend(); ++c) {
        const bool spostato = spostati.contains(c.key());
        QCOMPARE(QFileInfo::exists(a_->percorso(c.key() + ".tx1")), !spostato);
        // A moved file has its content at the target. One that was neither moved nor refused was
        // never tried, so nothing may stand at its target; the refused one has the blocking folder
        // there and is left out.
        if (spostato)
            QCOMPARE(leggiFile(a_->percorso("Car/" + c.key() + ".car")), c.value());
        else if (c.key() != rifiutato)
            QVERIFY(!QFileInfo::exists(a_->percorso("Car/" + c.key() + ".car")));
    }
}

void TestFileTesto::contaOccorrenze_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("cerca");
    QTest::addColumn<bool>("esatto");
    // QTest wants the streamed value to have exactly the column's type, hence the qsizetype(...)
    // around each count.
    QTest::addColumn<qsizetype>("conta");
    QTest::addColumn<long>("errore");

    QTest::newRow("senza maiuscole") << "xEOFxeofx" << "EOF" << false << qsizetype(2) << 0L;
    QTest::newRow("esatto") << "xEOFxeofx" << "EOF" << true << qsizetype(1) << 0L;
    QTest::newRow("cercato minuscolo") << "xEOFx" << "eof" << false << qsizetype(1) << 0L;
    QTest::newRow("non sovrapposte") << "aaaa" << "aa" << true << qsizetype(2) << 0L;
    // The search goes on after the end of each match: 'aa' is found at 0 and 2, and the single 'a'
    // left over does not count.
    QTest::newRow("dispari non sovrapposte") << "aaaaa" << "aa" << true << qsizetype(2) << 0L;
    QTest::newRow("testo vuoto") << "" << "EOF" << false << qsizetype(0) << 0L;
    // 70000 does not fit in a signed 16-bit integer, so a narrower counter would show here.
    QTest::newRow("oltre 32767") << QString(70000, u'x') << "x" << true << qsizetype(70000) << 0L;
    // An empty search text is refused with an error instead of being counted; the 0 is just the
    // initial value of trovate.
    QTest::newRow("cercato vuoto") << "abc" << "" << false << qsizetype(0) << ErrArgomentoNonValido;
}

void TestFileTesto::contaOccorrenze()
{
    QFETCH(QString, testo);
    QFETCH(QString, cerca);
    QFETCH(bool, esatto);
    QFETCH(qsizetype, conta);
    QFETCH(long, errore);

    qsizetype trovate = 0;
    QCOMPARE(numeroErrore([&] { trovate = ContaOccorrenze(testo, cerca, esatto); }), errore);
    QCOMPARE(trovate, conta);
}

void TestFileTesto::leggiFileTesto_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<long>("errore");

    // The body starts with the file's name on a line of its own, so even an empty file gives one
    // line.
    QTest::newRow("file vuoto") << QByteArray("") << "T.tx1\n" << 0L;
    QTest::newRow("righe CR LF") << QByteArray("A\r\nB\r\n") << "T.tx1\nA\nB\n" << 0L;
    // A lone CR ends a line just as CR LF does, and the last line gets the LF it lacks: A, CR, B
    // becomes two complete lines.
    QTest::newRow("ultima senza fine, solo CR") << QByteArray("A\rB") << "T.tx1\nA\nB\n" << 0L;
    QTest::newRow("riga vuota conservata") << QByteArray("A\r\n\r\nB") << "T.tx1\nA\n\nB\n" << 0L;
    // Byte E0 is à and byte 80 is € in Windows-1252; read as Latin-1 the second would become a
    // control character.
    QTest::newRow("Windows-1252") << QByteArray("Citt\xe0 \x80") << "T.tx1\nCittà €\n" << 0L;
    QTest::newRow("file mancante") << QByteArray() << QString() << ErrFileNonTrovato;
}

void TestFileTesto::leggiFileTesto()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, corpo);
    QFETCH(long, errore);

    scrivi(a_->percorso("T.tx1"), byte);
    QString letto;
    // Only the bare name is passed, while the file was written through percorso(): the function
    // itself finds the folder.
    QCOMPARE(numeroErrore([&] { letto = LeggiFileTesto("T.tx1"); }), errore);
    QCOMPARE(letto, corpo);
}

void TestFileTesto::decodificaStringa_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<QString>("cifrato");   // null: only the round trip is checked

    QTest::newRow("vuoto") << "" << 0x5A << "";
    // Each byte is XORed with the key: 'A' is 41 hex, and 41 xor 20 gives 61, which is 'a'; 'a'
    // turns back into 'A' the same way.
    QTest::newRow("un byte") << "Aa" << 0x20 << "aA";
    QTest::newRow("chiave zero") << "Parola" << 0 << "Parola";
    QTest::newRow("Windows-1252") << "Città € ÿ" << 0xA5 << QString();
    // 61, 62 and 63 hex xor 61 give 0, 3 and 2. The result starts with a NUL, so it is built from
    // QChars, and the text must not be cut there.
    QTest::newRow("byte che diventano controlli") << "abc" << 0x61 << QString(QChar(0)) + QChar(3) + QChar(2);
}

void TestFileTesto::decodificaStringa()
{
    QFETCH(QString, testo);
    QFETCH(int, chiave);
    QFETCH(QString, cifrato);

    const QString una = DecodificaStringa(testo, std::uint8_t(chiave));
    if (!cifrato.isNull())
        QCOMPARE(una, cifrato);
    // XOR undoes itself, so the same call with the same key restores the text; no separate
    // decoding function is needed.
    QCOMPARE(DecodificaStringa(una, std::uint8_t(chiave)), testo);
}

void TestFileTesto::togliSpaziSoloSpazi()
{
    QCOMPARE(TogliSpazi("  #A# "), QStringLiteral("#A#"));
    // Tabs are kept, unlike with QString::trimmed(), which removes all white space at the ends.
    QCOMPARE(TogliSpazi("\t#A#\t"), QStringLiteral("\t#A#\t"));
    QCOMPARE(TogliSpazi("   "), QString());
}

// These tests open no windows, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestFileTesto)
#include "tst_filetesto.moc"
