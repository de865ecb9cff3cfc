/*
 * Tests the conversion between Windows-1252 bytes and text, and the reading and writing of files
 * of lines built on it. The conversion is checked first by itself, then through files whose raw
 * bytes are written and read by separate helpers, so that an error in one direction cannot be
 * hidden by the same error in the other. The last test covers what a write does with a link or a
 * pipe at the file's name, which depends on whether the folder is shared. All tests work in one
 * temporary folder and mostly on one file name, rewritten each time.
 */
#include "AccessoInstallazione.h"
#include "CartellaTiene.h"
#include "FileDiProva.h"
#include "TestoWin1252.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestTestoWin1252 : public QObject {
    Q_OBJECT

private slots:
    void ogniByteTornaUguale();
    void byteSpeciali_data();
    void byteSpeciali();
    void fuoriTabellaDiventaPuntoInterrogativo_data();
    void fuoriTabellaDiventaPuntoInterrogativo();
    void righeLette_data();
    void righeLette();
    void fileMancante();
    void scritturaEAggiunta();
    void scritturaSuCollegamenti_data();
    void scritturaSuCollegamenti();

private:
    QString percorsoCon(const QByteArray& contenuto);
    // Lives as long as the test object, so files left by one test or data row are still there for
    // the next.
    QTemporaryDir cartella_;
};

QString TestTestoWin1252::percorsoCon(const QByteArray& contenuto)
{
    const QString percorso = cartella_.filePath(QStringLiteral("righe.txt"));
    scriviFile(percorso, contenuto);
    return percorso;
}

void TestTestoWin1252::ogniByteTornaUguale()
{
    QByteArray tutti;
    for (int b = 0; b < 256; ++b)
        tutti.append(static_cast<char>(b));
    const QString testo = Win1252::decodifica(tutti);
    // One character for each byte, the zero byte included: nothing is dropped, merged or taken as
    // the end of the text.
    QCOMPARE(testo.size(), 256);
    QCOMPARE(Win1252::codifica(testo), tutti);
}

void TestTestoWin1252::byteSpeciali_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codice");
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // A byte without a character in the table becomes the code of the same number and goes back to
    // the same byte. That is what lets all 256 bytes survive the round trip.
    QTest::newRow("0x81 undefined") << 0x81 << 0x81;
    QTest::newRow("virgoletta bassa") << 0x82 << 0x201A;
    QTest::newRow("Scaron") << 0x8A << 0x0160;
    QTest::newRow("0x8D undefined") << 0x8D << 0x8D;
    QTest::newRow("Zcaron") << 0x8E << 0x017D;
    QTest::newRow("0x8F undefined") << 0x8F << 0x8F;
    QTest::newRow("0x90 undefined") << 0x90 << 0x90;
    QTest::newRow("apostrofo") << 0x92 << 0x2019;
    QTest::newRow("trattino") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("0x9D undefined") << 0x9D << 0x9D;
    QTest::newRow("Ydieresis") << 0x9F << 0x0178;
    QTest::newRow("nbsp") << 0xA0 << 0xA0;
    QTest::newRow("a grave") << 0xE0 << 0xE0;
    QTest::newRow("ydieresis") << 0xFF << 0xFF;
}

void TestTestoWin1252::byteSpeciali()
{
    QFETCH(int, byte);
    QFETCH(int, codice);
    const QByteArray b(1, static_cast<char>(byte));
    const QString c(QChar(static_cast<char16_t>(codice)));
    QCOMPARE(Win1252::decodifica(b), c);
    QCOMPARE(Win1252::codifica(c), b);
}

void TestTestoWin1252::fuoriTabellaDiventaPuntoInterrogativo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("byte");
    // U+0080 has no byte of its own, because 0x80 stands for the euro. U+0081 differs: byte 0x81
    // is free, so it can be written.
    QTest::newRow("C1 not in table") << QString(QChar(0x80)) << QByteArray("?");
    QTest::newRow("A macron") << QStringLiteral("a\u0100b") << QByteArray("a?b");
    QTest::newRow("rupee") << QStringLiteral("\u20B9") << QByteArray("?");
    QTest::newRow("outside BMP is one char") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestTestoWin1252::fuoriTabellaDiventaPuntoInterrogativo()
{
    QFETCH(QString, testo);
    QFETCH(QByteArray, byte);
    QCOMPARE(Win1252::codifica(testo), byte);
}

void TestTestoWin1252::righeLette_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("righe");
    // No content means no lines, while a lone CR LF, further down, is one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // A terminator closes its line and does not open another, so there is no empty third line;
    // text after the last terminator still counts as a line.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // Only CR, with or without LF after it, ends a line. Here the first CR comes after the second
    // LF, so the first line is "a\nb\n" and the CR LF pair is consumed whole.
    QTest::newRow("LF alone stays in the line") << QByteArray("a\nb\n\r\nc") << QStringList{"a\nb\n", "c"};
    QTest::newRow("no final terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\n\rb") << QStringList{"a", "", "", "b"};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("LF CR ends after the LF") << QByteArray("a\n\rb") << QStringList{"a\n", "b"};
    // The first CR ends "a"; the second pairs with the LF and ends an empty line. Hence three
    // lines, not two or four.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("decoded") << QByteArray("\x80 5\r\nperch\xE9") << QStringList{"€ 5", "perché"};
}

void TestTestoWin1252::righeLette()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, righe);
    const QString percorso = percorsoCon(contenuto);

    // The same file is read line by line and then in one call, and both ways must give the same
    // lines. fine() is asked before each read, so an empty file is never read from.
    LettoreRighe lettore(percorso);
    QVERIFY(lettore.apri());
    QStringList lette;
    while (!lettore.fine())
        lette.append(lettore.leggiRiga());
    QCOMPARE(lette, righe);

    // Starts with the opposite of the expected result, so the check fails if the call leaves it
    // alone; fileMancante() does the same with true.
    bool ok = false;
    QCOMPARE(LeggiRigheFile(percorso, &ok), righe);
    QVERIFY(ok);
}

void TestTestoWin1252::fileMancante()
{
    const QString percorso = cartella_.filePath(QStringLiteral("manca.txt"));
    LettoreRighe lettore(percorso);
    QVERIFY(!lettore.apri());
    QVERIFY(!lettore.errore().isEmpty());
    // After a failed open the reader is already at its end, so a loop on fine() stops instead of
    // running forever.
    QVERIFY(lettore.fine());

    bool ok = true;
    QVERIFY(LeggiRigheFile(percorso, &ok).isEmpty());
    QVERIFY(!ok);
    // The folder "manca" does not exist: the write reports failure rather than creating it.
    QVERIFY(!ScriviRigheFile(cartella_.filePath(QStringLiteral("manca/x.txt")), {"a"}));
}

void TestTestoWin1252::scritturaEAggiunta()
{
    const QString percorso = percorsoCon("vecchio contenuto");
    // Without the third argument the old content is replaced. Each line gets CR LF, the last one
    // too, so the empty text leaves two terminators in a row and a later append starts on a new
    // line.
    QVERIFY(ScriviRigheFile(percorso, {"uno", "", "€ perché"}));
    QCOMPARE(leggiFile(percorso), QByteArray("uno\r\n\r\n\x80 perch\xE9\r\n"));

    QVERIFY(ScriviRigheFile(percorso, {"due"}, true));
    QCOMPARE(leggiFile(percorso), QByteArray("uno\r\n\r\n\x80 perch\xE9\r\ndue\r\n"));
    QCOMPARE(LeggiRigheFile(percorso), (QStringList{"uno", "", "€ perché", "due"}));

    // An empty list still writes: it leaves an empty file, not the old lines.
    QVERIFY(ScriviRigheFile(percorso, {}));
    QCOMPARE(leggiFile(percorso), QByteArray());
}

void TestTestoWin1252::scritturaSuCollegamenti_data()
{
    QTest::addColumn<bool>("condivisa");
    QTest::newRow("cartella condivisa") << true;
    QTest::newRow("cartella propria") << false;
}

// In a shared folder a write or an append replaces a link standing at the file's name
// with a file of its own, and the file the link points to is never touched. In the
// user's own folder, which no other account can write, the user's link is followed: the
// file it points to is appended to and rewritten, and the link stays. A pipe at the
// name is replaced in a shared folder, without waiting for a reader; in the user's own
// folder it is the user's, and the append is refused at once, leaving it there.
void TestTestoWin1252::scritturaSuCollegamenti()
{
    QFETCH(bool, condivisa);
    AccessoInstallazione::ImpostaCartellaCondivisa([cartella = cartella_.path()] { return cartella; });
    // The folder is named as the shared one in both rows; it is this call that makes the
    // difference between them.
    QVERIFY(rendiCondivisa(cartella_.path(), condivisa));
    const QString bersaglio = percorsoCon("altrui");
    const QString collegamento = cartella_.filePath(QStringLiteral("collegamento.txt"));
    const QString pipe = cartella_.filePath(QStringLiteral("pipe.txt"));
    // The first row leaves entries under these names, and QFile::link() and mkfifo() fail when the
    // name is taken.
    QFile::remove(collegamento);
    QFile::remove(pipe);
    QVERIFY(QFile::link(bersaglio, collegamento));

    QVERIFY(ScriviRigheFile(collegamento, {"aggiunta"}, true));
    QCOMPARE(QFileInfo(collegamento).isSymLink(), !condivisa);
    // In the shared folder the new file holds only "aggiunta\r\n": the text behind the link is not
    // copied into it. In the user's own folder the line is added to "altrui", giving
    // "altruiaggiunta\r\n".
    QCOMPARE(leggiFile(condivisa ? collegamento : bersaglio), condivisa ? "aggiunta\r\n" : "altruiaggiunta\r\n");
    // The append has replaced the link in this case, so it is put back for the rewrite to meet a
    // link as well.
    if (condivisa)
        QVERIFY(QFile::remove(collegamento) && QFile::link(bersaglio, collegamento));
    QVERIFY(ScriviRigheFile(collegamento, {"scaricato"}));

    QCOMPARE(QFileInfo(collegamento).isSymLink(), !condivisa);
    QCOMPARE(leggiFile(bersaglio), condivisa ? "altrui" : "scaricato\r\n");
    QCOMPARE(leggiFile(collegamento), QByteArray("scaricato\r\n"));
    // The exact listing, hidden files included, shows that the writes leave no temporary file
    // behind.
    QCOMPARE(QDir(cartella_.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"collegamento.txt", "righe.txt"}));

    SALTA_SE_NON_TIENE(cartella_.path(), Tiene::Pipe);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(ScriviRigheFile(pipe, {"aggiunta"}, true), condivisa);
    // isFile() is false for a pipe, so this tells a regular file put in its place from the pipe
    // left standing.
    QCOMPARE(QFileInfo(pipe).isFile(), condivisa);
    if (condivisa)
        QCOMPARE(leggiFile(pipe), QByteArray("aggiunta\r\n"));
    AccessoInstallazione::ImpostaCartellaCondivisa({});
}

// Creates a QCoreApplication only, so this test runs without a display.
QTEST_GUILESS_MAIN(TestTestoWin1252)
#include "tst_testowin1252.moc"
