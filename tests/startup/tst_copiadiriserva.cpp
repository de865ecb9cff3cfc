// The rotating copies of the database kept at each exit of a SERVER workstation, each
// with the key that opens it.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "CopiaDiRiserva.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QDir>
#include <QGuiApplication>
#include <QtTest>

namespace {

// Compared byte for byte with the marker left after an exit, so the quotes and the CR LF count.
// The same text seeds the markers that stand in the folder before an exit.
const QByteArray TestoMarcatore = QByteArrayLiteral("\"ultimo backup\"\r\n");

} // namespace

// Every test calls CopiaDiRiserva(), directly or through uscita(), and judges it by what is left
// in the folder: copies, keys and the .lst marker, whose number is that of the last copy made.
// Each exit adds a row with its own number, so the rows found in a copy tell which exit produced
// it.
class TestCopiaDiRiserva : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, so the markers, copies and rows of one
    // case do not carry over into the next.
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }

    void rotazione_data();
    void rotazione();
    void marcatoreTrovato_data();
    void marcatoreTrovato();
    void nessunaCopiaSeNonServer_data();
    void nessunaCopiaSeNonServer();
    void copiaFallitaLasciaLaPrecedente();
    void destinazioneNonScrivibile();
    void copieApribiliDopoUnCambioDiChiave();

private:
    // One exit: a row of its own in the database, then the copy, with the connection
    // still open or already closed, as the menu's unload may call it.
    void uscita(int numero, bool connessioneAperta);
    // The rows of TipoCompo in a copy, opened with the key beside it alone; empty when
    // the copy does not exist.
    QStringList righeCopia(const QString& nome);
    QStringList marcatori() const;

    std::unique_ptr<Ambiente> a_;
};

void TestCopiaDiRiserva::uscita(int numero, bool connessioneAperta)
{
    // The exit before may have closed the connection, and the INSERT needs it open.
    if (!CorsiDB().aperta())
        a_->apriDB();
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, 'uscita')", {QString::number(numero)});
    if (!connessioneAperta)
        CorsiDB().Close();
    CopiaDiRiserva();
}

QStringList TestCopiaDiRiserva::righeCopia(const QString& nome)
{
    const QString copia = a_->percorso(nome);
    if (!QFile::exists(copia))
        return {};
    QTemporaryDir altrove;
    const QString db = altrove.filePath("copia.db");
    QFile::copy(copia, db);
    // The key is renamed to what PercorsoFileChiave() gives for copia.db. In this separate folder
    // the installation's own key is not at hand to open the copy instead.
    QFile::copy(copia + ".key", PercorsoFileChiave(db));
    // Declared after altrove, so it is destroyed before the folder that holds copia.db is removed.
    Connessione c;
    c.Open(db, ModoApertura::LetturaScrittura);
    QStringList righe;
    for (const QVariantList& riga : c.Seleziona("SELECT TipoCompo FROM TipoCompo ORDER BY TipoCompo").righe)
        righe << riga.at(0).toString();
    return righe;
}

QStringList TestCopiaDiRiserva::marcatori() const
{
    // QDir name filters ignore case by default, so a leftover 002.LST would be listed too. Sorting
    // by name fixes the order for the comparisons.
    return QDir(a_->cartella()).entryList({"*.lst"}, QDir::Files, QDir::Name);
}

void TestCopiaDiRiserva::rotazione_data()
{
    QTest::addColumn<int>("uscite");
    QTest::addColumn<bool>("connessioneAperta");
    QTest::addColumn<QList<QStringList>>("copie"); // rows of backup.001, .002, .003
    QTest::addColumn<QString>("marcatore");

    const QStringList u1{"1"}, u12{"1", "2"}, u123{"1", "2", "3"}, u1234{"1", "2", "3", "4"};
    for (const bool aperta : {true, false}) {
        const QByteArray modo = aperta ? " con la connessione aperta" : " a connessione chiusa";
        QTest::newRow("una uscita" + modo) << 1 << aperta << QList<QStringList>{u1, {}, {}} << "001.lst";
        QTest::newRow("tre uscite" + modo) << 3 << aperta << QList<QStringList>{u1, u12, u123} << "003.lst";
        // The fourth exit wraps round to backup.001, which then holds rows 1 to 4, while
        // backup.002 and backup.003 keep the states of exits two and three.
        QTest::newRow("quattro uscite" + modo) << 4 << aperta << QList<QStringList>{u1234, u12, u123} << "001.lst";
    }
}

void TestCopiaDiRiserva::rotazione()
{
    QFETCH(int, uscite);
    QFETCH(bool, connessioneAperta);
    QFETCH(QList<QStringList>, copie);
    QFETCH(QString, marcatore);

    for (int n = 1; n <= uscite; ++n)
        uscita(n, connessioneAperta);

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // A null cursor means that no override is left on the application's stack after the copy.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(marcatori(), QStringList{marcatore});
    QCOMPARE(leggiFile(a_->percorso(marcatore)), TestoMarcatore);
    for (int i = 0; i < 3; ++i) {
        const QString nome = QStringLiteral("backup.00%1").arg(i + 1);
        QCOMPARE(righeCopia(nome), copie.at(i));
        // An unencrypted SQLite file begins with this header. Slots not yet reached have no file
        // to look at.
        if (!copie.at(i).isEmpty())
            QVERIFY2(!leggiFile(a_->percorso(nome)).startsWith("SQLite format 3"), "la copia resta cifrata");
    }
    // The leading dot makes these names hidden on Unix, so QDir::Hidden is needed for a leftover
    // to show up.
    QCOMPARE(QDir(a_->cartella()).entryList({".backup.001.*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestCopiaDiRiserva::marcatoreTrovato_data()
{
    QTest::addColumn<QString>("esistente");
    QTest::addColumn<QString>("copia");
    QTest::addColumn<QStringList>("marcatoriDopo");

    QTest::newRow("003 torna a 001") << "003.lst" << "backup.001" << QStringList{"001.lst"};
    // The upper-case marker counts as slot 2: the copy goes to backup.003 and 002.LST must be
    // gone, not just joined by 003.lst.
    QTest::newRow("maiuscolo 002.LST") << "002.LST" << "backup.003" << QStringList{"003.lst"};
    // 009 is not one of the three slots, so the rotation starts at 001 and the stray file stays
    // where it is.
    QTest::newRow("estraneo 009") << "009.lst" << "backup.001" << QStringList{"001.lst", "009.lst"};
    QTest::newRow("estraneo 00a") << "00a.lst" << "backup.001" << QStringList{"001.lst", "00a.lst"};
}

void TestCopiaDiRiserva::marcatoreTrovato()
{
    QFETCH(QString, esistente);
    QFETCH(QString, copia);
    QFETCH(QStringList, marcatoriDopo);
    scriviFile(a_->percorso(esistente), TestoMarcatore);
    // The slot is already taken by plain text that is no database, so reading row 1 from it
    // afterwards proves that it was replaced.
    scriviFile(a_->percorso(copia), "copia precedente");

    uscita(1, false);

    QCOMPARE(marcatori(), marcatoriDopo);
    QCOMPARE(righeCopia(copia), QStringList{"1"});
}

void TestCopiaDiRiserva::nessunaCopiaSeNonServer_data()
{
    QTest::addColumn<QString>("versione");
    QTest::newRow("CLIENT") << "CLIENT";
    // The comparison with SERVER is case-sensitive: lower case makes no copy.
    QTest::newRow("minuscolo") << "server";
    QTest::newRow("vuoto") << "";
}

void TestCopiaDiRiserva::nessunaCopiaSeNonServer()
{
    QFETCH(QString, versione);
    FileINI().setSezione("Installazione");
    FileINI().Scrivi("Versione", versione);

    uscita(1, false);

    // The pattern backup.* covers the .key files as well as the copies.
    QCOMPARE(QDir(a_->cartella()).entryList({"backup.*", "*.lst"}, QDir::Files), QStringList{});
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The database cannot be opened: the old marker is already gone, so the next exit
// starts again at backup.001, and the copy the rotation was about to replace is kept.
void TestCopiaDiRiserva::copiaFallitaLasciaLaPrecedente()
{
    scriviFile(a_->percorso("001.lst"), TestoMarcatore);
    // With 001.lst in place the next copy is due in backup.002, so this is the file at risk.
    scriviFile(a_->percorso("backup.002"), "copia precedente");
    // With the connection closed, the copy has to go by Stato::PercorsoDB, which now names a file
    // that does not exist.
    CorsiDB().Close();
    Stato::PercorsoDB = a_->percorso("mancante.db");
    DialoghiScriptati::accoda(vbOK);

    CopiaDiRiserva();

    const auto box = DialoghiScriptati::ultima();
    QVERIFY2(box.testo.startsWith("Errore " + QString::number(ErrBaseDati) + " -> "), qPrintable(box.testo));
    QCOMPARE(box.titolo, QStringLiteral("Errore nella copia di riserva"));
    QCOMPARE(box.stile, vbExclamation);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(marcatori(), QStringList{});
    QCOMPARE(leggiFile(a_->percorso("backup.002")), QByteArray("copia precedente"));
    QCOMPARE(QDir(a_->cartella()).entryList({".backup.002.*"}, QDir::Files | QDir::Hidden), QStringList());

    Stato::PercorsoDB = a_->percorsoDB();
    uscita(1, true);
    QCOMPARE(marcatori(), QStringList{"001.lst"});
    QCOMPARE(righeCopia("backup.001"), QStringList{"1"});
}

void TestCopiaDiRiserva::destinazioneNonScrivibile()
{
    scriviFile(a_->percorso("002.lst"), TestoMarcatore);
    // A directory with the copy's name blocks the slot that follows 002, and does so even for a
    // user whom file permissions would not stop.
    QVERIFY(QDir(a_->cartella()).mkdir("backup.003"));
    DialoghiScriptati::accoda(vbOK);

    uscita(1, true);

    const auto box = DialoghiScriptati::ultima();
    QVERIFY2(box.testo.startsWith("Errore 75 -> "), qPrintable(box.testo));
    QCOMPARE(box.titolo, QStringLiteral("Errore nella copia di riserva"));
    QCOMPARE(marcatori(), QStringList{});
    QCOMPARE(QDir(a_->cartella()).entryList({".backup.003.*"}, QDir::Files | QDir::Hidden), QStringList());
    // A key must not be left behind without its copy.
    QVERIFY(!QFile::exists(a_->percorso("backup.003.key")));
}

// The installation's database comes back from another installation's archive, with
// that installation's key: the copies taken before still open.
void TestCopiaDiRiserva::copieApribiliDopoUnCambioDiChiave()
{
    uscita(1, false);
    QTemporaryDir altra;
    // The file name has to equal that of the installation's database, because the loop below looks
    // up both database and key by file name.
    CreaBaseDati(altra.filePath("QZ41VMK.db"), SchemaBaseDati());
    for (const QString& f : {a_->percorsoDB(), PercorsoFileChiave(a_->percorsoDB())}) {
        // QFile::copy() does not overwrite, so the old file has to go first.
        QFile::remove(f);
        QVERIFY(QFile::copy(altra.filePath(QFileInfo(f).fileName()), f));
    }
    // The database brought in lacks row 1, so the second copy holds row 2 alone.
    uscita(2, false);

    QVERIFY(leggiFile(a_->percorso("backup.001.key")) != leggiFile(a_->percorso("backup.002.key")));
    QCOMPARE(righeCopia("backup.001"), QStringList{"1"});
    QCOMPARE(righeCopia("backup.002"), QStringList{"2"});
    // Neither group nor others may read or write a key.
    const auto altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const char* chiave : {"backup.001.key", "backup.002.key"})
        QVERIFY(!(QFile::permissions(a_->percorso(chiave)) & altri));
}

// The cursor checks need a GUI application object, which QTEST_MAIN creates when Qt Gui is linked.
QTEST_MAIN(TestCopiaDiRiserva)
#include "tst_copiadiriserva.moc"
