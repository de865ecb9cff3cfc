// The database file: encryption with the key file, the two opening modes across
// connections and processes, and the copies taken before a registry update.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "BaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QProcess>
#include <QtTest>


namespace {

// Checks the database file by opening it for real: encrypted with its key file, shared or locked
// between connections and processes, copied and restored. The tests get their database path from
// an Ambiente and reach the file either through a Connessione of their own or through the shared
// CorsiDB(). Opening is reduced to an error number, 0 for success, so that the mode tables can
// compare outcomes. AltraPostazione stands for the second process, and DialoghiScriptati supplies
// the answers to message boxes, which must be queued before the call that shows the box.
long numeroErroreApertura(const QString& percorso, ModoApertura modo)
{
    // Local to the call, so the connection does not outlive the returned number and cannot disturb
    // the next open.
    Connessione c;
    try {
        c.Open(percorso, modo);
    } catch (const ErroreVB& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

class TestConnessione : public QObject {
    Q_OBJECT
private slots:
    void fileCifratoLeggibileSoloConLaChiave();
    void chiaveNonScrittaAltrove();
    void modiDiAperturaNelloStessoProcesso_data();
    void modiDiAperturaNelloStessoProcesso();
    void modiDiAperturaTraProcessi_data();
    void modiDiAperturaTraProcessi();
    void apriDBEsclusivoFallisceConUnAltroCollegato();
    void copiaSostituisceLaPrecedenteEMantieneLEsclusiva();
    void ripristinoRimetteLaCopiaInteraESenzaBAK();
    void ripristinoSenzaCopiaNonToccaLaBaseDati();
    void istruzionePreparataRiusabileFinoAllaChiusura();
};

void TestConnessione::fileCifratoLeggibileSoloConLaChiave()
{
    Ambiente a;
    // A plain SQLite file begins with this text, so an encrypted one must not show it.
    QVERIFY(!leggiFile(a.percorsoDB()).startsWith("SQLite format 3"));
    const auto permessi = QFile::permissions(PercorsoFileChiave(a.percorsoDB()));
    QVERIFY(permessi.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!(permessi & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                          | QFileDevice::WriteOther)));

    QProcess shell;
    shell.start("sqlite3", {a.percorsoDB(), "SELECT count(*) FROM sqlite_master;"});
    QVERIFY(shell.waitForFinished(10000));
    // Either a failing exit code or the message on stderr will do. The shell must be installed,
    // since waitForFinished() is false when it cannot start.
    QVERIFY(shell.exitCode() != 0 || shell.readAllStandardError().contains("not a database"));

    a.apriDB();
    QVERIFY(CorsiDB().Scalare("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt() > 40);
    // Closed before the key file is overwritten, so that no connection made with the right key is
    // left when the wrong one is tried.
    CorsiDB().Close();

    QFile chiave(PercorsoFileChiave(a.percorsoDB()));
    QVERIFY(chiave.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chiave.write("sbagliata");
    // Closing flushes QFile's buffer; without it the open below could still find an empty key
    // file.
    chiave.close();
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura::LetturaScrittura), ErrBaseDati);
}

void TestConnessione::chiaveNonScrittaAltrove()
{
    Ambiente a;
    const QByteArray chiave = LeggiChiaveDB(a.percorsoDB());
    // contains() is true for an empty array, so the searches below mean something only with a real
    // key.
    QVERIFY(chiave.size() >= 16);
    a.apriDB();
    CorsiDB().Close();
    QVERIFY(!leggiFile(a.percorso("QZ41VMK.INI")).contains(chiave));
    // With the key file gone the open has to fail, which yields an error text to search for the
    // key read above.
    QFile::remove(PercorsoFileChiave(a.percorsoDB()));
    try {
        CorsiDB().Open(a.percorsoDB(), ModoApertura::LetturaScrittura);
        QFAIL("aperta senza chiave");
    } catch (const ErroreVB& e) {
        QVERIFY(!e.Description().toUtf8().contains(chiave));
    }
    for (const auto& f : DialoghiScriptati::mostrate())
        QVERIFY(!f.testo.toUtf8().contains(chiave));
}

void TestConnessione::modiDiAperturaNelloStessoProcesso_data()
{
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");
    QTest::addColumn<bool>("riesce");
    // The modes travel as int, a type QTest columns know without registration, and are cast back
    // in the test. Only two read/write openings may coexist; an exclusive one tolerates no other,
    // whichever comes first.
    const int rw = int(ModoApertura::LetturaScrittura), ex = int(ModoApertura::CondivisioneEsclusiva);
    QTest::newRow("due in lettura/scrittura") << rw << rw << true;
    QTest::newRow("esclusiva con un altro aperto") << rw << ex << false;
    QTest::newRow("lettura/scrittura con un'esclusiva") << ex << rw << false;
    QTest::newRow("due esclusive") << ex << ex << false;
}

void TestConnessione::modiDiAperturaNelloStessoProcesso()
{
    QFETCH(int, primo);
    QFETCH(int, secondo);
    QFETCH(bool, riesce);
    Ambiente a;
    Connessione prima;
    prima.Open(a.percorsoDB(), ModoApertura(primo));
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura(secondo)) == 0, riesce);
    prima.Close();
    // Once the first connection is closed the second mode must open in all four rows, which shows
    // that the refusal came from the other connection and not from the mode.
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura(secondo)), 0L);
}

void TestConnessione::modiDiAperturaTraProcessi_data()
{
    QTest::addColumn<QString>("altra");
    QTest::addColumn<int>("nostra");
    QTest::addColumn<bool>("riesce");
    const int rw = int(ModoApertura::LetturaScrittura), ex = int(ModoApertura::CondivisioneEsclusiva);
    QTest::newRow("StandAlone avviato due volte") << "esclusivo" << ex << false;
    QTest::newRow("esclusiva con un client collegato") << "condiviso" << ex << false;
    QTest::newRow("client mentre il server è esclusivo") << "esclusivo" << rw << false;
    QTest::newRow("due client") << "condiviso" << rw << true;
}

void TestConnessione::modiDiAperturaTraProcessi()
{
    QFETCH(QString, altra);
    QFETCH(int, nostra);
    QFETCH(bool, riesce);
    Ambiente a;
    AltraPostazione p(a.percorsoDB(), altra);
    // The other process must really hold the file before we try; otherwise a successful open would
    // prove nothing.
    QCOMPARE(p.esito(), QStringLiteral("APERTO"));
    QElapsedTimer t;
    // Started only now, so that launching the other process does not count towards the limit.
    t.start();
    const long errore = numeroErroreApertura(a.percorsoDB(), ModoApertura(nostra));
    // Here any error counts as a refusal; the next check demands that it be the locked error and
    // not, say, a wrong key.
    QCOMPARE(errore == 0, riesce);
    if (!riesce)
        QCOMPARE(errore, ErrBaseDatiBloccata);
    QVERIFY2(t.elapsed() < 2000, "un'apertura rifiutata non deve attendere");
}

void TestConnessione::apriDBEsclusivoFallisceConUnAltroCollegato()
{
    Ambiente a;
    Stato::TipoInstallazione = "Multiutenza";
    a.apriDB();
    AltraPostazione p(a.percorsoDB(), "condiviso");
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(!ApriDBEsclusivo(true));
    // The failed switch does not fall back to the shared mode: the common connection is left
    // closed.
    QVERIFY(!CorsiDB().aperta());
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("Corvalde Sarmona"));
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(box.testo.startsWith("Errore " + QString::number(ErrBaseDatiBloccata) + "\n"));
    QVERIFY(box.testo.endsWith("\n\nQualche client potrebbe ancora essere connesso alla base dati. \n\n"
                               "Il programma uscira a Windows.\nChiudere tutti i client, riavviare "
                               "l'applicativo SERVER e ritentare l'Operazione."));
    // With false the failure is silent: no answer is queued for it, and the count of boxes stays
    // at the one shown above.
    QVERIFY(!ApriDBEsclusivo(false));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

void TestConnessione::copiaSostituisceLaPrecedenteEMantieneLEsclusiva()
{
    Ambiente a;
    const QString bak = a.percorsoDB() + "_BAK";
    QFile vecchia(bak);
    QVERIFY(vecchia.open(QIODevice::WriteOnly));
    // Not a database at all, so the open of the copy at the end would fail if these bytes
    // survived.
    vecchia.write("vecchia copia");
    vecchia.close();

    a.apriDB();
    QVERIFY(ApriDBEsclusivo(false));
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::CondivisioneEsclusiva);
    // modo() only reports what the connection believes; a second connection being refused shows
    // that the lock is still held after the copy.
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura::LetturaScrittura), ErrBaseDatiBloccata);

    Connessione copia;
    // The key file's path is derived from the database path, so a copy under a new name needs its
    // key under the matching name before it can be opened.
    QFile::copy(PercorsoFileChiave(a.percorsoDB()), PercorsoFileChiave(bak + ".db"));
    QFile::copy(bak, bak + ".db");
    copia.Open(bak + ".db", ModoApertura::LetturaScrittura);
    QCOMPARE(copia.Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'SL'").toString(),
             QStringLiteral("Sede legale"));
}

void TestConnessione::ripristinoRimetteLaCopiaInteraESenzaBAK()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Prima')");
    QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    // Read now, because a successful restore removes the _BAK file.
    const QByteArray copia = leggiFile(a.percorsoDB() + "_BAK");
    a.esegui("UPDATE TipoCompo SET Descrizione = 'Dopo'");

    QVERIFY(Ripristina_DB_Backup(a.percorsoDB()));
    QVERIFY(!QFile::exists(a.percorsoDB() + "_BAK"));
    QVERIFY(CorsiDB().aperta());
    CorsiDB().Close();
    // Compared byte for byte while the connection is closed, before reopening could write to the
    // file.
    QCOMPARE(leggiFile(a.percorsoDB()), copia);
    a.apriDB();
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo").toString(), QStringLiteral("Prima"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestConnessione::ripristinoSenzaCopiaNonToccaLaBaseDati()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Attuale')");
    DialoghiScriptati::accoda(vbOK);
    // Without a _BAK file the restore must give up before harming anything: the connection is open
    // afterwards and the row still reads 'Attuale'.
    QVERIFY(!Ripristina_DB_Backup(a.percorsoDB()));
    const auto box = DialoghiScriptati::ultima();
    QVERIFY(box.testo.startsWith("Ripristina_DB_Backup - " + QString::number(ErrFileNonTrovato) + " - "));
    QCOMPARE(box.titolo, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo").toString(), QStringLiteral("Attuale"));
}

// Run again and again with new parameters, also after a failing run; it belongs to
// the connection it was made on, and fails with 3709 once that one has closed, even
// when another connection has been opened since.
void TestConnessione::istruzionePreparataRiusabileFinoAllaChiusura()
{
    Ambiente a;
    a.apriDB();
    IstruzionePreparata inserisci(CorsiDB(), "INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)");
    IstruzionePreparata cerca(CorsiDB(), "SELECT Descrizione, rowid FROM TipoCompo WHERE TipoCompo = ?");
    QCOMPARE(inserisci.Execute({"SL", "Sede legale"}), 1);
    // An invalid QVariant is stored as NULL, which the lookup of 'SO' below relies on.
    QCOMPARE(inserisci.Execute({"SO", QVariant()}), 1);
    try {
        // The key ignores case, so 'sl' collides with 'SL'; the lookup below finds 'SL' by 'sl'
        // for the same reason.
        inserisci.Execute({"sl", "Doppia"});
        QFAIL("chiave doppia accettata");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrBaseDati);
    }
    QCOMPARE(inserisci.Execute({"AA", "Altra"}), 1);
    QCOMPARE(cerca.PrimaRiga({"sl"}).value(0).toString(), QStringLiteral("Sede legale"));
    // Two values, one for each selected column, tell a row holding NULL from no row at all, which
    // comes back empty as for 'ZZ'.
    QCOMPARE(cerca.PrimaRiga({"SO"}).size(), 2);
    QVERIFY(cerca.PrimaRiga({"SO"}).value(0).isNull());
    QVERIFY(cerca.PrimaRiga({"ZZ"}).isEmpty());
    QVERIFY_THROWS_EXCEPTION(ErroreVB, cerca.PrimaRiga({}));

    CorsiDB().Close();
    // The same CorsiDB() object is open again, yet the statement belongs to the connection that
    // was closed and must not revive.
    a.apriDB();
    try {
        inserisci.Execute({"ZZ", "Dopo"});
        QFAIL("istruzione di una connessione chiusa eseguita");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrConnessioneChiusa);
    }
    // SL, SO and AA: neither the duplicate nor the run after closing left a row.
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo").toInt(), 3);
}

MAIN_CON_ALTRA_POSTAZIONE(TestConnessione)

#include "tst_connessione.moc"
