/*
 * Drives clsFileINI on real files in a temporary folder and checks the values read, the exact
 * bytes left by a write, the writes refused, the path built from a name and how often the disk is
 * asked. Before a test or one of its rows runs, init() removes the INI, so the test starts without
 * a file and writes the bytes it needs. Tests then usually get their object from ini(), which
 * points it at that path. Counters kept outside the objects tell whether a call touched the disk,
 * so they are read before and after it and only the difference counts.
 */
#include "Collocazione.h"
#include "FileDiProva.h"
#include "ScarichiSuDisco.h"
#include "clsFileINI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Other sections, another letter case, blanks, comments, CR LF and Windows-1252 bytes
// (0xE0 "à", 0xE8 "è", 0xC8 "È", 0xEC "ì").
const QByteArray Fixture =
    "; Impostazioni dell'installazione\r\n"
    "[Installazione]\r\n"
    "Tipo=StandAlone\r\n"
    "  versione = SERVER  \r\n"
    "; Multiutenza solo in rete\r\n"
    "\r\n"
    "[ BaseDati ]\r\n"
    "Database=/dati/Citt\xe0/corsi.db\r\n"
    "NumDoma=12\r\n"
    "riga senza uguale\r\n"
    "\r\n"
    "[Citt\xe0]\r\n"
    "Nota=\xc8 cos\xec, perch\xe8\r\n";

// How another account changes the INI after the program read it.
enum class Cambio {
    Nessuno,
    Sostituito,         // a new file renamed over it, of the same size
    RiscrittoSulPosto,  // the same bytes rewritten in it, its size and its modification time changed
    StessaDimensione,   // rewritten in place to the same size, its modification time set back
    Rimosso,
    // The first reading finds no file, so this checks that a remembered absence ends too.
    CreatoDoveMancava,
};

// Changes the content while the name keeps leading to the same inode, unlike a rename. It returns
// void because QVERIFY and QCOMPARE leave a function with a plain return.
void riscriviSulPosto(const QString& percorso, const QByteArray& byte, bool tempoIndietro)
{
    // Without O_CREAT the file must already be there; O_TRUNC empties it, so no old bytes remain
    // after shorter new ones.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_TRUNC);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, byte.constData(), size_t(byte.size())), ssize_t(byte.size()));
    // The first entry is the access time, left alone by UTIME_OMIT; the second is the modification
    // time, set to a fixed moment long past. Setting it after the write matters, since the write
    // itself would move it forward again.
    const struct timespec tempi[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    if (tempoIndietro)
        QCOMPARE(::futimens(fd, tempi), 0);
    ::close(fd);
}

// Takes the text by value, so the shared Fixture stays as it is. It replaces every occurrence, and
// a text not found comes back unchanged, so `prima` must match the bytes exactly, blanks included.
QByteArray sostituisci(QByteArray testo, const QByteArray& prima, const QByteArray& dopo)
{
    return testo.replace(prima, dopo);
}

} // namespace

// Lets QtTest keep a Cambio in a table column and fetch it back. It stands outside the unnamed
// namespace because the macro specializes a Qt template and has to be at global scope.
Q_DECLARE_METATYPE(Cambio)

class TestClsFileINI : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test function, and before each row of one with a table.
    void init();

    void leggi_data();
    void leggi();
    void leggiTaglia254_data();
    void leggiTaglia254();
    void leggiTraVirgolette_data();
    void leggiTraVirgolette();
    void leggiFileMancante();
    void leggiRigheSoloLF();

    void scrivi_data();
    void scrivi();
    void scriviFileNuovo();
    void valoreGiaPresente_data();
    void valoreGiaPresente();
    void scriviRifiutato_data();
    void scriviRifiutato();
    void fileIllegibileMaiRiscritto_data();
    void fileIllegibileMaiRiscritto();

    void nomeFile_data();
    void nomeFile();

    void lettoUnaVoltaFinoAlCambio_data();
    void lettoUnaVoltaFinoAlCambio();

private:
    void scriviFile(const QByteArray& byte);
    QByteArray contenuto() const;
    clsFileINI ini(const QString& sezione) const;

    // One folder serves the whole run and is deleted with its content when the test object goes,
    // so rows share it and only init() separates them.
    QTemporaryDir cartella_;
    // Set anew by init(); it has both a folder and a dot, so setNomeFile takes it as it is (see
    // nomeFile_data).
    QString percorso_;
};

void TestClsFileINI::init()
{
    QVERIFY(cartella_.isValid());
    percorso_ = cartella_.filePath(QStringLiteral("QZ41VMK.INI"));
    // The result is ignored because there is nothing to remove before the first test.
    // leggiFileMancante and scriviFileNuovo rely on the file being absent here.
    QFile::remove(percorso_);
}

// The member hides the free function of the same name, so the call inside needs the `::` to reach
// it.
void TestClsFileINI::scriviFile(const QByteArray& byte)
{
    ::scriviFile(percorso_, byte);
}

// Gives raw bytes, not text, so that line ends and the Windows-1252 encoding are compared too.
QByteArray TestClsFileINI::contenuto() const
{
    return leggiFile(percorso_);
}

// Makes a new object at each call, so a value seen through two of them was not kept in the object
// itself.
clsFileINI TestClsFileINI::ini(const QString& sezione) const
{
    clsFileINI file;
    file.setNomeFile(percorso_);
    file.setSezione(sezione);
    return file;
}

void TestClsFileINI::leggi_data()
{
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("predefinito");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("as written") << "Installazione" << "Tipo" << "" << "StandAlone";
    QTest::newRow("other letter case") << "INSTALLAZIONE" << "tIPO" << "" << "StandAlone";
    // The line is "  versione = SERVER  ": blanks go from both sides of the key and of the value.
    QTest::newRow("blanks around key and value") << "Installazione" << "Versione" << ""
                                                 << "SERVER";
    QTest::newRow("blanks inside the brackets") << "basedati" << "NumDoma" << "0" << "12";
    QTest::newRow("accented value") << "BaseDati" << "Database" << ""
                                    << QString::fromUtf8("/dati/Città/corsi.db");
    // The file has "Citt\xe0" and the request is "CITTÀ", so letter case must be ignored for
    // accented letters as well, which a comparison of ASCII letters alone would miss.
    QTest::newRow("accented section, upper case")
        << QString::fromUtf8("CITTÀ") << "NOTA" << "" << QString::fromUtf8("È così, perchè");
    // NumDoma does exist, but under BaseDati: the search must not run on past the end of the
    // section.
    QTest::newRow("missing key gives its default") << "Installazione" << "NumDoma" << "0" << "0";
    QTest::newRow("missing key, empty default") << "BaseDati" << "FileBackup" << "" << "";
    QTest::newRow("key of another section") << "Installazione" << "Database" << "" << "";
    QTest::newRow("missing section") << "Help" << "FILEHELP" << "nessuno" << "nessuno";
    QTest::newRow("line without =") << "BaseDati" << "riga senza uguale" << "x" << "x";
    QTest::newRow("comment is no key") << "Installazione" << "; Multiutenza solo in rete"
                                       << "x" << "x";
}

void TestClsFileINI::leggi()
{
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, predefinito);
    QFETCH(QString, atteso);
    scriviFile(Fixture);

    QCOMPARE(ini(sezione).Leggi(chiave, predefinito), atteso);
}

void TestClsFileINI::leggiTaglia254_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::newRow("254 whole") << 254;
    QTest::newRow("255 cut") << 255;
    QTest::newRow("300 cut") << 300;
}

// A value longer than 254 characters is read as its first 254, without an error.
void TestClsFileINI::leggiTaglia254()
{
    QFETCH(int, lunghezza);
    QByteArray valore;
    // The letters run from a to z and start again, so a cut in the wrong place shows: with 255
    // characters the last one kept is 't' (253 % 26 = 19) and the 'u' after it is lost.
    for (int i = 0; i < lunghezza; ++i)
        valore += char('a' + i % 26);
    scriviFile("[BaseDati]\r\nDatabase=" + valore + "\r\n");

    QCOMPARE(ini("BaseDati").Leggi("Database", ""), QString::fromLatin1(valore.left(254)));
}

void TestClsFileINI::leggiTraVirgolette_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("tolte") << QByteArray("Valore=\"/dati/con spazi/\"") << "/dati/con spazi/";
    // Blanks outside the quotes go first, then the quotes; the two blanks on each side of x were
    // inside and stay.
    QTest::newRow("tolte, spazi dentro restano") << QByteArray("Valore = \"  x  \" ") << "  x  ";
    // An empty quoted value is still a value: the result is "" and not the default.
    QTest::newRow("vuote") << QByteArray("Valore=\"\"") << "";
    QTest::newRow("interne restano") << QByteArray("Valore=a\"b\"c") << "a\"b\"c";
    QTest::newRow("solo in testa restano") << QByteArray("Valore=\"aperta") << "\"aperta";
    // A lone quote is both the first and the last character, so a check of the two ends needs a
    // length of at least two as well.
    QTest::newRow("una sola resta") << QByteArray("Valore=\"") << "\"";
    QTest::newRow("apici restano") << QByteArray("Valore='x'") << "'x'";
}

// As the Windows profile functions read it, a value in double quotes comes without them.
void TestClsFileINI::leggiTraVirgolette()
{
    QFETCH(QByteArray, riga);
    QFETCH(QString, atteso);
    scriviFile("[Sezione]\r\n" + riga + "\r\n");
    QCOMPARE(ini("Sezione").Leggi("Valore", "predefinito"), atteso);
}

void TestClsFileINI::leggiFileMancante()
{
    QCOMPARE(ini("BaseDati").Leggi("NumDoma", "0"), QStringLiteral("0"));
    QCOMPARE(ini("BaseDati").Leggi("Database", ""), QString());
    // A missing file counts as readable, unlike one that exists and cannot be read: that is what
    // lets Scrivi create it in scriviFileNuovo.
    QVERIFY(ini("BaseDati").Leggibile());
}

void TestClsFileINI::leggiRigheSoloLF()
{
    // The last line has no line end, and its value must be read all the same.
    scriviFile("[Installazione]\nTipo=Multiutenza\n[BaseDati]\nNumDoma=7");

    QCOMPARE(ini("Installazione").Leggi("Tipo", ""), QStringLiteral("Multiutenza"));
    QCOMPARE(ini("BaseDati").Leggi("NumDoma", "0"), QStringLiteral("7"));
}

void TestClsFileINI::scrivi_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QByteArray>("dopo");

    // The key is asked as "TIPO" but the line keeps "Tipo": only the value changes.
    QTest::newRow("existing key keeps its spelling")
        << Fixture << "installazione" << "TIPO" << "Multiutenza"
        << sostituisci(Fixture, "Tipo=StandAlone", "Tipo=Multiutenza");
    // A line that is rewritten loses its blanks, while its key stays in lower case as it was.
    QTest::newRow("existing key with blanks")
        << Fixture << "Installazione" << "Versione" << "CLIENT"
        << sostituisci(Fixture, "  versione = SERVER  ", "versione=CLIENT");
    QTest::newRow("empty value keeps the key")
        << Fixture << "Installazione" << "Tipo" << ""
        << sostituisci(Fixture, "Tipo=StandAlone", "Tipo=");
    // "ò" becomes 0xF2 and "€" 0x80. Latin-1 has no euro sign, so this row tells the two encodings
    // apart.
    QTest::newRow("accented value in Windows-1252")
        << Fixture << "BaseDati" << "Database" << QString::fromUtf8("/dati/Però/€.db")
        << sostituisci(Fixture, "Database=/dati/Citt\xe0/corsi.db",
                       "Database=/dati/Per\xf2/\x80.db");
    // The section's last line that is not blank is a comment; the key goes right after it, before
    // the blank line that separates the next section.
    QTest::newRow("new key after the section's last line")
        << Fixture << "Installazione" << "PROVIDER" << "SQLite"
        << sostituisci(Fixture, "solo in rete\r\n", "solo in rete\r\nPROVIDER=SQLite\r\n");
    QTest::newRow("new key in the last section")
        << Fixture << QString::fromUtf8("città") << "Altra" << "1" << Fixture + "Altra=1\r\n";
    QTest::newRow("new section after a blank line")
        << Fixture << "Help" << "FILEHELP" << "guida.html"
        << Fixture + "\r\n[Help]\r\nFILEHELP=guida.html\r\n";
    // The blank line already there serves as separator, so no second one is added.
    QTest::newRow("new section, file ends with a blank line")
        << QByteArray("[A]\r\nx=1\r\n\r\n") << "B" << "y" << "2"
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("empty file")
        << QByteArray() << "BaseDati" << "NumDoma" << "3" << QByteArray("[BaseDati]\r\nNumDoma=3\r\n");
    // A write sets the line ends of the whole file, not just of the line changed, and ends the
    // last line too.
    QTest::newRow("LF lines become CR LF")
        << QByteArray("; nota\n[A]\nx=1\n\n[B]\ny=2") << "A" << "x" << "9"
        << QByteArray("; nota\r\n[A]\r\nx=9\r\n\r\n[B]\r\ny=2\r\n");
    // "[A]" and "[a]" are the same name; reading and writing both stop at the first, so the x=2 of
    // the second stays.
    QTest::newRow("only the first of two equal sections")
        << QByteArray("[A]\r\nx=1\r\n[a]\r\nx=2\r\n") << "A" << "x" << "3"
        << QByteArray("[A]\r\nx=3\r\n[a]\r\nx=2\r\n");
}

void TestClsFileINI::scrivi()
{
    QFETCH(QByteArray, prima);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    QFETCH(QByteArray, dopo);
    scriviFile(prima);
    clsFileINI file = ini(sezione);

    QVERIFY(file.Scrivi(chiave, valore) != 0);
    QCOMPARE(contenuto(), dopo);
    // Read through the object that wrote: what it remembers of the file must not outlive its own
    // write. In the row with the empty value this also shows that "Tipo=" reads as "" and not as
    // the default.
    QCOMPARE(file.Leggi(chiave, "predefinito"), valore);
}

void TestClsFileINI::scriviFileNuovo()
{
    clsFileINI file = ini("Installazione");

    QVERIFY(file.Scrivi("Tipo", QString::fromUtf8("Già")) != 0);
    QCOMPARE(contenuto(), QByteArray("[Installazione]\r\nTipo=Gi\xe0\r\n"));
}

void TestClsFileINI::valoreGiaPresente_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("riscritto");

    QTest::newRow("same value") << Fixture << "Installazione" << "Tipo" << "StandAlone" << false;
    QTest::newRow("same value, other letter case of the names, blanks around")
        << Fixture << "INSTALLAZIONE" << "versione" << "SERVER" << false;
    QTest::newRow("same accented value") << Fixture << "BaseDati" << "Database"
                                         << QString::fromUtf8("/dati/Città/corsi.db") << false;
    // The comparison is made on the value as read, without quotes, so the quotes in the file stay.
    QTest::newRow("same value in double quotes")
        << QByteArray("[Sezione]\r\nValore=\"/dati/con spazi/\"\r\n") << "Sezione" << "Valore"
        << "/dati/con spazi/" << false;
    // Names ignore letter case, values do not.
    QTest::newRow("value in another letter case") << Fixture << "Installazione" << "Tipo" << "standalone" << true;
    QTest::newRow("empty value over a value") << Fixture << "Installazione" << "Tipo" << "" << true;
    // A missing key and an empty value look alike when read with an empty default, yet the key
    // must still be added.
    QTest::newRow("missing key, empty value") << Fixture << "BaseDati" << "FileBackup" << "" << true;
    // Leggi would find 1 in the first section, so the 2 further down does not count as already
    // present.
    QTest::newRow("the value only in a later section of that name")
        << QByteArray("[A]\r\nx=1\r\n[a]\r\nx=2\r\n") << "A" << "x" << "2" << true;
}

// The INI may lie on a network share, where each write waits for the disk: a key that
// already reads as the value is not written again, the file not even replaced.
void TestClsFileINI::valoreGiaPresente()
{
    QFETCH(QByteArray, prima);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    QFETCH(bool, riscritto);
    scriviFile(prima);
    // Taken after the file is prepared and before Scrivi. A write puts a new file in place of the
    // old one, so the inode tells whether one took place even when the bytes would be equal.
    const ino_t inodePrima = inodeDi(percorso_);
    clsFileINI file = ini(sezione);
    const quint64 scarichi = ScarichiEseguiti();

    QVERIFY(file.Scrivi(chiave, valore) != 0);

    // Both sides are bool: the counter must stand still exactly in the rows that expect no write.
    QCOMPARE(ScarichiEseguiti() == scarichi, !riscritto);
    QCOMPARE(inodeDi(percorso_) == inodePrima, !riscritto);
    if (!riscritto)
        QCOMPARE(contenuto(), prima);
    QCOMPARE(file.Leggi(chiave, "predefinito"), valore);
}

void TestClsFileINI::scriviRifiutato_data()
{
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");

    QTest::newRow("folder missing") << "manca/" << "Installazione" << "Tipo" << "x";
    // The INI written at the start of the test is used here as if it were a folder.
    QTest::newRow("folder is a file") << "QZ41VMK.INI/" << "Installazione" << "Tipo" << "x";
    // Written as it is, this value would open a second [Installazione] section with a Tipo of its
    // own.
    QTest::newRow("line break in the value") << "" << "BaseDati" << "Database"
                                             << "/a\r\n[Installazione]\r\nTipo=x";
    // The line would be "Tipo=x=y", which reads back as key Tipo with value "x=y".
    QTest::newRow("= in the key") << "" << "BaseDati" << "Tipo=x" << "y";
    QTest::newRow("] in the section") << "" << "A]x" << "Tipo" << "y";
    // Blanks around a key do not count, so a key of one blank is empty.
    QTest::newRow("empty key") << "" << "BaseDati" << " " << "y";
}

// Nothing is written and the result says so.
void TestClsFileINI::scriviRifiutato()
{
    QFETCH(QString, cartella);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    scriviFile(Fixture);
    clsFileINI file;
    // Built here and not by ini(), because the folder changes with the row; with an empty
    // `cartella` it is the same path as percorso_.
    file.setNomeFile(cartella_.filePath(cartella + "QZ41VMK.INI"));
    file.setSezione(sezione);

    QCOMPARE(file.Scrivi(chiave, valore), 0);
    QCOMPARE(contenuto(), Fixture);
}

void TestClsFileINI::fileIllegibileMaiRiscritto_data()
{
    // The rows are shared with other tests and must fill the column "modo", which the test
    // fetches.
    righeIllegibili();
}

// Rewriting a file that could not be read would keep of it only the key written.
void TestClsFileINI::fileIllegibileMaiRiscritto()
{
    QFETCH(Illeggibile, modo);
    scriviFile(Fixture);
    if (!rendiIllegibile(percorso_, modo))
        QSKIP("this account reads a file without read permission");
    // Taken once the file is already unreadable, since contenuto() could not read it; the same
    // state is compared after the refused write.
    const QByteArray prima = statoIllegibile(percorso_);
    clsFileINI file = ini(QStringLiteral("Installazione"));

    QVERIFY(!file.Leggibile());
    QCOMPARE(file.Leggi(QStringLiteral("Tipo"), QStringLiteral("predefinito")), QStringLiteral("predefinito"));
    QCOMPARE(file.Scrivi(QStringLiteral("Tipo"), QStringLiteral("Multiutenza")), 0);
    QCOMPARE(statoIllegibile(percorso_), prima);
}

void TestClsFileINI::nomeFile_data()
{
    QTest::addColumn<QString>("cartellaINI");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("bare name: suffix and folder")
        << "/opt/qz/" << "QZ41VMK" << "/opt/qz/QZ41VMK.ini";
    QTest::newRow("folder without final slash")
        << "/opt/qz" << "QZ41VMK" << "/opt/qz/QZ41VMK.ini";
    // An empty folder setting means the current directory.
    QTest::newRow("current directory by default")
        << "" << "QZ41VMK.INI" << QDir::currentPath() + "/QZ41VMK.INI";
    QTest::newRow("full path without a dot: suffix only")
        << "/opt/qz/" << "/srv/prog/QZ41VMK" << "/srv/prog/QZ41VMK.ini";
    // The backslash counts as a folder separator on this platform too, so the INI folder is not
    // put in front, and the path keeps its backslashes.
    QTest::newRow("backslash path: suffix only")
        << "/opt/qz/" << "C:\\Prog\\QZ41VMK" << "C:\\Prog\\QZ41VMK.ini";
    QTest::newRow("bare name with a dot: folder only")
        << "/opt/qz/" << "QZ41VMK.INI" << "/opt/qz/QZ41VMK.INI";
    // A dot anywhere in the path stops the suffix, not only one in the last name.
    QTest::newRow("dot in a folder name: nothing added")
        << "/opt/qz/" << "/srv/prog.1/QZ41VMK" << "/srv/prog.1/QZ41VMK";
}

void TestClsFileINI::nomeFile()
{
    QFETCH(QString, cartellaINI);
    QFETCH(QString, nome);
    QFETCH(QString, atteso);
    // The setting lives outside the object and stays after the row, so each row sets its own, even
    // the empty one. The other tests give a full path and do not depend on it.
    ImpostaCartellaINI(cartellaINI);
    clsFileINI file;

    file.setNomeFile(nome);
    QCOMPARE(file.NomeFile(), atteso);
}

void TestClsFileINI::lettoUnaVoltaFinoAlCambio_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<QString>("dopo"); // the value read after the change
    QTest::newRow("nessun cambio") << Cambio::Nessuno << "StandAlone";
    QTest::newRow("un altro file al nome") << Cambio::Sostituito << "Multiutenz";
    QTest::newRow("riscritto sul posto") << Cambio::RiscrittoSulPosto << "Multiutenza";
    QTest::newRow("stessa dimensione, tempo riportato indietro") << Cambio::StessaDimensione << "Multiutenz";
    QTest::newRow("rimosso") << Cambio::Rimosso << "predefinito";
    QTest::newRow("creato dove mancava") << Cambio::CreatoDoveMancava << "Multiutenza";
}

// Every value asked reads the INI, and on a network share each read is a walk of round
// trips: the file is read once, and again only once it has changed, however another
// account changed it.
void TestClsFileINI::lettoUnaVoltaFinoAlCambio()
{
    QFETCH(Cambio, cambio);
    QFETCH(QString, dopo);
    const QByteArray prima = "[Installazione]\r\nTipo=StandAlone\r\n";
    if (cambio != Cambio::CreatoDoveMancava)
        scriviFile(prima);
    const clsFileINI file = ini("Installazione");
    // A second object on the same path: what was read has to be shared between objects, not kept
    // in each one.
    const clsFileINI altro = ini("Installazione");
    const QString letto = cambio == Cambio::CreatoDoveMancava ? "predefinito" : "StandAlone";
    QCOMPARE(file.Leggi("Tipo", "predefinito"), letto);
    // Read after the first Leggi, so the one walk that is allowed is already counted.
    const quint64 cammini = CamminiEseguiti();
    // Even turns ask `altro`, which has not read yet, so its first reading must already come
    // without a walk.
    for (int i = 0; i < 15; ++i)
        QCOMPARE((i % 2 ? file : altro).Leggi("Tipo", "predefinito"), letto);
    // Presente and Leggibile stand before the counter is compared, so they too must answer from
    // what is remembered, an absent file included.
    QCOMPARE(file.Presente(), cambio != Cambio::CreatoDoveMancava);
    QVERIFY(file.Leggibile());
    QCOMPARE(CamminiEseguiti(), cammini);

    // "Multiutenz" has ten letters like "StandAlone", so the size of the file gives no hint of the
    // change.
    const QByteArray nuovo = "[Installazione]\r\nTipo=Multiutenz\r\n"; // as long as `prima`
    switch (cambio) {
    case Cambio::Nessuno: break;
    case Cambio::Sostituito:
        ::scriviFile(percorso_ + ".nuovo", nuovo);
        // ::rename replaces the file that stands there, while QFile::rename refuses when the
        // target exists.
        QCOMPARE(::rename(QFile::encodeName(percorso_ + ".nuovo").constData(), QFile::encodeName(percorso_).constData()),
                 0);
        break;
    // chopped(2) takes off the CR LF and "a\r\n" follows: the value becomes "Multiutenza" and the
    // file one byte longer.
    case Cambio::RiscrittoSulPosto: riscriviSulPosto(percorso_, nuovo.chopped(2) + "a\r\n", false); break;
    // Same inode, same size and an older modification time: a check that only looks for a newer
    // time would miss it.
    case Cambio::StessaDimensione: riscriviSulPosto(percorso_, nuovo, true); break;
    case Cambio::Rimosso: QVERIFY(QFile::remove(percorso_)); break;
    case Cambio::CreatoDoveMancava: scriviFile("[Installazione]\r\nTipo=Multiutenza\r\n"); break;
    }
    QCOMPARE(file.Leggi("Tipo", "predefinito"), dopo);
    QCOMPARE(altro.Leggi("Tipo", "predefinito"), dopo);
    // Two objects have read since the change, but one walk must serve both; with no change there
    // is none.
    QCOMPARE(CamminiEseguiti() - cammini, quint64(cambio == Cambio::Nessuno ? 0 : 1));
}

// No window is needed, so the test runs without a GUI application. The moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(TestClsFileINI)
#include "tst_clsfileini.moc"
