// Another account of the group watches the shared program folder of a Multiutenza
// installation and, the moment the program makes a folder there, exchanges it with a
// private folder of the user in the same folder (any member may rename the entries of a
// group folder without the sticky bit), or renames a private folder of the user to a
// folder the program keeps there. Whatever step makes the folder, and whenever the
// exchange lands, the private folder keeps its names, its bytes and its mode.
#include "Ambiente.h"
#include "ArchivioBaseDati.h"
#include "CartellaAperta.h"
#include "CartellaTiene.h"
#include "CartelleScambiate.h"
#include "CopiaTrasmissione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "FileAnagrafici.h"
#include "FileDiProva.h"
#include "RichiestaAssistenza.h"
#include "Stato.h"

#include <QtTest>

#include <chrono>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray NomePrivata = "privata";
// Names the steps write, which the private folder holds too.
const QList<QByteArray> FilePrivati{"QZ41VMK.db", "QZ41VMK.key", "QZ41VMK.db-journal", "QZ41VMK_1234.D56",
                                    "oper.car",   "compo.car",   "note.txt"};
// Each round lets the step run a little longer before the exchange, so that it lands
// at every step of the work: at once, within the making of the folder, and later on.
const int AttesePrimaDelloScambio[] = {0, 0, 20, 100, 300, 1000, 3000, 8000};

gid_t gruppoDiProva()
{
    const group* g = ::geteuid() == 0 ? ::getgrnam("nogroup") : nullptr;
    return g ? g->gr_gid : ::getegid();
}

// One step that makes a folder in the program folder: what it needs before each round
// (the folders that last removed, so that it makes them anew), what the user does, and
// the start of the name of the folder exchanged.
struct Passo {
    const char* nome;
    QByteArray cartella;
    std::function<void(const QString& archivio)> azione;
};

void salva(const QString& archivio)
{
    CorsiDB().Close();
    QString motivo;
    SalvaArchivio(archivio, motivo);
}

void recupera(const QString& archivio, CopiaSostituita copia)
{
    CorsiDB().Close();
    RecuperaArchivio(archivio, copia);
}

void archiviaAnagrafici(Archivio archivio)
{
    for (const char* nome : {"oper.tx1", "compo.tx1"})
        scriviFile(Stato::CartellaProgramma + QString::fromLatin1(nome), "registro\r\n");
    ArchiviaFileAnagrafici(archivio);
}

const std::vector<Passo>& passi()
{
    static const std::vector<Passo> elenco{
        {"salvataggio", ".nuovo-salvataggio-", salva},
        {"copia per la richiesta di assistenza", ".nuovo-salvataggio-",
         [](const QString&) {
             if (!CorsiDB().aperta())
                 CorsiDB().Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
             ComprimiBaseDati();
         }},
        {"recupero", "DBUnzip", [](const QString& a) { recupera(a, CopiaSostituita::Nessuna); }},
        {"recupero che conserva la base dati: estrazione", "DBUnzip",
         [](const QString& a) { recupera(a, CopiaSostituita::InBackupDB); }},
        {"recupero che conserva la base dati: BackupDB", "BackupDB",
         [](const QString& a) { recupera(a, CopiaSostituita::InBackupDB); }},
        {"copia della trasmissione", "TrasmissioniQZ41VMK",
         [](const QString&) {
             Stato::NomeFileTrasmissione = QStringLiteral("QZ41VMK_1234.D56");
             Stato::ByteTrasmissione = "#Z#,#EOF#\r\n";
             CopiaFileTrasmissione(CreaCartellaCopie());
         }},
        {"file caricati", "Car", [](const QString&) { archiviaAnagrafici(Archivio::Caricati); }},
        {"file scartati", "BAD", [](const QString&) { archiviaAnagrafici(Archivio::Scartati); }},
    };
    return elenco;
}

// Every entry of the program folder but the installation's own files and the private
// folder goes, so that the next round makes its folders anew. The name the private
// folder stood at, before it gets its own back.
QString riportaAlPrincipio(const QString& programma, ino_t privata)
{
    const QDir cartella(programma);
    const QStringList tenuti{"QZ41VMK.db", "QZ41VMK.key", "QZ41VMK.db.lck", "QZ41VMK.INI"};
    QString dovePrivata;
    for (const QString& nome : contenutoCartella(programma)) {
        struct stat st{};
        if (::lstat(QFile::encodeName(cartella.filePath(nome)).constData(), &st) == 0 && st.st_ino == privata)
            dovePrivata = nome;
        else if (!tenuti.contains(nome))
            rimuovi(cartella.filePath(nome));
    }
    if (dovePrivata != QFile::decodeName(NomePrivata))
        QDir().rename(cartella.filePath(dovePrivata), cartella.filePath(QFile::decodeName(NomePrivata)));
    return dovePrivata;
}

// An installation of the type given whose program folder has the mode given (the
// group's, drwxrws---, unless told), its database open, and an archive of it outside.
struct Installazione {
    explicit Installazione(const QString& tipo = QStringLiteral("Multiutenza"), mode_t modo = 02770)
        : a(QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo=" + tipo))
    {
        const QByteArray programma = QFile::encodeName(a.cartella());
        if (::chown(programma.constData(), uid_t(-1), gruppo) != 0 || ::chmod(programma.constData(), modo) != 0)
            qFatal("cartella del programma");
        Stato::TipoInstallazione = tipo;
        a.apriDB();
        salva(archivio);
    }

    Ambiente a;
    gid_t gruppo = gruppoDiProva();
    QTemporaryDir altrove;
    QString archivio = altrove.filePath("copia.zip");
};

// A private folder of the user's (drwx--S---, its files 0600) that the group can
// neither list nor change, held open by the test wherever its name goes.
int creaPrivata(const QString& cartella)
{
    QDir().mkdir(cartella);
    for (const QByteArray& nome : FilePrivati) {
        const QString file = cartella + "/" + QFile::decodeName(nome);
        scriviFile(file, "privato: " + nome);
        ::chmod(QFile::encodeName(file).constData(), 0600);
    }
    ::chmod(QFile::encodeName(cartella).constData(), 02700);
    return ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
}

} // namespace

class TestCartelleScambiate : public QObject {
    Q_OBJECT
private slots:
    void privataIntatta_data();
    void privataIntatta();
    void cartellaTrovata_data();
    void cartellaTrovata();
    void vuotaScambiataAllaNascita_data();
    void vuotaScambiataAllaNascita();
};

void TestCartelleScambiate::privataIntatta_data()
{
    QTest::addColumn<int>("passo");
    for (size_t i = 0; i < passi().size(); ++i)
        QTest::newRow(passi()[i].nome) << int(i);
}

void TestCartelleScambiate::privataIntatta()
{
    QFETCH(int, passo);
    const Passo& p = passi()[size_t(passo)];
    Installazione i;
    SALTA_SE_NON_TIENE(i.a.cartella(), Tiene::ScambioDiNomi);
    const int fdPrivata = creaPrivata(i.a.percorso(QFile::decodeName(NomePrivata)));
    QVERIFY(fdPrivata >= 0);
    const auto chiudi = qScopeGuard([&] { ::close(fdPrivata); });
    struct stat st{};
    QCOMPARE(::fstat(fdPrivata, &st), 0);
    const Contenuto prima = ContenutoDi(fdPrivata);
    QCOMPARE(prima.file.size(), FilePrivati.size());

    QStringList toccata;
    QStringList senzaScambio;
    Scambiatore altro(i.a.cartella(), NomePrivata, [&](const QByteArray& nome) { return nome.startsWith(p.cartella); });
    for (const int attesa : AttesePrimaDelloScambio) {
        const bool provato = GiroDelloScambio(attesa, [&] {
            const int scambiPrima = altro.scambi();
            altro.arma(attesa);
            try {
                p.azione(i.archivio);
            } catch (const ErroreVB&) {
                // The step gave up with its box: what counts is what it left untouched.
            }
            altro.disarma();
            if (ContenutoDi(fdPrivata) != prima)
                toccata << QString::number(attesa) + " µs";
            // Where the other account put it, or at its own name: never renamed by the step
            // to a name of its own, where a start-up elsewhere takes it for the step's folder.
            const QString dove = riportaAlPrincipio(i.a.cartella(), st.st_ino);
            if (dove != QFile::decodeName(NomePrivata) && !dove.startsWith(QFile::decodeName(p.cartella)))
                toccata << QString::number(attesa) + " µs: " + dove;
            return altro.scambi() > scambiPrima;
        });
        if (!provato)
            senzaScambio << QString::number(attesa) + " µs";
    }

    QVERIFY2(toccata.isEmpty(), qPrintable("cartella privata toccata con lo scambio dopo " + toccata.join(", ")));
    QVERIFY2(senzaScambio.isEmpty(), qPrintable("nessuno scambio dopo " + senzaScambio.join(", ")));
}

// What stands at the name of a folder that lasts when the step comes to it.
enum class Trovata {
    Privata,          // a private folder of the user's, renamed there by another account
    DAltraPostazione, // another account's, of the folder's group, 02770
    DelProgramma,     // made there by the same step before
};
Q_DECLARE_METATYPE(Trovata)

void TestCartelleScambiate::cartellaTrovata_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("modoProgramma");
    QTest::addColumn<Trovata>("trovata");
    QTest::addColumn<bool>("presa");
    for (size_t i = 0; i < passi().size(); ++i) {
        const Passo& p = passi()[i];
        if (p.cartella.startsWith('.') || p.cartella == "DBUnzip")
            continue;
        const int passo = int(i);
        QTest::addRow("%s: Multiutenza, cartella privata dell'utente", p.nome)
            << passo << "Multiutenza" << 02770 << Trovata::Privata << false;
        QTest::addRow("%s: Multiutenza, cartella di un'altra postazione", p.nome)
            << passo << "Multiutenza" << 02770 << Trovata::DAltraPostazione << true;
        QTest::addRow("%s: StandAlone in una cartella del gruppo, cartella privata dell'utente", p.nome)
            << passo << "StandAlone" << 02770 << Trovata::Privata << false;
        QTest::addRow("%s: StandAlone in una cartella del gruppo, cartella del programma", p.nome)
            << passo << "StandAlone" << 02770 << Trovata::DelProgramma << true;
        // Where no other account renames the entries of the program folder, a folder of
        // the user's found there is the user's own, made before the program marked its
        // folders.
        QTest::addRow("%s: StandAlone in una cartella dell'utente, cartella dell'utente", p.nome)
            << passo << "StandAlone" << 0700 << Trovata::Privata << true;
    }
}

// A folder that lasts stands at its name already. One that another workstation of the
// installation made, or the program itself, is taken and the step writes in it; so is
// the user's own where no other account could have put it. A private folder of the
// user's that another account renamed to that name is left as it was, and the step
// stops saying why.
void TestCartelleScambiate::cartellaTrovata()
{
    QFETCH(int, passo);
    QFETCH(QString, tipo);
    QFETCH(int, modoProgramma);
    QFETCH(Trovata, trovata);
    QFETCH(bool, presa);
    const Passo& p = passi()[size_t(passo)];
    Installazione i(tipo, mode_t(modoProgramma));
    const QString cartella = i.a.percorso(QFile::decodeName(p.cartella));
    const QByteArray nome = QFile::encodeName(cartella);
    int fd = -1;
    switch (trovata) {
    case Trovata::Privata:
        fd = creaPrivata(cartella);
        break;
    case Trovata::DAltraPostazione:
        QVERIFY(QDir().mkdir(cartella));
        QCOMPARE(::chown(nome.constData(), 12345, i.gruppo), 0);
        QCOMPARE(::chmod(nome.constData(), 02770), 0);
        fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY);
        break;
    case Trovata::DelProgramma:
        p.azione(i.archivio);
        fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY);
        break;
    }
    QVERIFY(fd >= 0);
    const auto chiudi = qScopeGuard([&] { ::close(fd); });
    const Contenuto prima = ContenutoDi(fd);

    QString errore;
    try {
        p.azione(i.archivio);
    } catch (const ErroreVB& e) {
        errore = e.Description();
    }

    if (presa) {
        QCOMPARE(errore, QString());
        QVERIFY(!ContenutoDi(fd).file.isEmpty());
        if (trovata != Trovata::DelProgramma)
            QVERIFY(ContenutoDi(fd) != prima);
    } else {
        QVERIFY2(errore.contains("al suo nome c'è già una cartella che il programma non ha creato"),
                 qPrintable(errore));
        QVERIFY(ContenutoDi(fd) == prima);
    }
}

void TestCartelleScambiate::vuotaScambiataAllaNascita_data()
{
    privataIntatta_data();
}

// The member exchanges the folder the step has just made, before the program opens it,
// with an empty private folder of the user's (drwx--S---), born a while before: the
// program never takes it, gives it no access and never removes it, whether the step
// then stops with its box or goes on.
void TestCartelleScambiate::vuotaScambiataAllaNascita()
{
    QFETCH(int, passo);
    const Passo& p = passi()[size_t(passo)];
    Installazione i;
    const QByteArray privata = QFile::encodeName(i.a.percorso(QFile::decodeName(NomePrivata)));
    QCOMPARE(::mkdir(privata.constData(), 0700), 0);
    QCOMPARE(::chmod(privata.constData(), 02700), 0);
    const int fd = ::open(privata.constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    const auto chiudi = qScopeGuard([&] { ::close(fd); });
    struct statx nascita{};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &nascita) != 0 || (nascita.stx_mask & STATX_BTIME) == 0)
        QSKIP("the file system gives no birth time");
    const Contenuto prima = ContenutoDi(fd);
    // Past the tick of the file system's clock the folder was born in.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    const CartellaAperta programma(::open(QFile::encodeName(i.a.cartella()).constData(), O_RDONLY | O_DIRECTORY));
    int scambi = 0;
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        if (scambi == 0 && nome.startsWith(p.cartella)
            && ::renameat2(programma.fd(), nome.constData(), programma.fd(), NomePrivata.constData(), RENAME_EXCHANGE)
                == 0)
            ++scambi;
    });
    const auto senzaScambi = qScopeGuard([] { ImpostaTraDuePassi({}); });
    try {
        p.azione(i.archivio);
    } catch (const ErroreVB&) {
        // The step gave up with its box: what counts is what it left untouched.
    }

    QCOMPARE(scambi, 1);
    struct stat st{};
    QCOMPARE(::fstat(fd, &st), 0);
    QVERIFY2(st.st_nlink > 0, "cartella privata rimossa");
    QVERIFY2(ContenutoDi(fd) == prima, "cartella privata toccata");
}

QTEST_MAIN(TestCartelleScambiate)
#include "tst_cartellescambiate.moc"
