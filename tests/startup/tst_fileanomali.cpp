// What another account of a shared program folder can put at the names the program
// reads: a pipe, a link to an endless device, a huge sparse file, a folder. Each is met
// where the user meets it (the start, the table load, the log window) and must give at
// once the box of a file that is missing or cannot be read: no wait, no memory beyond a
// file's own size. Outside the sanitizer build the process runs with 4 GiB of address
// space, so that a reader taking in the whole device fails here and not on the machine;
// an alarm ends a reader that waits on the pipe.
#include "Ambiente.h"
#include "Avvio.h"
#include "BloccoBaseDati.h"
#include "CartellaTiene.h"
#include "ChiaveBaseDati.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FineDelProgramma.h"
#include "Inizializza.h"
#include "Main.h"
#include "MDI_Main.h"
#include "MsgBox.h"
#include "SplashScreen.h"
#include "TabelleDecodifica.h"
#include "VisLog.h"

#include <QElapsedTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QZ_CON_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_CON_SANITIZER 1
#endif
#endif

namespace {

enum class Nome { Chiave, INI, Blocco, Aiuto, Tabella, Log };
enum class Cosa { Pipe, Dispositivo, Enorme, Cartella };

constexpr qint64 UnGiB = qint64(1) << 30;
constexpr qint64 LimiteIndirizzi = 4 * UnGiB;
constexpr long CrescitaMassimaKiB = 256 * 1024;
constexpr qint64 AttesaMassimaMs = 1000;
constexpr unsigned SecondiAllarme = 20;

const QString TitoloInizializzazione = QStringLiteral("Errore di inizializzazione");

void pianta(const QString& percorso, Cosa cosa)
{
    QFile::remove(percorso);
    const QByteArray nome = QFile::encodeName(percorso);
    switch (cosa) {
    case Cosa::Pipe:
        QCOMPARE(::mkfifo(nome.constData(), 0600), 0);
        break;
    case Cosa::Dispositivo:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), percorso));
        break;
    case Cosa::Enorme: {
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const bool allungato = ::ftruncate(fd, UnGiB) == 0;
        ::close(fd);
        QVERIFY(allungato);
        break;
    }
    case Cosa::Cartella:
        QVERIFY(QDir().mkdir(percorso));
        break;
    }
}

long memoriaMassimaKiB()
{
    struct rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

struct Atteso {
    QString testo; // the box's text starts with it
    QString titolo;
    int stile;
    bool fine; // the program ends
};

} // namespace

Q_DECLARE_METATYPE(Nome)
Q_DECLARE_METATYPE(Cosa)

class TestFileAnomali : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileAlPostoDelProprio_data();
    void fileAlPostoDelProprio();
    void collegamentoAllaChiave_data();
    void collegamentoAllaChiave();
    void collegamentoAlFileDiBlocco_data();
    void collegamentoAlFileDiBlocco();

private:
    void prepara(const QString& tipo);
    QString percorsoDi(Nome nome) const;
    Atteso attesoPer(Nome nome, Cosa cosa) const;
    bool incontra(Nome nome);
    std::unique_ptr<Ambiente> a_;
};

void TestFileAnomali::initTestCase()
{
#ifndef QZ_CON_SANITIZER
    const struct rlimit limite{rlim_t(LimiteIndirizzi), rlim_t(LimiteIndirizzi)};
    QCOMPARE(::setrlimit(RLIMIT_AS, &limite), 0);
#endif
}

void TestFileAnomali::init()
{
    prepara(QStringLiteral("StandAlone"));
    ::alarm(SecondiAllarme);
}

void TestFileAnomali::prepara(const QString& tipo)
{
    a_.reset();
    a_ = std::make_unique<Ambiente>(
        Ambiente::iniPredefinito().replace("Tipo=StandAlone", "Tipo=" + tipo)
        + "\n[CONNESSIONE]\nNREG=http://127.0.0.1/nreg.asp");
    scriviFile(a_->percorso("QZ41VMK.html"), QByteArray("<html></html>"));
}

void TestFileAnomali::cleanup()
{
    ::alarm(0);
    ScaricaMain();
    ScaricaMDI_Main();
    ScaricaSplash();
    ScaricaAvvio();
    CorsiDB().Close();
    a_.reset();
}

QString TestFileAnomali::percorsoDi(Nome nome) const
{
    switch (nome) {
    case Nome::Chiave:
        return PercorsoFileChiave(a_->percorsoDB());
    case Nome::INI:
        return a_->percorso("QZ41VMK.INI");
    case Nome::Blocco:
        return PercorsoFileBlocco(a_->percorsoDB());
    case Nome::Aiuto:
        return a_->percorso("QZ41VMK.html");
    case Nome::Tabella:
        return a_->percorso("Asse.txt");
    case Nome::Log:
        return a_->percorso("Scarico.log");
    }
    return {};
}

Atteso TestFileAnomali::attesoPer(Nome nome, Cosa cosa) const
{
    switch (nome) {
    case Nome::Chiave:
        return {"Errore " + QString::number(ErrBaseDati) + "\nImpossibile leggere la chiave della base dati",
                TitoloInizializzazione, vbCritical, true};
    case Nome::INI:
        return {"Impossibile leggere il file " + percorsoDi(nome), TitoloInizializzazione, vbCritical, true};
    case Nome::Blocco:
        return {"Errore " + QString::number(ErrBaseDati) + "\nImpossibile aprire il file di blocco",
                TitoloInizializzazione, vbCritical, true};
    case Nome::Aiuto:
        return {"File di Aiuto non presente", "Imposta Aiuto", vbExclamation, false};
    case Nome::Tabella:
        return {"Errore  75 --> Errore di accesso al percorso/file (" + percorsoDi(nome)
                    + ")\ndurante l'aggiornamento della tabella Asse",
                "Installazione/Aggiornamento tabelle di decodifica", vbCritical, true};
    case Nome::Log:
        return {"VisLog - 75 - Errore di accesso al percorso/file (" + percorsoDi(nome)
                    + ")\nImpossibile visualizzare il file di log.",
                "QZ41VMK", vbCritical, false};
    }
    return {};
}

// The step where the program first reads the file; true when it ends the program.
bool TestFileAnomali::incontra(Nome nome)
{
    switch (nome) {
    case Nome::INI:
        return terminaIlProgramma(ControllaFileINI);
    case Nome::Chiave:
    case Nome::Blocco:
    case Nome::Aiuto:
        ControllaFileINI();
        return terminaIlProgramma(Inizializza);
    case Nome::Tabella:
        a_->apriDB();
        scriviFile(a_->percorso("installa.tab"), "qualsiasi\r\n");
        return terminaIlProgramma(AggiornaTabelleDecodifica);
    case Nome::Log:
        return terminaIlProgramma([this] { VisLog(percorsoDi(Nome::Log)); });
    }
    return false;
}

void TestFileAnomali::fileAlPostoDelProprio_data()
{
    QTest::addColumn<Nome>("nome");
    QTest::addColumn<Cosa>("cosa");
    const struct {
        const char* nome;
        Nome valore;
    } nomi[] = {{"chiave", Nome::Chiave}, {"INI", Nome::INI},         {"blocco", Nome::Blocco},
                {"aiuto", Nome::Aiuto},   {"tabella", Nome::Tabella}, {"log", Nome::Log}};
    const struct {
        const char* nome;
        Cosa valore;
    } cose[] = {{"pipe", Cosa::Pipe},
                {"collegamento a /dev/zero", Cosa::Dispositivo},
                {"file rado di 1 GiB", Cosa::Enorme},
                {"cartella", Cosa::Cartella}};
    for (const auto& n : nomi)
        for (const auto& c : cose) {
            // The lock file is only locked, never read: a large one is a lock file still.
            if (n.valore == Nome::Blocco && c.valore == Cosa::Enorme)
                continue;
            QTest::addRow("%s, %s", n.nome, c.nome) << n.valore << c.valore;
        }
}

void TestFileAnomali::fileAlPostoDelProprio()
{
    QFETCH(Nome, nome);
    QFETCH(Cosa, cosa);
    if (cosa == Cosa::Pipe)
        SALTA_SE_NON_TIENE(a_->cartella(), Tiene::Pipe);
    pianta(percorsoDi(nome), cosa);
    const Atteso atteso = attesoPer(nome, cosa);
    DialoghiScriptati::accoda(vbOK);
    const long memoriaPrima = memoriaMassimaKiB();
    QElapsedTimer tempo;
    tempo.start();

    const bool fine = incontra(nome);

    QVERIFY2(tempo.elapsed() < AttesaMassimaMs, qPrintable(QString::number(tempo.elapsed()) + " ms"));
    QVERIFY2(memoriaMassimaKiB() - memoriaPrima < CrescitaMassimaKiB,
             qPrintable(QString::number(memoriaMassimaKiB() - memoriaPrima) + " KiB"));
    QCOMPARE(fine, atteso.fine);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QVERIFY2(box.testo.startsWith(atteso.testo), qPrintable(box.testo));
    QCOMPARE(box.titolo, atteso.titolo);
    QCOMPARE(box.stile, atteso.stile);
}

void TestFileAnomali::collegamentoAllaChiave_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("condivisa");
    QTest::newRow("StandAlone nella cartella propria: il collegamento dell'utente") << "StandAlone" << false;
    QTest::newRow("Multiutenza nella cartella del gruppo: mai seguito") << "Multiutenza" << true;
    QTest::newRow("StandAlone nella cartella del gruppo: mai seguito") << "StandAlone" << true;
}

// A link at the key's name leads to a key that opens the database: in the user's own
// folder the user's link, in a folder the group may write possibly another account's,
// whatever the INI says of the installation.
void TestFileAnomali::collegamentoAllaChiave()
{
    QFETCH(QString, tipo);
    QFETCH(bool, condivisa);
    const bool apre = !condivisa;
    prepara(tipo);
    QVERIFY(rendiCondivisa(a_->cartella(), condivisa));
    const QString chiave = PercorsoFileChiave(a_->percorsoDB());
    const QString altrove = a_->percorso("chiave-altrove");
    QVERIFY(QFile::rename(chiave, altrove));
    QVERIFY(QFile::link(altrove, chiave));
    ControllaFileINI();
    DialoghiScriptati::accoda(vbOK);

    QCOMPARE(terminaIlProgramma(Inizializza), !apre);

    QCOMPARE(CorsiDB().aperta(), apre);
    QCOMPARE(DialoghiScriptati::mostrate().size(), apre ? 0 : 1);
    if (!apre)
        QVERIFY(DialoghiScriptati::ultima().testo.contains("Impossibile leggere la chiave della base dati"));
}

void TestFileAnomali::collegamentoAlFileDiBlocco_data()
{
    collegamentoAllaChiave_data();
}

// A link at the lock file's name leads to a private file of the user (0600): in the
// user's own folder it is the user's link, and the lock is taken on the file it leads
// to; in a folder the group may write, where another account may have put it, it is
// replaced by a lock file of the program's own, and the private file is neither changed
// nor locked while the database stays open.
void TestFileAnomali::collegamentoAlFileDiBlocco()
{
    QFETCH(QString, tipo);
    QFETCH(bool, condivisa);
    prepara(tipo);
    QVERIFY(rendiCondivisa(a_->cartella(), condivisa));
    QTemporaryDir propria;
    const QString privato = propria.filePath("privato");
    scriviFile(privato, "privato\n");
    QCOMPARE(::chmod(QFile::encodeName(privato).constData(), 0600), 0);
    const QString blocco = percorsoDi(Nome::Blocco);
    QFile::remove(blocco);
    QVERIFY(QFile::link(privato, blocco));
    ControllaFileINI();

    QVERIFY(!terminaIlProgramma(Inizializza));

    QVERIFY(CorsiDB().aperta());
    QCOMPARE(QFileInfo(blocco).isSymLink(), !condivisa);
    QVERIFY(QFileInfo(blocco).isFile());
    QCOMPARE(leggiFile(privato), QByteArray("privato\n"));
    struct stat st{};
    QCOMPARE(::stat(QFile::encodeName(privato).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0600);
    const int fd = ::open(QFile::encodeName(privato).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    QCOMPARE(libero, condivisa);
}

QTEST_MAIN(TestFileAnomali)
#include "tst_fileanomali.moc"
