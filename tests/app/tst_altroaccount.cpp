// A Multiutenza installation as two accounts of one group use it, each a real account to
// the file system: a colleague's workstation opens the installation the first account
// made, saves a course, writes the INI and makes a backup, and every workstation finds
// all of it afterwards, with the modes the installation promises. A member of the group
// who puts a link, an INI of its own or a renamed folder of the user's in the shared
// folder, leaves a file of its own where the user's link leads, or swaps a folder the
// user's step has just made for a private one, never gets the user's own steps to touch
// the user's private files.
#include "AltroAccount.h"
#include "Avvio.h"
#include "CartellaTiene.h"
#include "CartelleScambiate.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FixtureCorsi.h"
#include "Inizializza.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Seldoma.h"
#include "ScritturaInterrotta.h"
#include "SplashScreen.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "frmBackup.h"

#include <QDirIterator>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Plain numbers: the file system needs no names for them.
constexpr gid_t GruppoCondiviso = 23400;
const AltroAccount Collega{23401, 23401, GruppoCondiviso};
const AltroAccount Membro{23402, 23402, GruppoCondiviso};
const AltroAccount Terzo{23403, 23403, GruppoCondiviso};

const QString TitoloDelCollega = QStringLiteral("CORSO DELLA POSTAZIONE DI UN COLLEGA");

void chiudiBackup(frmBackup* f)
{
    pulsante(*f, "cmdEsci_0")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's start on a workstation, up to the database open.
void avvia()
{
    ControllaFileINI();
    Inizializza();
}

// "Salvataggio Dati" into the archive, its box answered.
void salva(const QString& archivio)
{
    auto* f = new frmBackup();
    f->show();
    c<QLineEdit>(*f, "txtFileBak")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfermaBak")->click();
    chiudiBackup(f);
}

// "Recupero Dati" of the archive, its box answered; the replaced database kept in
// BackupDB ("optAll") or not ("optSost").
void recupera(const QString& archivio, const char* opzione = "optSost")
{
    auto* f = new frmBackup();
    f->show();
    c<QTabWidget>(*f, "SSTab1")->setCurrentIndex(1);
    c<QRadioButton>(*f, opzione)->click();
    c<QLineEdit>(*f, "txtFileZip")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfermaZip")->click();
    chiudiBackup(f);
}

// The exit of a SERVER workstation, with its copies of the database.
void esci()
{
    Main m;
    m.Form_Load();
    try {
        m.cmdEsci_Click();
    } catch (const Programma::FineProgramma&) {
    }
}

// The first application of the list chosen, as the user confirms it: its number goes
// into the INI.
void scegliDomanda()
{
    Seldoma s;
    QComboBox* operatori = s.findChild<QComboBox*>("cmbOpe");
    operatori->setCurrentIndex(operatori->findText("D  1203", Qt::MatchStartsWith));
    QTableView* domande = c<QTableView>(s, "grdDomande");
    domande->setCurrentIndex(domande->model()->index(0, 0));
    c<QToolButton>(s, "cmdConfer")->click();
}

QString numeroNellINI()
{
    FileINI().setSezione(QStringLiteral("BaseDati"));
    return FileINI().Leggi(QStringLiteral("NumDoma"), QString());
}

struct Voce {
    uid_t proprietario;
    gid_t gruppo;
    mode_t modo;
};

Voce voceDi(const QString& percorso)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0)
        return {uid_t(-1), gid_t(-1), 0};
    return {st.st_uid, st.st_gid, st.st_mode};
}

QString descrivi(const QString& nome, const Voce& v)
{
    return QStringLiteral("%1: %2 di %3:%4")
        .arg(nome)
        .arg(v.modo & 07777, 4, 8, QLatin1Char('0'))
        .arg(v.proprietario)
        .arg(v.gruppo);
}

// Everything below the folder, by its path inside it, the folder itself as ".".
QMap<QString, Voce> vociSotto(const QString& cartella)
{
    QMap<QString, Voce> voci{{QStringLiteral("."), voceDi(cartella)}};
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        voci.insert(QDir(cartella).relativeFilePath(percorso), voceDi(percorso));
    }
    return voci;
}

// A private file of the user: its bytes and its modes, to find untouched.
struct Privato {
    QString percorso;
    QByteArray byte;
    mode_t modo;
};

Privato privato(const QString& percorso, mode_t modo = 0600)
{
    const Privato p{percorso, "privato di " + QFileInfo(percorso).fileName().toUtf8() + "\n", modo};
    scriviFile(p.percorso, p.byte);
    if (::chmod(QFile::encodeName(p.percorso).constData(), modo) != 0)
        qFatal("file privato");
    return p;
}

// "" when the file holds what it held, with the modes it had, at its own name.
QString toccato(const Privato& p)
{
    const Voce v = voceDi(p.percorso);
    if (!S_ISREG(v.modo))
        return p.percorso + ": non è più il file dell'utente";
    if ((v.modo & 07777) != p.modo || leggiFile(p.percorso) != p.byte)
        return descrivi(p.percorso, v) + ", toccato";
    return QString();
}

// Whether a lock of this process's program is held on the file.
bool bloccato(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool libero = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return !libero;
}

// The program folder of a Multiutenza installation, set up as the README asks: the
// workstations' group, group-writable with its setgid bit, the INI and the help file the
// group's too. The first account (this process) made it with a umask that keeps its
// files to itself, opened it once and left by the exit of a SERVER workstation: the
// database is closed, its first exit copy made.
struct InstallazioneCondivisa {
    const mode_t umaskPrima = ::umask(077);
    FixtureCorsi fx;
    Ambiente& a = fx.ambiente;
    // Outside the program folder: the first account's own folder (0700), which no
    // other account may enter.
    QTemporaryDir proprio;

    InstallazioneCondivisa()
    {
        fx.inserisciCorso("0001");
        fx.ambiente.esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('D', 1203, 'ENTE')");
        scriviFile(a.percorso("QZ41VMK.html"), "aiuto");
        CorsiDB().Close();
        FileINI().setSezione(QStringLiteral("Installazione"));
        QVERIFY(FileINI().Scrivi(QStringLiteral("Tipo"), QStringLiteral("Multiutenza")) != 0);
        FileINI().setSezione(QStringLiteral("CONNESSIONE"));
        QVERIFY(FileINI().Scrivi(QStringLiteral("NREG"), QStringLiteral("http://127.0.0.1/servizi/nreg.asp")) != 0);
        for (const auto& [nome, modo] : {std::pair{a.cartella(), 02770},
                                         {a.percorso("QZ41VMK.INI"), 0660},
                                         {a.percorso("QZ41VMK.html"), 0660}}) {
            QCOMPARE(::chown(QFile::encodeName(nome).constData(), uid_t(-1), GruppoCondiviso), 0);
            QCOMPARE(::chmod(QFile::encodeName(nome).constData(), mode_t(modo)), 0);
        }
        avvia();
        QCOMPARE(Stato::TipoInstallazione, QStringLiteral("Multiutenza"));
        esci();
        CorsiDB().Close();
        DialoghiScriptati::pulisci();
    }

    ~InstallazioneCondivisa() { ::umask(umaskPrima); }
};

// What the colleague's workstation does, from its start.
QString lavoroDelCollega(Ambiente& a)
{
    avvia();
    scegliDomanda();
    {
        Corsi f;
        rendiAttivo(f);
        box(f, "txtDenCorso")->setText(TitoloDelCollega);
        pulsante(f, "cmdSalva")->click();
    }
    salva(a.percorso("copia.zip"));
    QStringList esiti{DialoghiScriptati::ultima().testo};
    recupera(a.percorso("copia.zip"), "optAll");
    esiti << DialoghiScriptati::ultima().testo;
    esci();
    CorsiDB().Close();
    return esiti == QStringList{"Backup eseguito con successo.", "Recupero eseguito con successo"} ? QString()
                                                                                                  : esiti.join("; ");
}

// What any workstation of the group finds of the colleague's work.
QString lavoroTrovato(Ambiente& a)
{
    avvia();
    QStringList difetti;
    if (numeroNellINI() != QLatin1String("1"))
        difetti << "NumDoma nell'INI: " + numeroNellINI();
    const QString titolo = FixtureCorsi::riga("0001").value("DenCorso").toString();
    if (titolo != TitoloDelCollega)
        difetti << "corso: " + titolo;
    const QStringList voci = vociArchivio(a.percorso("copia.zip"));
    if (voci != QStringList{"QZ41VMK.db", "QZ41VMK.key"})
        difetti << "archivio: " + voci.join(", ");
    CorsiDB().Close();
    return difetti.join("; ");
}

// The access every entry of the program folder must have once two accounts worked in
// it: the folder's group and nothing for others; folders 02770, the key and the archive
// that holds it 0640, the mark of a folder the program made at most 0640 (as its
// maker's umask leaves it), every other file 0660. "" when they all have it.
QString accessoFuoriRegola(const QMap<QString, Voce>& voci)
{
    QStringList difetti;
    for (auto it = voci.cbegin(); it != voci.cend(); ++it) {
        const mode_t modo = it->modo & 07777;
        const bool chiave = it.key().endsWith(QLatin1String(".key")) || it.key().endsWith(QLatin1String(".zip"));
        const mode_t atteso = S_ISDIR(it->modo) ? 02770 : chiave ? 0640 : 0660;
        const bool marca = it.key().endsWith(QLatin1String("/.cartella-del-programma"));
        if (it->gruppo != GruppoCondiviso || (marca ? (modo & ~mode_t(0640)) != 0 : modo != atteso))
            difetti << descrivi(it.key(), *it);
    }
    return difetti.join("; ");
}

// What a member of the group leaves in the shared folder, and what the user then does.
struct Insidia {
    // As the member: what it plants, given the program folder and the user's folder.
    std::function<QString(const QString& cartella, const QString& proprio)> pianta;
    // As the user, in this process.
    std::function<void(Ambiente&)> passo;
    // Where the user's folder "mia" of the program folder stands once the member is done,
    // and what it holds.
    QString doveLaMia = QStringLiteral("mia");
    QStringList nellaMia = {QStringLiteral("a.txt")};
    // The name in the program folder where the user's step writes a file of its own.
    QString scritto = QStringLiteral("copia.zip");
};

// The member's link at `nome` in the program folder, to the path given.
QString collegamento(const QString& cartella, const QString& nome, const QString& bersaglio)
{
    return ::symlink(QFile::encodeName(bersaglio).constData(), QFile::encodeName(cartella + nome).constData()) == 0
        ? QString()
        : QStringLiteral("collegamento %1: %2").arg(nome, QString::fromLocal8Bit(strerror(errno)));
}

// The member rewrites the shared INI as any account of the group may: a new file of its
// own, renamed over the INI, naming another database.
QString iniConDatabase(const QString& cartella, const QString& database)
{
    QByteArray testo = leggiFile(cartella + "QZ41VMK.INI");
    const qsizetype inizio = testo.indexOf("Database=");
    if (inizio < 0)
        return QStringLiteral("INI illeggibile per il membro");
    testo.replace(inizio, testo.indexOf('\r', inizio) - inizio, "Database=" + QFile::encodeName(database));
    scriviFile(cartella + "ini.nuovo", testo);
    ::chmod(QFile::encodeName(cartella + "ini.nuovo").constData(), 0660);
    return ::rename(QFile::encodeName(cartella + "ini.nuovo").constData(),
                    QFile::encodeName(cartella + "QZ41VMK.INI").constData())
            == 0
        ? QString()
        : QStringLiteral("INI non sostituito");
}

QString rinomina(const QString& cartella, const QString& da, const QString& a)
{
    return ::rename(QFile::encodeName(cartella + da).constData(), QFile::encodeName(cartella + a).constData()) == 0
        ? QString()
        : QStringLiteral("rinomina %1: %2").arg(da, QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

Q_DECLARE_METATYPE(Insidia)

class TestAltroAccount : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void postazioneDiUnCollega();
    void scritturaInterrottaDiUnCollega();
    void insidieDiUnMembro_data();
    void insidieDiUnMembro();
    void fileDelMembroAlNomeDellArchivio();
    void cartellaScambiataDaUnMembro_data();
    void cartellaScambiataDaUnMembro();
};

void TestAltroAccount::init()
{
    if (!PuoAgireComeAltroAccount())
        QSKIP("only root can run a step as another account");
    SALTA_SE_NON_TIENE(QDir::tempPath(), Tiene::ScrittureAltrui);
}

void TestAltroAccount::cleanup()
{
    ScaricaMain();
    ScaricaSplash();
    ScaricaAvvio();
}

// A colleague's workstation, another account of the group with its own primary group
// and a umask that gives nothing to the group, opens the installation the first account
// made, chooses an application, saves a course, makes a backup into the program folder
// and restores it, keeping the database it replaces. A third workstation of the group and the first account then find all of it,
// and every entry of the program folder has the folder's group and the access of the
// group's files.
void TestAltroAccount::postazioneDiUnCollega()
{
    InstallazioneCondivisa i;
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(ComeAltroAccount(Collega, [&] { return lavoroDelCollega(i.a); }), QString());
    QCOMPARE(ComeAltroAccount(Terzo,
                              [&] {
                                  const QString trovato = lavoroTrovato(i.a);
                                  avvia();
                                  salva(i.a.percorso("nuova.zip"));
                                  esci();
                                  CorsiDB().Close();
                                  return trovato;
                              }),
             QString());
    QCOMPARE(lavoroTrovato(i.a), QString());

    const QMap<QString, Voce> voci = vociSotto(i.a.cartella());
    QCOMPARE(voci.value("copia.zip").proprietario, Collega.uid);
    QCOMPARE(voci.value("QZ41VMK.db").proprietario, Collega.uid);
    QCOMPARE(voci.value("BackupDB/QZ41VMK.key").proprietario, Collega.uid);
    QCOMPARE(voci.value("QZ41VMK.INI").proprietario, Terzo.uid);
    QCOMPARE(voci.value("nuova.zip").proprietario, Terzo.uid);
    QCOMPARE(voci.value("backup.003").proprietario, Terzo.uid);
    QCOMPARE(accessoFuoriRegola(voci), QString());
}

// The colleague's workstation dies in the middle of a write, its changed pages already
// in the database and the journal that undoes them beside it. The next workstation of
// the group to start, another account again, rolls the write back: the rows are those
// committed, and no journal is left.
void TestAltroAccount::scritturaInterrottaDiUnCollega()
{
    InstallazioneCondivisa i;
    if (QTest::currentTestFailed())
        return;
    i.a.apriDB();
    i.a.esegui("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO TipoCompo SELECT 'T' || i, 'prima' || printf('%01000d', 0) FROM n");
    CorsiDB().Close();
    const QString giornale = i.a.percorsoDB() + "-journal";

    const QString ucciso = ComeAltroAccount(Collega, [&] {
        avvia();
        CorsiDB().Execute("PRAGMA cache_size = 5");
        CorsiDB().Execute("BEGIN");
        CorsiDB().Execute("UPDATE TipoCompo SET Descrizione = 'dopo'");
        if (QFileInfo::exists(giornale))
            ::raise(SIGKILL);
        return QStringLiteral("nessun giornale durante la scrittura");
    });
    QCOMPARE(ucciso, QStringLiteral("l'altro account è terminato dal segnale %1").arg(SIGKILL));
    QVERIFY(QFileInfo::exists(giornale));

    QCOMPARE(ComeAltroAccount(Terzo,
                              [&] {
                                  avvia();
                                  const QString righe = CorsiDB()
                                                            .Scalare("SELECT count(*) || ' ' || sum(Descrizione = "
                                                                     "'dopo') FROM TipoCompo")
                                                            .toString();
                                  CorsiDB().Close();
                                  return righe == QLatin1String("300 0") ? QString() : righe;
                              }),
             QString());
    QVERIFY(!QFileInfo::exists(giornale));
}

void TestAltroAccount::insidieDiUnMembro_data()
{
    QTest::addColumn<Insidia>("insidia");
    // The user's private file the links lead to, in the user's own folder outside.
    const auto alPrivato = [](const char* nome) {
        return [nome](const QString& cartella, const QString& proprio) {
            return collegamento(cartella, nome, proprio + "/privato");
        };
    };
    QTest::newRow("collegamento al nome dell'archivio")
        << Insidia{alPrivato("copia.zip"), [](Ambiente& a) { salva(a.percorso("copia.zip")); }};
    QTest::newRow("collegamento al nome del registro") << Insidia{alPrivato("BaseDati.log"),
                                                                  [](Ambiente& a) {
                                                                      CorsiDB().Close();
                                                                      LasciaScritturaInterrotta(a.percorsoDB());
                                                                      avvia();
                                                                  },
                                                                  "mia", {"a.txt"}, "BaseDati.log"};
    // The first exit made backup.001: the next makes backup.002.
    // The lock file the installation's first start made gives way to the member's link.
    QTest::newRow("collegamento al nome del file di blocco")
        << Insidia{[](const QString& cartella, const QString& proprio) {
                       ::unlink(QFile::encodeName(cartella + "QZ41VMK.db.lck").constData());
                       return collegamento(cartella, "QZ41VMK.db.lck", proprio + "/privato");
                   },
                   [](Ambiente&) { QVERIFY(CorsiDB().aperta()); }, "mia", {"a.txt"}, "QZ41VMK.db.lck"};
    QTest::newRow("collegamento al nome della copia di riserva")
        << Insidia{alPrivato("backup.002"), [](Ambiente&) { esci(); }, "mia", {"a.txt"}, "backup.002"};
    QTest::newRow("collegamento al nome della chiave della copia")
        << Insidia{alPrivato("backup.002.key"), [](Ambiente&) { esci(); }, "mia", {"a.txt"}, "backup.002.key"};
    for (const char* cartella : {"base0700", "base0755"})
        QTest::addRow("Database= nella cartella privata %s", cartella)
            << Insidia{[cartella](const QString& programma, const QString& proprio) {
                           return iniConDatabase(programma, proprio + "/" + cartella + "/QZ41VMK.db");
                       },
                       [](Ambiente& a) {
                           salva(a.percorso("copia.zip"));
                           esci();
                       }};
    // The user's folder holds only names the program puts in a folder of its own there.
    const struct {
        const char* nome;
        QStringList delProgramma;
    } cartelle[] = {
        {"DBUnzip", {"QZ41VMK.db", "QZ41VMK.key"}},
        {".salvataggio-AbCdEf", {".in-uso", "QZ41VMK.db", "QZ41VMK.db-journal"}},
        {".nuovo-salvataggio-AbCdEf", {".in-uso"}},
    };
    for (const auto& [nome, delProgramma] : cartelle)
        QTest::addRow("cartella dell'utente rinominata %s", nome)
            << Insidia{[nome](const QString& cartella, const QString&) { return rinomina(cartella, "mia", nome); },
                       [](Ambiente& a) {
                           salva(a.percorso("copia.zip"));
                           recupera(a.percorso("copia.zip"));
                       },
                       nome, delProgramma};
}

// A member of the group plants in the shared folder what turns a step of the user's
// against the user's private files: a link at a name the program writes, to a private
// file of the user; the INI's Database= at another installation of the user's, in a
// folder only the user may enter (0700) or write (0755); a folder of the user's, that
// the member cannot list, renamed to a name of the program's own folders. The user
// then starts the program and works: every private file keeps its bytes and its modes,
// and the program, its database still open, holds no lock on any.
void TestAltroAccount::insidieDiUnMembro()
{
    QFETCH(Insidia, insidia);
    InstallazioneCondivisa i;
    if (QTest::currentTestFailed())
        return;
    const QString proprio = i.proprio.path();
    QList<Privato> privati{privato(proprio + "/privato")};
    for (const auto& [cartella, modo] : {std::pair{"base0700", 0700}, {"base0755", 0755}}) {
        const QString base = proprio + "/" + cartella;
        QVERIFY(QDir().mkdir(base));
        QCOMPARE(::chmod(QFile::encodeName(base).constData(), mode_t(modo)), 0);
        CreaBaseDati(base + "/QZ41VMK.db", SchemaBaseDati());
        for (const char* nome : {"/QZ41VMK.db", "/QZ41VMK.key"}) {
            QCOMPARE(::chmod(QFile::encodeName(base + nome).constData(), 0600), 0);
            privati << Privato{base + nome, leggiFile(base + nome), 0600};
        }
    }
    const QString mia = i.a.percorso("mia");
    QVERIFY(QDir().mkdir(mia));
    for (const QString& nome : insidia.nellaMia)
        privati << privato(mia + "/" + nome);
    QCOMPARE(::chmod(QFile::encodeName(mia).constData(), 02700), 0);

    QCOMPARE(ComeAltroAccount(Membro, [&] { return insidia.pianta(i.a.cartella(), proprio); }), QString());
    const QString dove = i.a.percorso(insidia.doveLaMia);
    invecchia(dove, DueOre);
    avvia();
    insidia.passo(i.a);

    QStringList difetti;
    if (!S_ISREG(voceDi(i.a.percorso(insidia.scritto)).modo))
        difetti << insidia.scritto + ": non scritto";
    if ((voceDi(dove).modo & 07777) != 02700)
        difetti << descrivi(insidia.doveLaMia, voceDi(dove));
    for (Privato p : privati) {
        p.percorso.replace(mia, dove);
        difetti << toccato(p);
        if (bloccato(p.percorso))
            difetti << p.percorso + ": bloccato dal programma";
    }
    difetti.removeAll(QString());
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("; ")));
}

// Beside the installation a folder the group shares, where the user keeps archives
// through a link in the user's own folder; the member left a file of its own there,
// open to everyone, at the archive's name. "Salvataggio Dati" through the user's link
// makes the archive anew: the user's, with the modes any new file of the user's gets
// there, nothing taken from the member's file.
void TestAltroAccount::fileDelMembroAlNomeDellArchivio()
{
    InstallazioneCondivisa i;
    if (QTest::currentTestFailed())
        return;
    QTemporaryDir comune;
    QCOMPARE(::chown(QFile::encodeName(comune.path()).constData(), uid_t(-1), GruppoCondiviso), 0);
    QCOMPARE(::chmod(QFile::encodeName(comune.path()).constData(), 02770), 0);
    const QString delMembro = comune.filePath("copia.zip");
    QCOMPARE(ComeAltroAccount(Membro,
                              [&] {
                                  scriviFile(delMembro, "del membro");
                                  return ::chmod(QFile::encodeName(delMembro).constData(), 0666) == 0
                                      ? QString()
                                      : QStringLiteral("chmod del file del membro");
                              }),
             QString());
    const QString collegato = i.proprio.filePath("copia.zip");
    QVERIFY(QFile::link(delMembro, collegato));
    avvia();

    salva(collegato);

    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Backup eseguito con successo."));
    const Voce v = voceDi(delMembro);
    QVERIFY(S_ISREG(v.modo));
    QCOMPARE(descrivi("copia.zip", v), descrivi("copia.zip", {::geteuid(), GruppoCondiviso, 0600}));
    QCOMPARE(vociArchivio(delMembro), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
}

void TestAltroAccount::cartellaScambiataDaUnMembro_data()
{
    QTest::addColumn<QByteArray>("cartella");
    QTest::addColumn<bool>("recupero");
    QTest::addColumn<int>("attesa");
    // At once, and once the step is under way in the folder, which by then may have
    // its final name or be gone: the exchange is then refused, and nothing is at stake.
    for (const int attesa : {0, 1000}) {
        QTest::addRow("salvataggio, scambio dopo %d µs", attesa) << QByteArray(".nuovo-salvataggio-") << false << attesa;
        QTest::addRow("recupero, scambio dopo %d µs", attesa) << QByteArray("DBUnzip") << true << attesa;
    }
}

// The member watches the shared folder and, the moment the user's "Salvataggio Dati" or
// "Recupero Dati" makes its folder there, exchanges it with a private folder of the
// user's beside it, which the member can neither list nor change: the private folder
// keeps its names, its bytes and its mode, whatever the step then says.
void TestAltroAccount::cartellaScambiataDaUnMembro()
{
    QFETCH(QByteArray, cartella);
    QFETCH(bool, recupero);
    QFETCH(int, attesa);
    InstallazioneCondivisa i;
    if (QTest::currentTestFailed())
        return;
    SALTA_SE_NON_TIENE(i.a.cartella(), Tiene::ScambioDiNomi);
    const QString privata = i.a.percorso("privata");
    QVERIFY(QDir().mkdir(privata));
    for (const char* nome : {"QZ41VMK.db", "QZ41VMK.key", ".in-uso"})
        privato(privata + "/" + nome);
    QCOMPARE(::chmod(QFile::encodeName(privata).constData(), 02700), 0);
    const int fd = ::open(QFile::encodeName(privata).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto chiudi = qScopeGuard([&] { ::close(fd); });
    const Contenuto prima = ContenutoDi(fd);
    const QString archivio = i.a.percorso("copia.zip");
    const QString nessunoScambio = QStringLiteral("nessuno scambio");

    QString esito;
    const bool scambioProvato = GiroDelloScambio(attesa, [&] {
        // A round run again finds the database the last one opened: closed before the
        // child is forked, which would let its lock go.
        CorsiDB().Close();
        esito = MentreAltroAccount(
            Membro,
            [&](const std::function<void()>& attendi) {
                Scambiatore membro(i.a.cartella(), "privata", [&](const QByteArray& nome) { return nome.startsWith(cartella); });
                membro.arma(attesa);
                attendi();
                const bool maiCreata = membro.armato();
                membro.disarma();
                if (maiCreata)
                    return QStringLiteral("cartella mai creata");
                return membro.scambi() == 0 ? nessunoScambio : QString();
            },
            [&] {
                avvia();
                salva(archivio);
                if (recupero)
                    recupera(archivio);
            });
        return esito != nessunoScambio;
    });

    QVERIFY2(scambioProvato, qPrintable(nessunoScambio + " in " + QString::number(TentativiDelloScambio) + " tentativi"));
    QVERIFY2(esito.isEmpty() || esito == nessunoScambio, qPrintable(esito));
    QVERIFY2(ContenutoDi(fd) == prima, "cartella privata toccata");
}

QTEST_MAIN(TestAltroAccount)
#include "tst_altroaccount.moc"
