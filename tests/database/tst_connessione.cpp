// The database file: encryption with the key file, the two opening modes across
// connections and processes, the copies taken before a registry update, the notices
// of SQLite and the texts of its failures.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "BaseDati.h"
#include "BloccoBaseDati.h"
#include "CartellaAperta.h"
#include "ChiaveBaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "Programma.h"
#include "ScritturaInterrotta.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QProcess>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether a file that the program gives another name in the folder keeps its identity:
// where the rename cannot refuse a taken name, sshfs gives the file at its new name a
// new one, and a lock taken there is not the lock held on the file before.
bool rinominatoTieneIlFile(const QString& cartella)
{
    // Both names are built on the folder given, so the trial rename happens on the file system
    // whose behaviour is in question, not on some other temporary folder.
    const QString prima = cartella + ".prova-rinomina";
    const QString dopo = prima + "-fatta";
    scriviFile(prima, "");
    // Opened before the rename: the descriptor goes on naming the file as it was, which gives the
    // inode to compare with the one found later at the new name.
    const int fd = ::open(QFile::encodeName(prima).constData(), O_RDONLY);
    struct stat aperto{};
    struct stat alNome{};
    // The order of the && chain matters: the rename comes before the stat of the new name, and a
    // failed open or a refused rename ends the chain at once. Either gives false, so a caller
    // skips its test instead of failing it.
    const bool tiene = fd >= 0 && CartellaAperta::Stessa(QDir(cartella).absolutePath()).rinominaSeLibero(NomeDi(prima), NomeDi(dopo))
        && ::fstat(fd, &aperto) == 0 && ::stat(QFile::encodeName(dopo).constData(), &alNome) == 0
        && aperto.st_ino == alNome.st_ino;
    if (fd >= 0)
        ::close(fd);
    // Which of the two names is taken depends on whether the rename went through, so both are
    // removed and the results are ignored.
    QFile::remove(prima);
    QFile::remove(dopo);
    return tiene;
}

// Turns the outcome of an opening into a number that tests can compare: 0 when it succeeds, the
// ErroreVB number when it is refused. The connection is local, so a successful trial opening does
// not outlast the call.
long numeroErroreApertura(const QString& percorso, ModoApertura modo)
{
    Connessione c;
    try {
        c.Open(percorso, modo);
    } catch (const ErroreVB& e) {
        return e.Number();
    }
    return 0;
}

// An opening that succeeds gives an empty string, so a test that expects a message fails on the
// comparison rather than passing by accident.
QString descrizioneErroreApertura(const QString& percorso)
{
    Connessione c;
    try {
        c.Open(percorso, ModoApertura::LetturaScrittura);
    } catch (const ErroreVB& e) {
        return e.Description();
    }
    return QString();
}

// SQL function avviso(codice): a notice in the middle of a statement, as SQLite
// raises its own.
void registraFunzioneAvviso(Connessione& c)
{
    // The lambda captures nothing, which is what lets it convert to the plain C function pointer
    // SQLite asks for; whatever it needs must come through the SQL argument.
    const auto avviso = [](sqlite3_context* contesto, int, sqlite3_value** argomenti) {
        // The argument serves as both the code and the text: SQLITE_NOTICE is 27, so avviso(27)
        // logs code 27 with the text "avviso 27", which avvisiDellaConnessione later looks for in
        // the box.
        sqlite3_log(sqlite3_value_int(argomenti[0]), "avviso %d", sqlite3_value_int(argomenti[0]));
        // An ordinary result, so the statement itself succeeds and whatever follows comes from the
        // notice, not from a failed query.
        sqlite3_result_int(contesto, 1);
    };
    // The function exists on this handle alone, and has to be registered again after a close. It
    // is not declared SQLITE_DETERMINISTIC, so SQLite is not told that calls with the same
    // argument may be merged. The QCOMPARE here returns from this helper, not from the test that
    // called it.
    QCOMPARE(sqlite3_create_function(c.handle(), "avviso", 1, SQLITE_UTF8, nullptr, avviso, nullptr, nullptr),
             SQLITE_OK);
}

// Reads the log afresh at each call, so it must be called after the step under test. The tests
// that compare an exact number of lines depend on the log being empty when their Ambiente is made.
QStringList righeLog()
{
    return LeggiRigheFile(Stato::CartellaProgramma + "BaseDati.log");
}

} // namespace

// Each test builds its own Ambiente, so none depends on files left by an earlier one. Qt Test runs
// a slot whose name ends in _data first, then the matching test once for each row. Hooks set with
// ImpostaTraDuePassi must be cleared by the test that sets them, since they refer to its local
// variables.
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
    void unSoloFileDiBloccoTraPostazioni();
    void bloccoContaSoloSulFileAlNome();
    void fileDiBloccoConAltriNomiRifiutato();
    void copiaSostituisceLaPrecedenteEMantieneLEsclusiva();
    void copiaDeiByteNonAttraversataDaUnaScrittura();
    void copiaFallitaLasciaTuttoComEra();
    void ripristinoRimetteLaCopiaInteraESenzaBAK();
    void ripristinoTieneLEsclusiva_data();
    void ripristinoTieneLEsclusiva();
    void ripristinoNonEseguito_data();
    void ripristinoNonEseguito();
    void istruzionePreparataRiusabileFinoAllaChiusura();
    void istruzioniTenuteRiassociateERipreparate();
    void chiaviPrimarieDopoUnCambioDiSchema();
    void fileCheNonEUnaBaseDati_data();
    void fileCheNonEUnaBaseDati();
    void giornaleDiUnInterruzioneRecuperatoSenzaFermarsi();
    void giornaleMaiScrittoAttraversoUnCollegamento_data();
    void giornaleMaiScrittoAttraversoUnCollegamento();
    void avvisiAllaConnessioneCheLiHaSollevati();
    void avvisiDellaConnessione_data();
    void avvisiDellaConnessione();
    void erroriInItaliano_data();
    void erroriInItaliano();
};

// Looks at the file from outside first (header, key permissions, the plain sqlite3 shell), then
// through the program with the right key and with a wrong one. The key file is overwritten last
// because the earlier steps need it intact.
void TestConnessione::fileCifratoLeggibileSoloConLaChiave()
{
    Ambiente a;
    // An unencrypted SQLite database starts with this text, so its absence is the quickest sign
    // that the first page is not in clear.
    QVERIFY(!leggiFile(a.percorsoDB()).startsWith("SQLite format 3"));
    const auto permessi = QFile::permissions(PercorsoFileChiave(a.percorsoDB()));
    // QFile::permissions can also report bits for the current user, so the owner's bits are tested
    // and the group's and others' are masked, rather than comparing the whole value with 0600.
    QVERIFY(permessi.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!(permessi & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                          | QFileDevice::WriteOther)));

    QProcess shell;
    // Needs the sqlite3 command on the machine: when it cannot be started, waitForFinished returns
    // false and the test fails on the next line.
    shell.start("sqlite3", {a.percorsoDB(), "SELECT count(*) FROM sqlite_master;"});
    QVERIFY(shell.waitForFinished(10000));
    // Either sign of refusal will do, a failing exit code or the message on the error stream.
    QVERIFY(shell.exitCode() != 0 || shell.readAllStandardError().contains("not a database"));

    a.apriDB();
    // Counting tables shows that the real schema was decrypted; an opening that had produced a new
    // empty database would count 0.
    QVERIFY(CorsiDB().Scalare("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt() > 40);
    // Closed before the wrong key is tried, so that no lock of this connection can decide the next
    // opening. The expected number is ErrBaseDati, not the one for a blocked database.
    CorsiDB().Close();

    QFile chiave(PercorsoFileChiave(a.percorsoDB()));
    // Truncate removes the right key entirely, and the close below flushes the wrong one to disk
    // before the opening reads it.
    QVERIFY(chiave.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chiave.write("sbagliata");
    chiave.close();
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura::LetturaScrittura), ErrBaseDati);
}

// Looks for the key's bytes in the three places where they could leak: the settings file, the text
// of an opening error and the boxes shown.
void TestConnessione::chiaveNonScrittaAltrove()
{
    Ambiente a;
    const QByteArray chiave = LeggiChiaveDB(a.percorsoDB());
    // Checked first because the searches below mean little with a poor key: contains() is true for
    // an empty array, and a very short key could turn up by chance.
    QVERIFY(chiave.size() >= 16);
    // A full opening and closing comes before the settings file is searched, so whatever the
    // program writes there on the way is included.
    a.apriDB();
    CorsiDB().Close();
    QVERIFY(!leggiFile(a.percorso("QZ41VMK.INI")).contains(chiave));
    // Without its key file the database cannot be opened, which forces an error whose description
    // can then be searched for the key.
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

// The modes travel as int columns and are cast back to ModoApertura in the test. Of the four
// pairs, the one with both sides in read/write is the one that may coexist.
void TestConnessione::modiDiAperturaNelloStessoProcesso_data()
{
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");
    QTest::addColumn<bool>("riesce");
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
    // The first connection is still open here, so the result depends on the pair of modes. For
    // "esclusiva con un altro aperto" the number is not 0, the comparison gives false, and false
    // is what the row expects.
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura(secondo)) == 0, riesce);
    prima.Close();
    // The same opening must now succeed in every row, including those refused above: closing the
    // first connection has to release its lock. 0L rather than 0 because QCOMPARE wants both sides
    // of the same type.
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura(secondo)), 0L);
}

// "altra" is the mode word handed to the other process and "nostra" the mode tried in this one.
// The pairs are not tried in both orders: the other process always opens first.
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
    // Must stay in scope until the end of the test: the other process has to hold its lock while
    // this one tries to open.
    AltraPostazione p(a.percorsoDB(), altra);
    // Confirms that the other process really has the database open; without this a refusal below
    // could not be put down to its lock.
    QCOMPARE(p.esito(), QStringLiteral("APERTO"));
    QElapsedTimer t;
    // Started once the other process has reported, so its start-up time does not count against the
    // limit below.
    t.start();
    const long errore = numeroErroreApertura(a.percorsoDB(), ModoApertura(nostra));
    QCOMPARE(errore == 0, riesce);
    if (!riesce)
        QCOMPARE(errore, ErrBaseDatiBloccata);
    QVERIFY2(t.elapsed() < 2000, "un'apertura rifiutata non deve attendere");
}

// This process and another share the database, then this one asks for exclusive use. The true
// argument brings up the message box, the false one refuses silently.
void TestConnessione::apriDBEsclusivoFallisceConUnAltroCollegato()
{
    Ambiente a;
    // Multiutenza makes this process open in shared mode, so that the other one can connect at
    // all.
    Stato::TipoInstallazione = "Multiutenza";
    a.apriDB();
    AltraPostazione p(a.percorsoDB(), "condiviso");
    // The answer is queued before the call because the box is shown, and answered, inside
    // ApriDBEsclusivo.
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(!ApriDBEsclusivo(true));
    // A refused exclusive opening leaves the program with no open database, not with the earlier
    // shared connection.
    QVERIFY(!CorsiDB().aperta());
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("Corvalde Sarmona"));
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(box.testo.startsWith("Errore " + QString::number(ErrBaseDatiBloccata) + "\n"));
    QVERIFY(box.testo.endsWith("\n\nQualche client potrebbe ancora essere connesso alla base dati. \n\n"
                               "Il programma uscira a Windows.\nChiudere tutti i client, riavviare "
                               "l'applicativo SERVER e ritentare l'Operazione."));
    // The other process is still connected, so this is refused as well. The count of boxes staying
    // at 1 shows that nothing was displayed this time.
    QVERIFY(!ApriDBEsclusivo(false));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

// Where the group may write the database's folder, a member leaves a dangling link at
// the lock file's name. While this workstation removes it, another starts, removes it
// too and makes the lock file: this workstation's removal never takes that file, and
// both hold the one lock file, so the other's connection refuses this one's exclusive
// opening.
void TestConnessione::unSoloFileDiBloccoTraPostazioni()
{
    Ambiente a;
    if (!rinominatoTieneIlFile(a.cartella()))
        QSKIP("this file system gives a file renamed where a taken name cannot be refused a new identity");
    QCOMPARE(::chmod(QFile::encodeName(a.cartella()).constData(), 0770), 0);
    const QString blocco = PercorsoFileBlocco(a.percorsoDB());
    // The link's target is not created, so the link dangles: an existence check that follows links
    // would report the name as free.
    QVERIFY(QFile::link(a.percorso("mancante"), blocco));
    // Once this workstation has seen the link, before it moves it.
    std::unique_ptr<AltraPostazione> altra;
    // The hook gets the name being worked on at each pause. The prefix picks out the temporary
    // name made from the lock file's, ".QZ41VMK.db.lck." and what follows, and the test on altra
    // starts the second process once even if the hook is called again.
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        if (!altra && nome.startsWith("." + QFile::encodeName(QFileInfo(blocco).fileName()) + "."))
            altra = std::make_unique<AltraPostazione>(a.percorsoDB(), "condiviso");
    });
    const long errore = numeroErroreApertura(a.percorsoDB(), ModoApertura::CondivisioneEsclusiva);
    // An empty function removes the hook, which refers to altra and blocco and must not be called
    // after this test has returned.
    ImpostaTraDuePassi({});

    // If the hook was not reached, altra is null: stopping here shows that the race did not take
    // place and keeps the next line from using the null pointer.
    QVERIFY(altra);
    QCOMPARE(altra->esito(), QStringLiteral("APERTO"));
    QCOMPARE(errore, ErrBaseDatiBloccata);
    // isFile() follows links, so it would also be true for a link to a regular file; the second
    // check is needed to show that the name is the lock file itself.
    QVERIFY(QFileInfo(blocco).isFile() && !QFileInfo(blocco).isSymLink());
}

// The lock file this connection holds is taken from its name (moved aside) and another
// workstation makes a new one there and holds it. The exclusive mode asked for next
// counts only on the file at the name: it is refused, not taken on the file aside.
void TestConnessione::bloccoContaSoloSulFileAlNome()
{
    Ambiente a;
    const QString blocco = PercorsoFileBlocco(a.percorsoDB());
    // Takes the lock directly, without a Connessione, so that the change of mode can be tested
    // apart from opening the database.
    BloccoBaseDati nostro = BloccoBaseDati::Prendi(a.percorsoDB(), ModoApertura::LetturaScrittura);
    // A lock belongs to the open file, not to its name, so after the rename this process holds its
    // lock on the file now called "da parte".
    QVERIFY(QFile::rename(blocco, a.percorso("da parte")));
    AltraPostazione altra(a.percorsoDB(), "condiviso");
    QCOMPARE(altra.esito(), QStringLiteral("APERTO"));

    long errore = 0;
    try {
        // Nobody else holds the file moved aside, so a request made on it alone would be granted.
        // The refusal shows that the file now at the name is the one that counts.
        nostro.CambiaModo(ModoApertura::CondivisioneEsclusiva);
    } catch (const ErroreVB& e) {
        errore = e.Number();
    }

    QCOMPARE(errore, ErrBaseDatiBloccata);
    // After a refusal the object still reports the shared mode it had, so a caller can go on as
    // before.
    QCOMPARE(nostro.modo(), ModoApertura::LetturaScrittura);
}

// Where the group may write the database's folder, another account gives a private
// file of the user a second name at the lock file's. The opening refuses it as the
// lock file, with its own message, and never locks it.
void TestConnessione::fileDiBloccoConAltriNomiRifiutato()
{
    Ambiente a;
    QCOMPARE(::chmod(QFile::encodeName(a.cartella()).constData(), 0770), 0);
    const QString blocco = PercorsoFileBlocco(a.percorsoDB());
    const QString privato = a.percorso("privato");
    scriviFile(privato, "privato");
    QCOMPARE(::chmod(QFile::encodeName(privato).constData(), 0600), 0);
    // link() fails when the new name already exists, so any lock file at that name has to go
    // first.
    QFile::remove(blocco);
    // A hard link, not a symbolic one: both names lead to the same inode, so checking for links at
    // the name would find nothing. What gives it away is the count of names, 2 instead of 1.
    QCOMPARE(::link(QFile::encodeName(privato).constData(), QFile::encodeName(blocco).constData()), 0);
    struct stat st{};
    QCOMPARE(::stat(QFile::encodeName(blocco).constData(), &st), 0);
    if (st.st_nlink < 2)
        QSKIP("this file system does not count a file's names");

    // Stays empty if the opening succeeds, so the comparison with the message below also catches a
    // lock file that was wrongly accepted.
    QString descrizione;
    try {
        Connessione c;
        c.Open(a.percorsoDB(), ModoApertura::LetturaScrittura);
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrAccessoFile);
        descrizione = e.Description();
    }

    QCOMPARE(descrizione, QStringLiteral("Il file 'QZ41VMK.db.lck' ha più di un nome: il programma non lo usa come "
                                         "file di blocco."));
    const int fd = ::open(QFile::encodeName(privato).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    // flock() locks belong to the opening of the file, so one still held through the lock file's
    // name would refuse this request even from within the same process. LOCK_NB makes that a
    // failure at once, not a wait.
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    QCOMPARE(leggiFile(privato), QByteArray("privato"));
}

// Starts with a stale file at the copy's name and an exclusive lock held, then checks that the
// backup replaces the first and does not give up the second, even for a moment's reopening at the
// end.
void TestConnessione::copiaSostituisceLaPrecedenteEMantieneLEsclusiva()
{
    Ambiente a;
    const QString bak = a.percorsoDB() + "_BAK";
    QFile vecchia(bak);
    QVERIFY(vecchia.open(QIODevice::WriteOnly));
    vecchia.write("vecchia copia");
    vecchia.close();

    a.apriDB();
    QVERIFY(ApriDBEsclusivo(false));
    // Written before the backup, so that the copy can be told apart from the stale file and from
    // an empty database.
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::CondivisioneEsclusiva);
    // modo() tells what the connection believes; this second opening tests the lock itself.
    QCOMPARE(numeroErroreApertura(a.percorsoDB(), ModoApertura::LetturaScrittura), ErrBaseDatiBloccata);

    Connessione copia;
    // The key file is found from the database's path, so the copy needs one beside it under its
    // own name before it can be opened.
    QFile::copy(PercorsoFileChiave(a.percorsoDB()), PercorsoFileChiave(bak + ".db"));
    QFile::copy(bak, bak + ".db");
    copia.Open(bak + ".db", ModoApertura::LetturaScrittura);
    QCOMPARE(copia.Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'SL'").toString(),
             QStringLiteral("Sede legale"));
}

// Makes the copy with 'Prima' in it, changes the row to 'Dopo', then restores. Comparing the bytes
// shows that the file came back whole; reading the row shows that it is usable.
void TestConnessione::ripristinoRimetteLaCopiaInteraESenzaBAK()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Prima')");
    QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    // Read now because a successful restore removes the _BAK file, leaving nothing to compare with
    // afterwards.
    const QByteArray copia = leggiFile(a.percorsoDB() + "_BAK");
    a.esegui("UPDATE TipoCompo SET Descrizione = 'Dopo'");

    QVERIFY(Ripristina_DB_Backup(a.percorsoDB()));
    QVERIFY(!QFile::exists(a.percorsoDB() + "_BAK"));
    QVERIFY(CorsiDB().aperta());
    // Closed before the file is read, so that the comparison is made on a database nobody is
    // using.
    CorsiDB().Close();
    QCOMPARE(leggiFile(a.percorsoDB()), copia);
    a.apriDB();
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo").toString(), QStringLiteral("Prima"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The copy is written in full before it replaces the old one; a failure says so and
// leaves the database, its connection and the old copy alone.
// Another workstation writes the database while the connection copies its bytes (between
// two blocks of the copy): the write does not pass the copy's read transaction (here it
// gives up as busy), and the copy is the database as it stood, whole.
void TestConnessione::copiaDeiByteNonAttraversataDaUnaScrittura()
{
    Ambiente a;
    Connessione c;
    c.Open(a.percorsoDB(), ModoApertura::LetturaScrittura);
    // 300 rows of 1,005 characters each ('prima' and 1,000 zeros) come to about 300,000 bytes, so
    // that the copy takes more than one block and there is a pause between blocks for the hook to
    // use.
    c.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
              "INSERT INTO TipoCompo SELECT i, 'prima' || printf('%01000d', 0) FROM n");
    QTemporaryDir copie;
    const CartellaAperta cartella = CartellaAperta::Stessa(copie.path());
    bool tentata = false;
    bool scritta = false;
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        // Names other than the copy's leave the flag alone; the first match sets it and goes on,
        // later ones return. The flag is set before the second connection is opened, so a hook
        // call caused by that connection cannot start another attempt.
        if (nome != "copia.db" || std::exchange(tentata, true))
            return;
        Connessione altra;
        altra.Open(a.percorsoDB(), ModoApertura::LetturaScrittura);
        // The hook runs inside the copy, on the same thread, so the copy cannot advance while the
        // writer waits. A longer timeout would only delay the same refusal; 50 ms keeps it short.
        altra.Execute("PRAGMA busy_timeout = 50");
        try {
            altra.Execute("UPDATE TipoCompo SET Descrizione = 'dopo' || printf('%01000d', 0)");
            // Reached only if the UPDATE went through; a refusal jumps to the empty catch and
            // leaves the flag false.
            scritta = true;
        } catch (const ErroreVB&) {
        }
    });
    ::close(c.CopiaNellaCartella(cartella.fd(), "copia.db", false));
    ImpostaTraDuePassi({});

    // Without this, a hook that was not called would leave scritta false and the test would pass
    // with no write attempted.
    QVERIFY(tentata);
    QVERIFY(!scritta);
    const QString copia = copie.filePath("copia.db");
    QVERIFY(QFile::copy(PercorsoFileChiave(a.percorsoDB()), PercorsoFileChiave(copia)));
    Connessione letta;
    letta.Open(copia, ModoApertura::LetturaScrittura);
    QCOMPARE(letta.Scalare("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // The UPDATE would turn every 'prima' into 'dopo', so a copy holding a mixture of the two
    // states would count fewer than 300.
    QCOMPARE(letta.Scalare("SELECT count(*) FROM TipoCompo WHERE Descrizione LIKE 'prima%'").toInt(), 300);
}

void TestConnessione::copiaFallitaLasciaTuttoComEra()
{
    Ambiente a;
    a.apriDB();
    const QString bak = a.percorsoDB() + "_BAK";
    // Writing a file below the _BAK path puts a folder at that name, and a file cannot take the
    // place of a folder: the backup fails when it comes to its final name.
    scriviFile(bak + "/occupato", "una cartella al posto della copia");
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(!Crea_DB_Backup(a.percorsoDB()));
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Crea_DB_Backup - " + QString::number(ErrBaseDati) + " - Impossibile scrivere il file '" + bak
                            + "'.");
    QCOMPARE(box.titolo, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(CorsiDB().aperta());
    // The obstacle is still there with its contents, so the failed backup did not clear the way by
    // deleting what it found.
    QCOMPARE(contenutoCartella(bak), QStringList{"occupato"});
    // The partly finished copy under its temporary name must not stay behind either.
    QVERIFY(!QFileInfo::exists(bak + ".tmp"));
}

// While the file is swapped and until start-up has reopened it, no other workstation
// gets in; afterwards the lock is back to the installation's mode.
void TestConnessione::ripristinoTieneLEsclusiva_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("StandAlone") << "StandAlone";
    QTest::newRow("Multiutenza") << "Multiutenza";
}

void TestConnessione::ripristinoTieneLEsclusiva()
{
    QFETCH(QString, tipo);
    Ambiente a;
    Stato::TipoInstallazione = tipo;
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Prima')");
    QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    a.esegui("UPDATE TipoCompo SET Descrizione = 'Dopo'");
    QString durante;
    // Stands in for the start-up that the restore runs after the swap. The other process is tried
    // first and the database opened second: once ApriDB has run, the lock may already be back to
    // shared mode and the attempt would prove nothing.
    ImpostaInizializza([&] {
        durante = AltraPostazione(a.percorsoDB(), "condiviso").esito();
        ApriDB();
    });

    QVERIFY(Ripristina_DB_Backup(a.percorsoDB()));
    // durante is empty if the hook was not called, so this also proves that the restore went
    // through start-up.
    QCOMPARE(durante, "ERRORE " + QString::number(ErrBaseDatiBloccata));
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo").toString(), QStringLiteral("Prima"));
    const AltraPostazione dopo(a.percorsoDB(), "condiviso");
    // One comparison for both rows: on Multiutenza the other process must get in, on StandAlone it
    // must still be kept out by the installation's own exclusive mode.
    QCOMPARE(dopo.esito() == "APERTO", tipo == "Multiutenza");
}

// Three ways for a restore to stop, each with its own number: no copy to restore, a copy that
// cannot be moved into place, another process that prevents the exclusive lock.
void TestConnessione::ripristinoNonEseguito_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<long>("numero");
    QTest::newRow("copia mancante") << "mancante" << ErrFileNonTrovato;
    QTest::newRow("rinomina fallita") << "rinomina" << ErrAccessoFile;
    QTest::newRow("altra postazione collegata") << "collegata" << ErrBaseDatiBloccata;
}

// Whatever the cause, a restore that fails must leave the program as it was: database open, in
// shared mode, same row, same bytes, and the copy still available for another try.
void TestConnessione::ripristinoNonEseguito()
{
    QFETCH(QString, caso);
    QFETCH(long, numero);
    Ambiente a;
    Stato::TipoInstallazione = "Multiutenza";
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Attuale')");
    const QString bak = a.percorsoDB() + "_BAK";
    if (caso != "mancante")
        QVERIFY(Crea_DB_Backup(a.percorsoDB()));
    // The real copy gives way to a folder of the same name. Something is found at the _BAK path,
    // so this is not the "mancante" case, but it cannot become the database file.
    if (caso == "rinomina") {
        QVERIFY(QFile::remove(bak));
        scriviFile(bak + "/occupato", "una cartella al posto della copia");
    }
    // Declared outside the if so that the other process stays connected until the test ends,
    // throughout the restore.
    std::unique_ptr<AltraPostazione> altra;
    if (caso == "collegata")
        altra = std::make_unique<AltraPostazione>(a.percorsoDB(), "condiviso");
    // Taken after the backup and before the restore, so any difference found later was made by the
    // restore.
    const QByteArray prima = leggiFile(a.percorsoDB());

    DialoghiScriptati::accoda(vbOK);
    QVERIFY(!Ripristina_DB_Backup(a.percorsoDB()));
    const auto box = DialoghiScriptati::ultima();
    QVERIFY2(box.testo.startsWith("Ripristina_DB_Backup - " + QString::number(numero) + " - "), qPrintable(box.testo));
    QCOMPARE(box.titolo, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    QVERIFY(CorsiDB().aperta());
    // The restore needs exclusive use; after a failure the connection must be back in the mode of
    // a Multiutenza installation, or the other workstations would stay shut out.
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo").toString(), QStringLiteral("Attuale"));
    QCOMPARE(leggiFile(a.percorsoDB()), prima);
    QCOMPARE(QFileInfo::exists(bak), caso != "mancante");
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
    // An empty QVariant is stored as NULL, which is what the isNull() check on 'SO' reads back
    // below.
    QCOMPARE(inserisci.Execute({"SO", QVariant()}), 1);
    try {
        // 'sl' clashes with the 'SL' inserted above because the key ignores upper and lower case.
        // The search for "sl" below finds 'Sede legale' for the same reason.
        inserisci.Execute({"sl", "Doppia"});
        QFAIL("chiave doppia accettata");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrBaseDati);
    }
    // The same statement must work straight after its failure, which means that the failed run
    // left it reset.
    QCOMPARE(inserisci.Execute({"AA", "Altra"}), 1);
    QCOMPARE(cerca.PrimaRiga({"sl"}).value(0).toString(), QStringLiteral("Sede legale"));
    // Two values even though the first is NULL. This is how a caller tells a row with nothing in
    // it from no row at all, which gives an empty list, as for 'ZZ' below.
    QCOMPARE(cerca.PrimaRiga({"SO"}).size(), 2);
    QVERIFY(cerca.PrimaRiga({"SO"}).value(0).isNull());
    QVERIFY(cerca.PrimaRiga({"ZZ"}).isEmpty());
    // One placeholder and no values: too few parameters is an error, not a silent NULL.
    QVERIFY_THROWS_EXCEPTION(ErroreVB, cerca.PrimaRiga({}));

    CorsiDB().Close();
    // CorsiDB() is open again, so checking merely that the connection is open would let the old
    // statement through. It has to be tied to the opening it was prepared on.
    a.apriDB();
    try {
        inserisci.Execute({"ZZ", "Dopo"});
        QFAIL("istruzione di una connessione chiusa eseguita");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrConnessioneChiusa);
    }
    // SL, SO and AA: the refused duplicate and the attempt after the closing added nothing.
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo").toInt(), 3);
}

// Here the statements are kept by the connection itself, by their text. Running the same text
// again must take new parameters, survive a failed run, and follow changes to the table and to the
// connection.
void TestConnessione::istruzioniTenuteRiassociateERipreparate()
{
    Ambiente a;
    a.apriDB();
    Connessione& c = CorsiDB();
    const QString inserisci = QStringLiteral("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)");
    const QString cerca = QStringLiteral("SELECT * FROM TipoCompo WHERE TipoCompo = ?");
    QCOMPARE(c.Execute(inserisci, {"SL", "Sede legale"}), 1);
    QVERIFY_THROWS_EXCEPTION(ErroreVB, c.Execute(inserisci, {"sl", "Doppia"}));
    QCOMPARE(c.Execute(inserisci, {"SO", "Sede operativa"}), 1);
    QCOMPARE(c.Seleziona(cerca, {"SO"}).righe.value(0).value(1).toString(), QStringLiteral("Sede operativa"));
    // Same text as the line above with another parameter: a kept statement that held on to its old
    // value would return 'Sede operativa' again.
    QCOMPARE(c.Seleziona(cerca, {"SL"}).righe.value(0).value(1).toString(), QStringLiteral("Sede legale"));

    // More texts than are kept: the others are prepared for each call.
    for (int i = 0; i < 600; ++i)
        QCOMPARE(c.Scalare(QStringLiteral("SELECT ? + %1").arg(i), {1}).toInt(), i + 1);

    // A kept statement follows a change of its table.
    c.Execute(QStringLiteral("ALTER TABLE TipoCompo ADD COLUMN Prova TEXT DEFAULT 'x'"));
    // The text contains SELECT * and was first prepared before the column was added, so keeping
    // its old list of columns would miss Prova. The existing row shows the column's default, 'x'.
    const RisultatoQuery dopo = c.Seleziona(cerca, {"SL"});
    QCOMPARE(dopo.colonne.last(), QStringLiteral("Prova"));
    QCOMPARE(dopo.righe.value(0).last().toString(), QStringLiteral("x"));

    c.Close();
    a.apriDB();
    // The kept statements end with the connection, so the same text must be prepared afresh on the
    // new one.
    QCOMPARE(CorsiDB().Seleziona(cerca, {"SO"}).righe.size(), 1);
}

// A table's key is read once, and again after a statement that changes the schema or
// after the connection closes.
void TestConnessione::chiaviPrimarieDopoUnCambioDiSchema()
{
    Ambiente a;
    a.apriDB();
    Connessione& c = CorsiDB();
    // The key lists B before A while the columns are declared A, B, so the expected {B, A} shows
    // that the order of the key is reported, not that of the columns.
    c.Execute(QStringLiteral("CREATE TABLE Prova (A TEXT, B TEXT, PRIMARY KEY (B, A))"));
    QCOMPARE(c.ChiaviPrimarie(QStringLiteral("Prova")), (QStringList{"B", "A"}));
    QCOMPARE(c.ChiaviPrimarie(QStringLiteral("prova")), (QStringList{"B", "A"}));

    c.Execute(QStringLiteral("DROP TABLE Prova"));
    // Leading spaces and lower case on purpose: a change of schema has to be recognised in this
    // form too, or the answer would still be {B, A}.
    c.Execute(QStringLiteral("  create table Prova (A TEXT PRIMARY KEY, B TEXT)"));
    QCOMPARE(c.ChiaviPrimarie(QStringLiteral("Prova")), QStringList{"A"});

    // Goes straight to SQLite, so the connection has no statement of its own to notice the change
    // by. What must make it forget the old key {A} is the closing that follows.
    sqlite3_exec(c.handle(), "DROP TABLE Prova; CREATE TABLE Prova (C TEXT PRIMARY KEY)", nullptr, nullptr, nullptr);
    c.Close();
    a.apriDB();
    QCOMPARE(CorsiDB().ChiaviPrimarie(QStringLiteral("Prova")), QStringList{"C"});
}

// @DB@ holds the place of the path, which is known only once the test has made its Ambiente. The
// two contents get different messages: a file with no bytes is reported as empty, one with 8,192
// meaningless bytes as a wrong password or an unknown file.
void TestConnessione::fileCheNonEUnaBaseDati_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("vuoto") << QByteArray() << "File non riconosciuto come base dati: '@DB@' è vuoto.";
    QTest::newRow("testo") << QByteArray(8192, 'x')
                           << "Password non valida o file non riconosciuto come base dati: '@DB@'.";
}

// An empty file would open as a new, empty database and fail later on a missing table.
void TestConnessione::fileCheNonEUnaBaseDati()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, descrizione);
    Ambiente a;
    // The database alone is replaced; its key file stays, so the refusal is about the content and
    // not about a missing key.
    QFile::remove(a.percorsoDB());
    scriviFile(a.percorsoDB(), contenuto);
    QCOMPARE(descrizioneErroreApertura(a.percorsoDB()), descrizione.replace("@DB@", a.percorsoDB()));
    // The refused opening must not have written to the file: 0 bytes stay 0, and 8,192 stay 8,192.
    QCOMPARE(QFileInfo(a.percorsoDB()).size(), contenuto.size());
}

// A crash mid-write leaves a journal; the next opening rolls it back, and that is
// recovery at work: noted in the log, no message, the program goes on.
void TestConnessione::giornaleDiUnInterruzioneRecuperatoSenzaFermarsi()
{
    Ambiente a;
    // Runs before the database is opened in this test, since the opening that follows is the one
    // that has to find the journal and roll it back.
    LasciaScritturaInterrotta(a.percorsoDB());

    ApriDB();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(CorsiDB().aperta());
    // The 300 'prima' rows are the last confirmed state; pages left over from the interrupted
    // write would lower the count.
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo WHERE Descrizione LIKE 'prima%'").toInt(), 300);
    QVERIFY(!QFileInfo::exists(Stato::PercorsoDB + "-journal"));
    const QStringList log = righeLog();
    // Exactly one line: the recovery is logged, and logged once.
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains(" - Base dati riportata all'ultimo stato confermato dopo un'interruzione del "
                                  "programma (recovered "),
             qPrintable(log.first()));
}

// The link may meet two different moments: the opening, when SQLite looks for a journal to
// recover, and the first write, when it creates one.
void TestConnessione::giornaleMaiScrittoAttraversoUnCollegamento_data()
{
    QTest::addColumn<bool>("primaDellApertura");
    QTest::newRow("planted while the database is open") << false;
    QTest::newRow("planted before the opening") << true;
}

// Another account of the group puts a link at the journal's name, towards an empty file
// of the account that writes next (a file with bytes SQLite would take for a journal left
// by a crash, and remove): the write makes its own journal, and the file the link pointed
// at keeps its bytes and its modes.
void TestConnessione::giornaleMaiScrittoAttraversoUnCollegamento()
{
    QFETCH(bool, primaDellApertura);
    Ambiente a;
    QTemporaryDir altrove;
    const QString privato = altrove.filePath(QStringLiteral("privato"));
    scriviFile(privato, QByteArray());
    QFile::setPermissions(privato, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Read back after being set, so that the later comparison is between two values reported in
    // the same way.
    const QFileDevice::Permissions modi = QFileInfo(privato).permissions();
    // SQLite names the rollback journal after the database with "-journal" added, which makes the
    // name predictable for anyone who can write the folder.
    const QString giornale = a.percorsoDB() + QStringLiteral("-journal");
    if (primaDellApertura)
        QVERIFY(QFile::link(privato, giornale));
    a.apriDB();
    if (!primaDellApertura)
        QVERIFY(QFile::link(privato, giornale));

    a.esegui(QStringLiteral("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('ZZ', 'SCRITTA')"));

    // Still 0 bytes: none of the pages saved for the write went through the link.
    QCOMPARE(QFileInfo(privato).size(), 0);
    QCOMPARE(QFileInfo(privato).permissions(), modi);
    // True both when an ordinary journal is at the name and when nothing is; either way the link
    // has gone.
    QVERIFY(!QFileInfo(giornale).isSymLink());
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'ZZ'").toString(),
             QStringLiteral("SCRITTA"));
}

// SQLite's log callback serves the whole process, so the notices have to be sorted by the
// connection at work when they are raised. Two connections each collect their own numbers, and the
// check is made in both directions.
void TestConnessione::avvisiAllaConnessioneCheLiHaSollevati()
{
    Ambiente a;
    a.apriDB();
    QTemporaryDir interrotta;
    CreaBaseDati(interrotta.filePath("QZ41VMK.db"), SchemaBaseDati());
    LasciaScritturaInterrotta(interrotta.filePath("QZ41VMK.db"));
    QList<long> diCorsiDB, dellAltra;
    CorsiDB().suMessaggioInformativo([&](const QList<ErroreVB>& avvisi) {
        for (const ErroreVB& e : avvisi)
            diCorsiDB << e.Number();
    });
    Connessione altra;
    // Set before the opening, because the notice tested here is raised while the interrupted write
    // is being recovered.
    altra.suMessaggioInformativo([&](const QList<ErroreVB>& avvisi) {
        for (const ErroreVB& e : avvisi)
            dellAltra << e.Number();
    });

    altra.Open(interrotta.filePath("QZ41VMK.db"), ModoApertura::LetturaScrittura);
    // Gives the first connection a statement to run after the other's notice, so that one wrongly
    // left waiting for it would be delivered now and show in its list.
    CorsiDB().Scalare("SELECT count(*) FROM TipoCompo");
    QCOMPARE(dellAltra, QList<long>{SQLITE_NOTICE_RECOVER_ROLLBACK});
    QCOMPARE(diCorsiDB, QList<long>{});

    registraFunzioneAvviso(CorsiDB());
    CorsiDB().Scalare(QStringLiteral("SELECT avviso(%1)").arg(SQLITE_NOTICE));
    // The same check the other way round: altra runs a statement after CorsiDB's notice and its
    // list must not grow.
    altra.Scalare("SELECT 1");
    QCOMPARE(diCorsiDB, QList<long>{SQLITE_NOTICE});
    QCOMPARE(dellAltra, QList<long>{SQLITE_NOTICE_RECOVER_ROLLBACK});
}

// "messaggi" counts the boxes shown and "righeAttese" the lines logged. Recoveries go to the log,
// other notices to a box; the last row mixes them, with a recovery between two notices, and
// expects 2 boxes and 1 line.
void TestConnessione::avvisiDellaConnessione_data()
{
    QTest::addColumn<QList<int>>("codici");
    QTest::addColumn<int>("messaggi");
    QTest::addColumn<int>("righeAttese");
    QTest::newRow("giornale ripristinato") << QList<int>{SQLITE_NOTICE_RECOVER_ROLLBACK} << 0 << 1;
    QTest::newRow("giornale WAL ripristinato") << QList<int>{SQLITE_NOTICE_RECOVER_WAL} << 0 << 1;
    QTest::newRow("altro avviso") << QList<int>{SQLITE_NOTICE} << 1 << 0;
    QTest::newRow("giornale e due avvisi") << QList<int>{SQLITE_NOTICE, SQLITE_NOTICE_RECOVER_ROLLBACK, SQLITE_NOTICE}
                                           << 2 << 1;
}

// Through the connection's own handler, raised by a statement as SQLite raises them.
void TestConnessione::avvisiDellaConnessione()
{
    QFETCH(QList<int>, codici);
    QFETCH(int, messaggi);
    QFETCH(int, righeAttese);
    Ambiente a;
    a.apriDB();
    registraFunzioneAvviso(CorsiDB());
    QStringList chiamate;
    // For the last row this builds avviso(27), avviso(539), avviso(27), so a single SELECT raises
    // three notices before it ends.
    for (const int codice : codici)
        chiamate << QStringLiteral("avviso(%1)").arg(codice);
    // One OK for each expected box, queued before the statement that brings them up.
    for (int i = 0; i < messaggi; ++i)
        DialoghiScriptati::accoda(vbOK);

    bool finito = false;
    try {
        CorsiDB().Seleziona("SELECT " + chiamate.join(", "));
    } catch (const Programma::FineProgramma&) {
        // A box about the connection ends the program, which reaches the test as this exception.
        finito = true;
    }

    // A single box is enough to end the program and close the database; with recoveries alone both
    // go on. The 2 boxes of the mixed row show that every notice is displayed before the end.
    QCOMPARE(finito, messaggi > 0);
    QCOMPARE(CorsiDB().aperta(), messaggi == 0);
    QCOMPARE(righeLog().size(), righeAttese);
    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), messaggi);
    for (const auto& box : mostrate) {
        QCOMPARE(box.testo, QStringLiteral("Errore %1\navviso %1").arg(SQLITE_NOTICE));
        QCOMPARE(box.titolo, QStringLiteral("Errore di connessione"));
        QCOMPARE(box.stile, vbCritical);
    }
}

// Each step in "preparazione" is plain SQL for the main connection, SQL for a second one when it
// starts with "ALTRA ", or the word DANNEGGIA, which damages the file. "motore" is SQLite's own
// text, expected in the log.
void TestConnessione::erroriInItaliano_data()
{
    QTest::addColumn<QStringList>("preparazione");
    QTest::addColumn<QString>("istruzione");
    QTest::addColumn<long>("numero");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("motore");
    // A value of 100,000 digits does not fit in the free space of existing pages, so the insert
    // has to make the file grow. The "disco pieno" row depends on this.
    const QString inserisci = "INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SO', printf('%0100000d', 0))";
    QTest::newRow("vincolo") << QStringList{} << "INSERT INTO TipoCompo (TipoCompo) VALUES ('SL')" << ErrBaseDati
                             << "I dati violano un vincolo della base dati (un valore già presente, obbligatorio o "
                                "non ammesso)."
                             << "UNIQUE constraint failed: TipoCompo.TipoCompo";
    // BEGIN IMMEDIATE takes the write lock at once and the second connection keeps it, so the
    // insert finds the database busy.
    QTest::newRow("occupata") << QStringList{"ALTRA BEGIN IMMEDIATE"} << inserisci << ErrBaseDatiBloccata
                              << "La base dati è occupata da un'altra postazione: riprovare tra qualche istante."
                              << "database is locked";
    QTest::newRow("sola lettura") << QStringList{"PRAGMA query_only = 1"} << inserisci << ErrBaseDati
                                  << "La base dati è in sola lettura: verificare i permessi del file e della sua "
                                     "cartella."
                                  << "attempt to write a readonly database";
    // SQLite does not set the limit below the current size, so asking for 1 page fixes it at the
    // pages already in use and leaves no room for new ones.
    QTest::newRow("disco pieno") << QStringList{"PRAGMA max_page_count = 1"} << inserisci << ErrBaseDati
                                 << "Spazio su disco esaurito: impossibile scrivere nella base dati."
                                 << "database or disk is full";
    // count(Descrizione) has to look at the value in each row to leave out the NULLs, so it reads
    // the table's own pages and meets the damaged ones.
    QTest::newRow("danneggiata") << QStringList{"DANNEGGIA"} << "SELECT count(Descrizione) FROM TipoCompo"
                                 << ErrBaseDati << "Il file della base dati è danneggiato."
                                 << "database disk image is malformed";
}

// The failures that reach a box say in Italian what went wrong, and only that; SQLite's
// own text goes to the log beside it.
void TestConnessione::erroriInItaliano()
{
    QFETCH(QStringList, preparazione);
    QFETCH(QString, istruzione);
    QFETCH(long, numero);
    QFETCH(QString, descrizione);
    QFETCH(QString, motore);
    Ambiente a;
    Stato::TipoInstallazione = "Multiutenza";
    a.apriDB();
    // 200 rows of 500 digits add about 100,000 bytes, giving the table enough pages for the damage
    // done at the middle of the file to be met by the query.
    a.esegui("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
             "INSERT INTO TipoCompo SELECT i, printf('%0500d', i) FROM n");
    // The row that the "vincolo" case then tries to insert a second time.
    a.esegui("INSERT INTO TipoCompo (TipoCompo) VALUES ('SL')");
    Connessione altra;
    altra.Open(a.percorsoDB(), ModoApertura::LetturaScrittura);
    for (const QString& passo : preparazione) {
        if (passo.startsWith("ALTRA ")) {
            altra.Execute(passo.mid(6));
            // Without a wait the locked insert fails at once, instead of holding up the test for
            // the connection's normal timeout.
            sqlite3_busy_timeout(CorsiDB().handle(), 0);
        } else if (passo == "DANNEGGIA") {
            // Closed before the damage and opened again after it, so that the query reads the
            // pages from the file and not from this connection's memory.
            CorsiDB().Close();
            QFile f(a.percorsoDB());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // From the middle, so that the beginning of the file stays intact: the database must
            // still open, and fail later when the rows are read.
            f.seek(f.size() / 2);
            f.write(QByteArray(4096, '\x5a'));
            f.close();
            a.apriDB();
        } else {
            a.esegui(passo);
        }
    }
    try {
        CorsiDB().Execute(istruzione);
        QFAIL("istruzione riuscita");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), numero);
        QCOMPARE(e.Description(), descrizione);
    }
    // last() must not be called on an empty list, so this check comes before the next line.
    QVERIFY(!righeLog().isEmpty());
    // For "occupata" the line has to end with the Italian sentence followed by "(database is
    // locked)". The exact comparison of Description() above shows that the part in brackets does
    // not reach the user.
    QVERIFY2(righeLog().last().endsWith(" - " + descrizione + " (" + motore + ")"), qPrintable(righeLog().last()));
}

MAIN_CON_ALTRA_POSTAZIONE(TestConnessione)

#include "tst_connessione.moc"
