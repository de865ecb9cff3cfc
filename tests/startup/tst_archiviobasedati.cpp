// The zip backup and restore of the database without the window: archives that carry
// their key and restore on another installation, and the restores refused before
// anything is replaced.
#include "ArchivioBaseDati.h"

#include "Ambiente.h"
#include "BaseDati.h"
#include "BloccoFile.h"
#include "CartellaAperta.h"
#include "CartellaDelProgramma.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "FileDiProva.h"
#include "FileSostitutivo.h"
#include "PassoUcciso.h"
#include "Stato.h"

#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NonSostituita = QStringLiteral("\nLa base dati corrente non è stata sostituita.");

// A database that opens with `chiave` and holds only the given statement's tables.
QByteArray baseDatiEstranea(const QByteArray& chiave, const char* sql)
{
    QTemporaryDir d;
    const QString percorso = d.filePath("estranea.db");
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray grezza = "x'" + chiave + "'";
    sqlite3_key(db, grezza.constData(), int(grezza.size()));
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? leggiFile(percorso) : QByteArray();
}

QStringList copieInBackupDB()
{
    return QDir(Stato::CartellaProgramma + "BackupDB").entryList(QDir::Files, QDir::Name);
}

const QStringList FilePrivati{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
// The file by which the program marks a folder it made.
const QString NomeMarca = QStringLiteral(".cartella-del-programma");
const uid_t AltroAccount = 12345;

// What stands in a folder at a name of the program's leftovers as its mark.
enum class Marca {
    Nessuna,
    Propria,          // the folder is the program's own
    DiUnAltroAccount, // the program's, then given to another account
    Collegata,        // a second name of the mark of a real folder of the program
    Spostata,         // the mark of a real folder of the program, moved here
};

// The name of the new file FileSostitutivo makes beside the target, taken from a write
// while it runs.
QString nuovoFileDi(const QString& cartella, const QString& target)
{
    const QStringList nuovi = QDir(cartella).entryList({"." + target + ".*"}, QDir::Files | QDir::Hidden);
    return nuovi.size() == 1 ? QDir(cartella).filePath(nuovi.first()) : QString();
}

// Where a leftover of a step lies.
enum class Posto {
    AccantoAltrove,         // beside a database outside the program folder
    ProgrammaConBaseDati,   // in the program folder, which holds the database
    ProgrammaSenzaBaseDati, // in the program folder, the database lying elsewhere
};

// How a leftover stands when the clean-up runs.
enum class Tenuta {
    Lasciato, // untouched for hours, nobody holds it
    Recente,  // just made
    Tenuto,   // untouched for hours, held by a step still running
};

} // namespace

Q_DECLARE_METATYPE(Marca)
Q_DECLARE_METATYPE(Posto)
Q_DECLARE_METATYPE(Tenuta)

class TestArchivioBaseDati : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void archivioDiUnAltraInstallazione();
    void recuperoRifiutato_data();
    void recuperoRifiutato();
    void residuiDiUnRecuperoInterrotto_data();
    void residuiDiUnRecuperoInterrotto();
    void recuperoSenzaCartellaDiEstrazioneLibera();
    void estrazioneScambiata_data();
    void estrazioneScambiata();
    void cartellaVuotaMessaAlSuoNomeResta();
    void soloLeCartelleDelProgramma_data();
    void soloLeCartelleDelProgramma();
    void cartellaDiUnAltro_data();
    void cartellaDiUnAltro();
    void scrittureInterrotte_data();
    void scrittureInterrotte();
    void residuiAccantoAllaBaseDati_data();
    void residuiAccantoAllaBaseDati();
    void chiaveNuovaTenutaDallaScrittura();
    void salvataggioUcciso_data();
    void salvataggioUcciso();
    void salvataggioInCorsoTieneLaSuaCartella_data();
    void salvataggioInCorsoTieneLaSuaCartella();
    void fileDAltriNellaCartellaDelPasso_data();
    void fileDAltriNellaCartellaDelPasso();
    void sostituzioneFallitaRimetteLaChiave();

private:
    void scriviStato(const QString& descrizione);
    QString statoDB();
    QString salva();

    std::unique_ptr<Ambiente> a_;
    QTemporaryDir archivi_;
};

void TestArchivioBaseDati::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'corrente')");
}

void TestArchivioBaseDati::cleanup()
{
    ImpostaTraDuePassi({});
    a_.reset();
}

void TestArchivioBaseDati::scriviStato(const QString& descrizione)
{
    if (!CorsiDB().aperta())
        a_->apriDB();
    a_->esegui("UPDATE TipoCompo SET Descrizione = ?", {descrizione});
    CorsiDB().Close();
}

QString TestArchivioBaseDati::statoDB()
{
    if (!CorsiDB().aperta())
        a_->apriDB();
    return CorsiDB().Scalare("SELECT group_concat(Descrizione) FROM TipoCompo").toString();
}


// The current database's archive, made with the connection closed, as the window does.
QString TestArchivioBaseDati::salva()
{
    CorsiDB().Close();
    const QString archivio = archivi_.filePath(QString::number(QRandomGenerator::global()->generate()) + ".zip");
    QString motivo;
    [&] { QVERIFY2(SalvaArchivio(archivio, motivo), qPrintable(motivo)); }();
    return archivio;
}

// Everything of the first installation is gone but its archive; the new installation
// has a key of its own.
void TestArchivioBaseDati::archivioDiUnAltraInstallazione()
{
    scriviStato("installazione perduta");
    const QString archivio = salva();
    const QByteArray chiavePerduta = LeggiChiaveDB(Stato::PercorsoDB);
    QCOMPARE(vociArchivio(archivio), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    a_ = std::make_unique<Ambiente>();
    const QByteArray chiaveNuova = LeggiChiaveDB(Stato::PercorsoDB);
    QVERIFY(chiaveNuova != chiavePerduta);

    QCOMPARE(RecuperaArchivio(archivio, CopiaSostituita::InBackupDB), QString());

    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiavePerduta);
    QVERIFY(!(QFile::permissions(PercorsoFileChiave(Stato::PercorsoDB))
              & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    QCOMPARE(statoDB(), QStringLiteral("installazione perduta"));
    QVERIFY(!QFileInfo::exists(a_->percorso("DBUnzip")));

    // The replaced database is kept with the key that opens it.
    QCOMPARE(copieInBackupDB(), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    const QString copia = a_->percorso("BackupDB/QZ41VMK.db");
    QCOMPARE(LeggiChiaveDB(copia), chiaveNuova);
    Connessione vecchia;
    vecchia.Open(copia, ModoApertura::LetturaScrittura);
    QCOMPARE(vecchia.Scalare("SELECT count(*) FROM TipoCompo").toInt(), 0);
}

void TestArchivioBaseDati::recuperoRifiutato_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("rifiuto");
    QTest::newRow("senza tabelle del programma")
        << "estranea" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati di questo programma: mancano le "
                         "tabelle Asse, AttEcono, Azione, AzioneDestin, AzioneScolari e altre ";
    QTest::newRow("una tabella mancante")
        << "senza CorsiOper" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati di questo programma: "
                                "mancano le tabelle CorsiOper." + NonSostituita;
    QTest::newRow("chiave dell'archivio di un'altra base dati")
        << "altra chiave" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati valida o non si apre con la "
                             "chiave \"QZ41VMK.key\" dell'archivio." + NonSostituita;
    QTest::newRow("chiave dell'archivio non valida")
        << "chiave non valida" << "Il file 'QZ41VMK.key' non contiene una chiave della base dati valida." + NonSostituita;
    QTest::newRow("voce più grande del disco")
        << "enorme" << "Recupero fallito\nSpazio su disco insufficiente per estrarre l'archivio: servono 1.048.576 MB";
}

// Nothing is replaced, nothing is left behind, and nothing large is ever written.
void TestArchivioBaseDati::recuperoRifiutato()
{
    QFETCH(QString, caso);
    QFETCH(QString, rifiuto);
    const QByteArray chiave = LeggiChiaveDB(Stato::PercorsoDB);
    const QString archivio = archivi_.filePath("rifiutato.zip");
    if (caso == "estranea") {
        creaArchivio(archivio, {{"QZ41VMK.db", baseDatiEstranea(chiave, "CREATE TABLE Estranea (x)")}});
    } else if (caso == "senza CorsiOper") {
        a_->esegui("DROP TABLE CorsiOper");
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}});
    } else if (caso == "altra chiave") {
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}, {"QZ41VMK.key", QByteArray(64, 'a')}});
    } else if (caso == "chiave non valida") {
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}, {"QZ41VMK.key", "x'; ATTACH"}});
    } else {
        creaArchivioConDimensioneDichiarata(archivio, "QZ41VMK.db", "piccolo", quint64(1) << 40);
    }
    CorsiDB().Close();
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());
    const QByteArray dbPrima = leggiFile(Stato::PercorsoDB);

    const QString rifiutato = RecuperaArchivio(archivio, CopiaSostituita::InBackupDB);

    QVERIFY2(rifiutato.startsWith(rifiuto), qPrintable(rifiutato));
    QCOMPARE(leggiFile(Stato::PercorsoDB), dbPrima);
    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiave);
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

void TestArchivioBaseDati::residuiDiUnRecuperoInterrotto_data()
{
    QTest::addColumn<QByteArray>("momento"); // the restore is killed as a name starting so takes its place
    QTest::addColumn<QStringList>("lasciati");
    QTest::newRow("durante l'estrazione") << QByteArray(".QZ41VMK.db.") << QStringList{"DBUnzip"};
    QTest::newRow("con la base dati estratta accanto a quella corrente")
        << QByteArray(".ripristino-") << QStringList{"DBUnzip", ".ripristino-*"};
}

// A restore killed half-way left its extraction folder, and perhaps a file beside the
// database; the next restore, or the next start, clears them.
void TestArchivioBaseDati::residuiDiUnRecuperoInterrotto()
{
    QFETCH(QByteArray, momento);
    QFETCH(QStringList, lasciati);
    const QString archivio = salva();
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());
    const auto uccidiIlRecupero = [&] {
        QVERIFY(UccisoA([&](const QByteArray& nome) { return nome.startsWith(momento); },
                        [&] { RecuperaArchivio(archivio, CopiaSostituita::Nessuna); }));
        QCOMPARE(QDir(a_->cartella()).entryList(lasciati, QDir::AllEntries | QDir::Hidden).size(), lasciati.size());
    };
    uccidiIlRecupero();
    scriviFile(a_->percorso("ripristino-da-tenere.tmp"), "non è un residuo");

    QCOMPARE(RecuperaArchivio(archivio, CopiaSostituita::Nessuna), QString());
    QStringList attesi = cartellaPrima + QStringList{"ripristino-da-tenere.tmp"};
    attesi.sort();
    QCOMPARE(contenutoCartella(a_->cartella()), attesi);

    uccidiIlRecupero();
    PulisciResiduiInterrotti();
    QCOMPARE(contenutoCartella(a_->cartella()), attesi);
}

// Another account renames the user's kept copy of a database (its file and its key, as
// a restore keeps them) to the extraction folder's name: a restore neither extracts into
// it nor takes anything from it, and says why.
void TestArchivioBaseDati::recuperoSenzaCartellaDiEstrazioneLibera()
{
    const QString archivio = salva();
    const QString estrazione = a_->percorso("DBUnzip");
    const QStringList copia{"QZ41VMK.db", "QZ41VMK.key"};
    for (const QString& nome : copia)
        scriviFile(estrazione + "/" + nome, "copia dell'utente");
    const QByteArray dbPrima = leggiFile(Stato::PercorsoDB);

    try {
        RecuperaArchivio(archivio, CopiaSostituita::Nessuna);
        QFAIL("archivio estratto nella cartella dell'utente");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrAccessoFile);
        QCOMPARE(e.Description(), "Impossibile creare la cartella '" + estrazione
                                      + "': al suo nome c'è già una cartella che il programma non ha creato o che "
                                        "contiene file non suoi. Spostarla o rinominarla e ritentare l'operazione.");
    }
    QCOMPARE(contenutoCartella(estrazione), copia);
    for (const QString& nome : copia)
        QCOMPARE(leggiFile(estrazione + "/" + nome), "copia dell'utente");
    QCOMPARE(leggiFile(Stato::PercorsoDB), dbPrima);
}

void TestArchivioBaseDati::estrazioneScambiata_data()
{
    QTest::addColumn<bool>("dopoLApertura");
    QTest::newRow("collegamento a una cartella privata") << false;
    QTest::newRow("cartella scambiata con un collegamento appena aperta") << true;
}

// Another account of the group puts at the name of a restore's extraction folder a link
// to a private folder of this account, beforehand or between the opening of the folder
// and the removal of what it holds (renaming the folder away): the removal takes only
// what the restore extracted into the folder it opened, never a file of the folder
// outside. A link found at the name goes as a name; one put there after the opening is
// no folder the removal opened, and stays.
void TestArchivioBaseDati::estrazioneScambiata()
{
    QFETCH(bool, dopoLApertura);
    QTemporaryDir privata;
    for (const char* nome : {"QZ41VMK.db", "b.txt", "sotto/c.txt"})
        scriviFile(privata.filePath(nome), "privato");
    const QString estrazione = a_->percorso("DBUnzip");
    const auto collega = [&] { QVERIFY(QFile::link(privata.path(), estrazione)); };
    if (dopoLApertura) {
        QVERIFY(CreaCartellaDelProgramma(estrazione).valida());
        scriviFile(a_->percorso("DBUnzip/QZ41VMK.db"), "estratto");
        scriviFile(a_->percorso("DBUnzip/QZ41VMK.key"), "estratto");
        ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
            if (nome != "DBUnzip" || std::exchange(fatto, true))
                return;
            QVERIFY(QFile::rename(estrazione, a_->percorso("spostata")));
            collega();
        });
    } else {
        collega();
    }

    PulisciResiduiInterrotti();

    QCOMPARE(contenutoCartella(privata.path()), (QStringList{"QZ41VMK.db", "b.txt", "sotto"}));
    QCOMPARE(leggiFile(privata.filePath("QZ41VMK.db")), "privato");
    QCOMPARE(QFileInfo(estrazione).isSymLink(), dopoLApertura);
    QVERIFY(contenutoCartella(a_->percorso("spostata")).isEmpty());
}

// Once the restore's extraction folder left behind is emptied, before it is removed,
// another account of the group renames it away and puts an empty private folder of
// the user at its name: the removal takes only the folder it emptied, and the private
// folder stays.
void TestArchivioBaseDati::cartellaVuotaMessaAlSuoNomeResta()
{
    const QString estrazione = a_->percorso("DBUnzip");
    QVERIFY(CreaCartellaDelProgramma(estrazione).valida());
    scriviFile(estrazione + "/QZ41VMK.db", "estratto");
    const QString privata = a_->percorso("privata");
    QVERIFY(QDir().mkdir(privata));
    QCOMPARE(::chmod(QFile::encodeName(privata).constData(), 02700), 0);
    const int fd = ::open(QFile::encodeName(privata).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    const auto chiudi = qScopeGuard([fd] { ::close(fd); });
    ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
        if (nome != "QZ41VMK.db" || std::exchange(fatto, true))
            return;
        QVERIFY(QFile::rename(estrazione, a_->percorso("spostata")));
        QVERIFY(QFile::rename(privata, estrazione));
    });

    PulisciResiduiInterrotti();

    struct stat st{};
    QCOMPARE(::fstat(fd, &st), 0);
    QVERIFY(st.st_nlink > 0);
    struct stat alNome{};
    QCOMPARE(::lstat(QFile::encodeName(estrazione).constData(), &alNome), 0);
    QCOMPARE(alNome.st_ino, st.st_ino);
}

void TestArchivioBaseDati::soloLeCartelleDelProgramma_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("voci");
    QTest::addColumn<Marca>("marca");
    for (const char* nome :
         {"DBUnzip", ".salvataggio-AbCdEf", ".nuovo-salvataggio-AbCdEf", "Pagina1.tmp", ".ripristino-AbCdEf"})
        QTest::addRow("cartella privata rinominata in %s", nome) << nome << FilePrivati << Marca::Nessuna;
    const struct {
        const char* nome;
        QStringList delProgramma; // the names the program puts there
    } cartelle[] = {
        {"DBUnzip", {"QZ41VMK.db", "QZ41VMK.key"}}, // as a restore's kept copy holds them, too
        {".salvataggio-AbCdEf", {".in-uso", "QZ41VMK.db", "QZ41VMK.db-journal"}},
        {".nuovo-salvataggio-AbCdEf", {".in-uso"}},
    };
    for (const auto& c : cartelle) {
        QTest::addRow("%s: i nomi del programma e altri", c.nome) << c.nome << c.delProgramma + FilePrivati
                                                                 << Marca::Nessuna;
        QTest::addRow("%s: i soli nomi del programma", c.nome) << c.nome << c.delProgramma << Marca::Nessuna;
        QTest::addRow("%s del programma, con un file d'altri", c.nome)
            << c.nome << c.delProgramma + QStringList{"altro.txt"} << Marca::Propria;
        QTest::addRow("%s: marca d'un altro account", c.nome) << c.nome << c.delProgramma << Marca::DiUnAltroAccount;
        QTest::addRow("%s: marca collegata da una cartella del programma", c.nome)
            << c.nome << c.delProgramma << Marca::Collegata;
        QTest::addRow("%s: marca spostata da una cartella del programma", c.nome)
            << c.nome << c.delProgramma << Marca::Spostata;
    }
}

// Another account of the group renames the user's own folder, which it cannot read, to a
// name of the program's leftovers, perhaps with a mark it made, linked or moved there
// from a real folder of the program; or it puts a file of its own in one of the
// program's folders. The clean-up takes no folder but the program's own holding only
// what the program puts there, however old the folder: every file stays.
void TestArchivioBaseDati::soloLeCartelleDelProgramma()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, voci);
    QFETCH(Marca, marca);
    const QString cartella = a_->percorso(nome);
    const QString marcaVera = a_->percorso("vera/" + NomeMarca);
    if (marca == Marca::Propria || marca == Marca::DiUnAltroAccount)
        QVERIFY(CreaCartellaDelProgramma(cartella).valida());
    else
        QVERIFY(QDir().mkdir(cartella));
    if (marca == Marca::Collegata || marca == Marca::Spostata)
        QVERIFY(CreaCartellaDelProgramma(a_->percorso("vera")).valida());
    const QByteArray marcaQui = QFile::encodeName(cartella + "/" + NomeMarca);
    if (marca == Marca::DiUnAltroAccount && ::chown(marcaQui.constData(), AltroAccount, gid_t(-1)) != 0)
        QSKIP("this account cannot give a file to another account");
    if (marca == Marca::Collegata)
        QCOMPARE(::link(QFile::encodeName(marcaVera).constData(), marcaQui.constData()), 0);
    if (marca == Marca::Spostata)
        QVERIFY(QFile::rename(marcaVera, cartella + "/" + NomeMarca));
    for (const QString& voce : voci) {
        scriviFile(cartella + "/" + voce, "dell'utente");
        QCOMPARE(::chmod(QFile::encodeName(cartella + "/" + voce).constData(), 0600), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(cartella).constData(), 02700), 0);
    invecchia(cartella, DueOre);
    const QStringList prima = contenutoCartella(cartella);

    PulisciResiduiInterrotti();

    QCOMPARE(contenutoCartella(cartella), prima);
    for (const QString& voce : voci)
        QCOMPARE(leggiFile(cartella + "/" + voce), "dell'utente");
}

void TestArchivioBaseDati::cartellaDiUnAltro_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("rimossa");
    QTest::newRow("d'un'altra postazione, nel gruppo della cartella del programma") << "gruppo" << true;
    QTest::newRow("d'un altro account e d'un altro gruppo") << "estranea" << false;
    QTest::newRow("d'un altro file system") << "montata" << false;
}

// A restore's extraction folder that a workstation of another account left, marked by
// that account, is emptied; one that is neither of this account nor of the program
// folder's group, or that lies on another file system mounted there, is no folder of
// the installation and stays whole.
void TestArchivioBaseDati::cartellaDiUnAltro()
{
    QFETCH(QString, caso);
    QFETCH(bool, rimossa);
    const QString estrazione = a_->percorso("DBUnzip");
    const QByteArray nome = QFile::encodeName(estrazione);
    const QByteArray marca = QFile::encodeName(estrazione + "/" + NomeMarca);
    QVERIFY(QDir().mkdir(estrazione));
    struct stat programma{};
    QCOMPARE(::stat(QFile::encodeName(a_->cartella()).constData(), &programma), 0);
    if (caso == "montata") {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("prova", nome.constData(), "tmpfs", 0, nullptr) != 0)
            QSKIP("this account cannot mount a file system");
    }
    const auto smonta = qScopeGuard([&] {
        if (caso == "montata")
            ::umount2(nome.constData(), MNT_DETACH);
    });
    QVERIFY(MarcaCartella(CartellaAperta::Stessa(estrazione)));
    const gid_t gruppo = caso == "gruppo" ? programma.st_gid : AltroAccount;
    if (caso != "montata"
        && (::chown(nome.constData(), AltroAccount, gruppo) != 0 || ::chown(marca.constData(), AltroAccount, gruppo) != 0))
        QSKIP("this account cannot give a folder to another account");
    scriviFile(estrazione + "/QZ41VMK.db", "estratto");

    PulisciResiduiInterrotti();

    QCOMPARE(QFileInfo::exists(estrazione), !rimossa);
    if (!rimossa)
        QCOMPARE(leggiFile(estrazione + "/QZ41VMK.db"), "estratto");
}

void TestArchivioBaseDati::scrittureInterrotte_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("rimosso");
    QTest::newRow("lasciato da un arresto") << "arresto" << true;
    QTest::newRow("lasciato da un arresto appena avvenuto") << "recente" << false;
    QTest::newRow("di una scrittura in corso da ore") << "in corso" << false;
    QTest::newRow("cartella al suo nome") << "cartella" << false;
    QTest::newRow("file d'altri nascosto") << "altri" << false;
}

// A final print killed as its PDF takes its name leaves the whole PDF beside it, under
// the hidden name of the write: a later start-up removes it once an hour has passed.
// A write still running (a final print waiting on its box, on another workstation)
// keeps its file however old, and nothing but a file at such a name is touched.
void TestArchivioBaseDati::scrittureInterrotte()
{
    QFETCH(QString, caso);
    QFETCH(bool, rimosso);
    const QString pdf = a_->percorso("QZ41VMK-D56--Domanda1234.pdf");
    FileSostitutivo scrittura(pdf);
    QVERIFY(scrittura.apri() && scrittura.scrivi("%PDF ORIGINALE"));
    QString nuovo = nuovoFileDi(a_->cartella(), QFileInfo(pdf).fileName());
    QVERIFY(!nuovo.isEmpty());
    if (caso != "in corso") {
        scrittura.annulla(); // as a kill: the file stays, its write's lock goes
        if (caso == "cartella")
            QVERIFY(QDir().mkdir(nuovo));
        else if (caso == "altri")
            scriviFile(nuovo = a_->percorso(".QZ41VMK.INI.swp"), "%PDF ORIGINALE");
        else
            scriviFile(nuovo, "%PDF ORIGINALE");
    }
    if (caso != "recente")
        invecchia(nuovo, DueOre);

    PulisciResiduiInterrotti();

    QCOMPARE(QFileInfo::exists(nuovo), !rimosso);
    if (caso == "in corso") {
        QVERIFY(scrittura.conferma());
        QCOMPARE(leggiFile(pdf), "%PDF ORIGINALE");
    }
}

void TestArchivioBaseDati::residuiAccantoAllaBaseDati_data()
{
    QTest::addColumn<Posto>("posto");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<Tenuta>("tenuta");
    QTest::addColumn<bool>("rimosso");
    const char* delProgramma[] = {".QZ41VMK.key.0123456789abc", "QZ41VMK.db_BAK", ".QZ41VMK.db_BAK.0123456789abc"};
    for (const char* nome : delProgramma) {
        QTest::addRow("%s, lasciato", nome) << Posto::AccantoAltrove << nome << Tenuta::Lasciato << true;
        QTest::addRow("%s, recente", nome) << Posto::AccantoAltrove << nome << Tenuta::Recente << false;
        QTest::addRow("%s, tenuto", nome) << Posto::AccantoAltrove << nome << Tenuta::Tenuto << false;
    }
    for (const char* nome : delProgramma)
        QTest::addRow("%s, nella cartella del programma con la base dati", nome)
            << Posto::ProgrammaConBaseDati << nome << Tenuta::Lasciato << true;
    QTest::newRow("chiave nuova, nella cartella del programma senza la base dati")
        << Posto::ProgrammaSenzaBaseDati << ".QZ41VMK.key.0123456789abc" << Tenuta::Lasciato << true;
    QTest::newRow("copia d'aggiornamento, nella cartella del programma senza la base dati")
        << Posto::ProgrammaSenzaBaseDati << "QZ41VMK.db_BAK" << Tenuta::Lasciato << false;
    for (const char* nome : {".documento.odt.0123456789abc", "Pagina1.tmp", ".chiave-AbCdEf.tmp", "altra.db_BAK",
                             "QZ41VMK.db_BAK.vecchia", "QZ41VMK.db_BAK.tmp"})
        QTest::addRow("%s, non del programma accanto alla base dati", nome)
            << Posto::AccantoAltrove << nome << Tenuta::Lasciato << false;
    const std::pair<const char*, Tenuta> tenute[] = {
        {"lasciata", Tenuta::Lasciato}, {"recente", Tenuta::Recente}, {"tenuta", Tenuta::Tenuto}};
    for (const auto& [riga, tenuta] : tenute)
        QTest::addRow("copia d'uscita in scrittura, %s", riga)
            << Posto::ProgrammaSenzaBaseDati << ".backup.002.0123456789abc" << tenuta << (tenuta == Tenuta::Lasciato);
    QTest::newRow("copia d'uscita in scrittura, con la base dati")
        << Posto::ProgrammaConBaseDati << ".backup.003.0123456789abc" << Tenuta::Lasciato << true;
    QTest::newRow("backup.002.tmp, non del programma")
        << Posto::ProgrammaConBaseDati << "backup.002.tmp" << Tenuta::Lasciato << false;
}

// What the program's steps leave beside a database outside the program folder when they
// are killed (a new key file, a registry update's copy and what makes it) goes once
// nobody holds it and an hour has passed; in that folder nothing else goes, however it
// is named. In the program folder the copy goes only when the database is there, and
// an exit's copy killed while it was written goes wherever the database lies.
void TestArchivioBaseDati::residuiAccantoAllaBaseDati()
{
    QFETCH(Posto, posto);
    QFETCH(QString, nome);
    QFETCH(Tenuta, tenuta);
    QFETCH(bool, rimosso);
    QTemporaryDir altrove;
    const QString percorsoDB = Stato::PercorsoDB;
    const auto rimetti = qScopeGuard([&] { Stato::PercorsoDB = percorsoDB; });
    if (posto != Posto::ProgrammaConBaseDati)
        Stato::PercorsoDB = altrove.filePath("QZ41VMK.db");
    const QString residuo = (posto == Posto::AccantoAltrove ? altrove.path() + "/" : a_->cartella()) + nome;
    scriviFile(residuo, "residuo");
    const int tenuto = tenuta == Tenuta::Tenuto ? ::open(QFile::encodeName(residuo).constData(), O_RDWR) : -1;
    const auto chiudi = qScopeGuard([&] {
        if (tenuto >= 0)
            ::close(tenuto);
    });
    if (tenuta == Tenuta::Tenuto)
        QVERIFY(BloccaFile(tenuto, F_WRLCK)); // as its writer holds it
    if (tenuta != Tenuta::Recente)
        invecchia(residuo, DueOre);

    PulisciResiduiInterrotti();

    QCOMPARE(QFileInfo::exists(residuo), !rimosso);
}

// A key written beside the database is held from its new file's making to its rename:
// a start-up elsewhere meanwhile leaves it, however long the write takes. Killed, the
// write leaves its new file, which goes once an hour has passed.
void TestArchivioBaseDati::chiaveNuovaTenutaDallaScrittura()
{
    const QString copia = a_->percorso("copia.key");
    const QByteArray chiave = LeggiChiaveDB(Stato::PercorsoDB);
    const auto nuova = [&] {
        return QDir(a_->cartella()).entryList({".copia.key.*"}, QDir::Files | QDir::Hidden);
    };
    QStringList durante;
    ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
        if (!nome.startsWith(".copia.key.") || std::exchange(fatto, true))
            return;
        invecchia(a_->percorso(QFile::decodeName(nome)), DueOre);
        PulisciResiduiInterrotti();
        durante = nuova();
    });
    ScriviFileChiave(copia, chiave, Stato::PercorsoDB);
    ImpostaTraDuePassi({});
    QCOMPARE(durante.size(), 1);
    QCOMPARE(LeggiFileChiave(copia), chiave);
    QCOMPARE(nuova(), QStringList());

    QVERIFY(UccisoA([](const QByteArray& nome) { return nome.startsWith(".copia.key."); },
                    [&] { ScriviFileChiave(copia, chiave, Stato::PercorsoDB); }));
    const QStringList lasciata = nuova();
    QCOMPARE(lasciata.size(), 1);
    PulisciResiduiInterrotti();
    QCOMPARE(nuova(), lasciata);
    invecchia(a_->percorso(lasciata.first()), DueOre);
    PulisciResiduiInterrotti();
    QCOMPARE(nuova(), QStringList());
}

void TestArchivioBaseDati::salvataggioUcciso_data()
{
    QTest::addColumn<QByteArray>("momento"); // the backup is killed as a name starting so is reached
    QTest::addColumn<QString>("lasciata");
    QTest::addColumn<bool>("primaAspetta"); // a start-up within the hour leaves it
    QTest::newRow("mentre scrive l'archivio") << QByteArray(".copia.zip.") << ".salvataggio-*" << false;
    QTest::newRow("appena fatta la sua cartella") << QByteArray(".nuovo-salvataggio-") << ".nuovo-salvataggio-*"
                                                 << true;
}

// A backup killed half-way left its copy folder: the next start removes it, at once once
// it had its name, otherwise once an hour has passed (a backup starting meanwhile on
// another workstation has yet to hold its new folder).
void TestArchivioBaseDati::salvataggioUcciso()
{
    QFETCH(QByteArray, momento);
    QFETCH(QString, lasciata);
    QFETCH(bool, primaAspetta);
    const QString archivio = archivi_.filePath("copia.zip");
    CorsiDB().Close();
    QVERIFY(UccisoA([&](const QByteArray& nome) { return nome.startsWith(momento); }, [&] {
        QString motivo;
        SalvaArchivio(archivio, motivo);
    }));
    const QDir cartella(a_->cartella());
    const QStringList salvataggi{".salvataggio-*", ".nuovo-salvataggio-*"};
    const QStringList lasciate = cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden);
    QCOMPARE(lasciate.size(), 1);
    QVERIFY2(QDir::match(lasciata, lasciate.first()), qPrintable(lasciate.first()));

    if (primaAspetta) {
        PulisciResiduiInterrotti();
        QCOMPARE(cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden), lasciate);
        invecchia(cartella.filePath(lasciate.first()), DueOre);
    }

    PulisciResiduiInterrotti();

    QCOMPARE(cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestArchivioBaseDati::salvataggioInCorsoTieneLaSuaCartella_data()
{
    QTest::addColumn<bool>("appenaCreata");
    QTest::newRow("cartella appena creata") << true;
    QTest::newRow("archivio in scrittura") << false;
}

// A start-up elsewhere while a backup is at work, from the moment its folder is made
// to the writing of its archive, leaves the backup's folder alone; the folder goes
// with the backup's end.
void TestArchivioBaseDati::salvataggioInCorsoTieneLaSuaCartella()
{
    QFETCH(bool, appenaCreata);
    const QString archivio = salva();
    const QString descrizione = QFileInfo(archivio).path() + "/" + QFileInfo(archivio).completeBaseName() + ".txt";
    scriviFile(descrizione, "descrive l'archivio sostituito");
    const QStringList salvataggi{".salvataggio-*", ".nuovo-salvataggio-*"};
    const QDir cartella(a_->cartella());
    QList<QStringList> durante;
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        const bool momento = appenaCreata ? nome.contains("salvataggio-") : nome == NomeDi(descrizione);
        if (!momento || !durante.isEmpty())
            return;
        durante << cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden);
        PulisciResiduiInterrotti();
        durante << cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden);
    });

    QString motivo;
    QVERIFY2(SalvaArchivio(archivio, motivo), qPrintable(motivo));

    QCOMPARE(durante.size(), 2);
    QCOMPARE(durante.first().size(), 1);
    QCOMPARE(durante.last(), durante.first());
    QVERIFY(!QFileInfo::exists(descrizione));
    QCOMPARE(vociArchivio(archivio), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    QCOMPARE(cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestArchivioBaseDati::fileDAltriNellaCartellaDelPasso_data()
{
    QTest::addColumn<bool>("recupero");
    QTest::addColumn<QByteArray>("momento");
    QTest::addColumn<QString>("cartella");
    QTest::newRow("recupero") << true << QByteArray(".QZ41VMK.db.") << "DBUnzip";
    QTest::newRow("salvataggio") << false << QByteArray(".copia.zip.") << ".salvataggio-*";
}

// Another account puts a file of its own in the folder of a restore or a backup at work:
// at its end the step still takes from the folder, which it holds, all that it put
// there; the other account's file stays, and keeps the folder.
void TestArchivioBaseDati::fileDAltriNellaCartellaDelPasso()
{
    QFETCH(bool, recupero);
    QFETCH(QByteArray, momento);
    QFETCH(QString, cartella);
    const QString archivio = recupero ? salva() : archivi_.filePath("copia.zip");
    CorsiDB().Close();
    const QDir programma(a_->cartella());
    ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
        if (nome.startsWith(momento) && !std::exchange(fatto, true))
            scriviFile(programma.filePath(programma.entryList({cartella}, QDir::Dirs | QDir::Hidden).value(0))
                           + "/altro.txt",
                       "d'altri");
    });

    QString motivo;
    QVERIFY(recupero ? RecuperaArchivio(archivio, CopiaSostituita::Nessuna).isEmpty()
                     : SalvaArchivio(archivio, motivo));

    const QStringList lasciate = programma.entryList({cartella}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(lasciate.size(), 1);
    QCOMPARE(contenutoCartella(programma.filePath(lasciate.first())), QStringList{"altro.txt"});
}

// The archive's key went in first; when its database cannot follow, the old key comes
// back, so the database and its key still match.
void TestArchivioBaseDati::sostituzioneFallitaRimetteLaChiave()
{
    const QString archivio = archivi_.filePath("altra.zip");
    {
        QTemporaryDir altra;
        CreaBaseDati(altra.filePath("QZ41VMK.db"), SchemaBaseDati());
        creaArchivio(archivio, {{"QZ41VMK.db", leggiFile(altra.filePath("QZ41VMK.db"))},
                                {"QZ41VMK.key", leggiFile(altra.filePath("QZ41VMK.key"))}});
    }
    CorsiDB().Close();
    const QByteArray chiave = LeggiChiaveDB(Stato::PercorsoDB);
    QFile::remove(Stato::PercorsoDB);
    scriviFile(Stato::PercorsoDB + "/occupato", "una cartella al posto della base dati");

    try {
        RecuperaArchivio(archivio, CopiaSostituita::Nessuna);
        QFAIL("base dati sostituita");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrAccessoFile);
        QCOMPARE(e.Description(), "Impossibile sostituire la base dati '" + Stato::PercorsoDB + "'.");
    }
    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiave);
    QCOMPARE(contenutoCartella(Stato::PercorsoDB), QStringList{"occupato"});
}

QTEST_MAIN(TestArchivioBaseDati)
#include "tst_archiviobasedati.moc"
