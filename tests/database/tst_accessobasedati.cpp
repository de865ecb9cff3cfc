// Who may reach the files of a database: the owner alone on a StandAlone installation;
// on a Multiutenza one the accounts of the database folder's group too, never others.
#include "Ambiente.h"
#include "BaseDati.h"
#include "BloccoBaseDati.h"
#include "CartellaTiene.h"
#include "ChiaveBaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "FileDiProva.h"
#include "Stato.h"

#include <QProcess>
#include <QtTest>

#include <grp.h>
#include <iostream>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const OpzioneAltroAccount = "--altro-account";

// The other workstation: drops to the account, then opens the database read/write and
// writes a row. Prints "SCRITTO" or "ERRORE <number>".
int scriviComeAltroAccount(uid_t uid, gid_t gid, const QString& percorsoDB)
{
    if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        std::cout << "ERRORE account" << std::endl;
        return 1;
    }
    try {
        Connessione c;
        c.Open(percorsoDB, ModoApertura::LetturaScrittura);
        c.Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('ZZ', 'altro account')");
    } catch (const ErroreVB& e) {
        std::cout << "ERRORE " << e.Number() << std::endl;
        return 1;
    }
    std::cout << "SCRITTO" << std::endl;
    return 0;
}

struct Permessi {
    mode_t modo;
    gid_t gruppo;
};

Permessi permessi(const QString& file)
{
    struct stat st{};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {0, gid_t(-1)};
    return {st.st_mode & 07777, st.st_gid};
}

// The group the test gives the database folder: one the test's account can hand files
// to, and that another account can be put in.
gid_t gruppoDiProva()
{
    const group* g = ::geteuid() == 0 ? ::getgrnam("nogroup") : nullptr;
    return g ? g->gr_gid : ::getegid();
}

void preparaCartella(const Ambiente& a, gid_t gruppo)
{
    const QByteArray cartella = QFile::encodeName(a.cartella());
    QCOMPARE(::chown(cartella.constData(), uid_t(-1), gruppo), 0);
    QCOMPARE(::chmod(cartella.constData(), 02770), 0);
}

} // namespace

class TestAccessoBaseDati : public QObject {
    Q_OBJECT
private slots:
    void modiDeiFile_data();
    void modiDeiFile();
    void fileNuoviNonPiuLarghiDellaChiave_data();
    void fileNuoviNonPiuLarghiDellaChiave();
    void secondoAccount_data();
    void secondoAccount();
};

void TestAccessoBaseDati::modiDeiFile_data()
{
    QTest::addColumn<QStringList>("tipi"); // the installation's type at each opening
    QTest::addColumn<int>("chiave");
    QTest::addColumn<int>("blocco");
    QTest::addColumn<int>("dati"); // -1: as the database was made
    QTest::addColumn<bool>("diGruppo");
    QTest::newRow("StandAlone") << QStringList{"StandAlone"} << 0600 << 0600 << -1 << false;
    QTest::newRow("Multiutenza") << QStringList{"Multiutenza"} << 0640 << 0660 << 0660 << true;
    QTest::newRow("Multiutenza poi StandAlone") << QStringList{"Multiutenza", "StandAlone"} << 0600 << 0600 << 0660
                                                << true;
}

void TestAccessoBaseDati::modiDeiFile()
{
    QFETCH(QStringList, tipi);
    QFETCH(int, chiave);
    QFETCH(int, blocco);
    QFETCH(int, dati);
    QFETCH(bool, diGruppo);
    Ambiente a;
    const gid_t gruppo = gruppoDiProva();
    preparaCartella(a, gruppo);
    const Permessi creata = permessi(a.percorsoDB());
    for (const QString& tipo : tipi) {
        Stato::TipoInstallazione = tipo;
        ApriDB();
        CorsiDB().Close();
    }

    QCOMPARE(permessi(PercorsoFileChiave(a.percorsoDB())).modo, mode_t(chiave));
    QCOMPARE(permessi(PercorsoFileBlocco(a.percorsoDB())).modo, mode_t(blocco));
    QCOMPARE(permessi(a.percorsoDB()).modo, dati < 0 ? creata.modo : mode_t(dati));
    if (diGruppo) {
        for (const QString& f : {PercorsoFileChiave(a.percorsoDB()), PercorsoFileBlocco(a.percorsoDB()), a.percorsoDB()})
            QCOMPARE(permessi(f).gruppo, gruppo);
    }
}

// The new files of a database, as each step makes them.
enum class FileNuovo { Blocco, CopiaChiave, BaseDatiSostitutiva };

void TestAccessoBaseDati::fileNuoviNonPiuLarghiDellaChiave_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<int>("atteso");
    const struct {
        const char* nome;
        FileNuovo file;
        int delGruppo;
    } nuovi[] = {{"file di blocco", FileNuovo::Blocco, 0660},
                 {"copia della chiave", FileNuovo::CopiaChiave, 0640},
                 {"base dati che ne prende il posto", FileNuovo::BaseDatiSostitutiva, 0660}};
    for (const auto& n : nuovi) {
        QTest::addRow("%s, chiave 0640", n.nome) << int(n.file) << 0640 << n.delGruppo;
        QTest::addRow("%s, chiave 0600", n.nome) << int(n.file) << 0600 << 0600;
    }
}

// On a Multiutenza installation a new file of the database is the group's only while
// the key that opens it is: beside a key only its owner reads, none reaches more.
void TestAccessoBaseDati::fileNuoviNonPiuLarghiDellaChiave()
{
    QFETCH(int, file);
    QFETCH(int, chiave);
    QFETCH(int, atteso);
    Ambiente a;
    preparaCartella(a, gruppoDiProva());
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    const QString db = a.percorsoDB();
    QFile::remove(PercorsoFileBlocco(db));
    QCOMPARE(::chmod(QFile::encodeName(PercorsoFileChiave(db)).constData(), mode_t(chiave)), 0);

    QString fatto;
    switch (FileNuovo(file)) {
    case FileNuovo::Blocco: {
        const BloccoBaseDati blocco = BloccoBaseDati::Prendi(db, ModoApertura::LetturaScrittura);
        fatto = PercorsoFileBlocco(db);
        break;
    }
    case FileNuovo::CopiaChiave:
        fatto = a.percorso("backup.001.key");
        ScriviFileChiave(fatto, LeggiChiaveDB(db), db);
        break;
    case FileNuovo::BaseDatiSostitutiva:
        fatto = a.percorso("candidata.db");
        scriviFile(fatto, leggiFile(db));
        const int fd = ::open(QFile::encodeName(fatto).constData(), O_RDONLY);
        QVERIFY(DaiAccessoComeBaseDati(fd, FileBaseDati::Dati, db));
        ::close(fd);
        break;
    }

    QCOMPARE(permessi(fatto).modo, mode_t(atteso));
}

void TestAccessoBaseDati::secondoAccount_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("esito");
    QTest::newRow("Multiutenza") << "Multiutenza" << "SCRITTO";
    QTest::newRow("StandAlone") << "StandAlone" << "ERRORE " + QString::number(ErrBaseDati);
}

// Another workstation, as another account of the folder's group: the test runs it as
// "nobody" in the folder's group, which needs the rights of root to set up.
void TestAccessoBaseDati::secondoAccount()
{
    QFETCH(QString, tipo);
    QFETCH(QString, esito);
    const passwd* nessuno = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nessuno)
        QSKIP("serve un altro account: i modi dei file sono provati da modiDeiFile");
    Ambiente a;
    SALTA_SE_NON_TIENE(QDir::tempPath(), Tiene::ScrittureAltrui);
    const gid_t gruppo = gruppoDiProva();
    preparaCartella(a, gruppo);
    Stato::TipoInstallazione = tipo;
    ApriDB();
    if (tipo == "StandAlone")
        CorsiDB().Close();

    QProcess altra;
    altra.start(QCoreApplication::applicationFilePath(),
                {OpzioneAltroAccount, QString::number(nessuno->pw_uid), QString::number(gruppo), a.percorsoDB()});
    QVERIFY(altra.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(altra.readAllStandardOutput()).trimmed(), esito);

    if (!CorsiDB().aperta())
        ApriDB();
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo WHERE TipoCompo = 'ZZ'").toInt(), esito == "SCRITTO");
}

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == OpzioneAltroAccount)
        return scriviComeAltroAccount(uid_t(std::stoul(argv[2])), gid_t(std::stoul(argv[3])),
                                      QString::fromLocal8Bit(argv[4]));
    QApplication app(argc, argv);
    TestAccessoBaseDati t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_accessobasedati.moc"
