// Another account of the group watches the shared program folder of a Multiutenza
// installation and, the moment the program makes a folder there, exchanges it with a
// private folder of the user in the same folder (any member may rename the entries of a
// group folder without the sticky bit). Whatever step makes the folder, and whenever the
// exchange lands, the private folder keeps its names, its bytes and its mode.
#include "Ambiente.h"
#include "ArchivioBaseDati.h"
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

#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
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
// folder goes, so that the next round makes its folders anew.
void riportaAlPrincipio(const QString& programma, ino_t privata)
{
    const QDir cartella(programma);
    const QStringList tenuti{"QZ41VMK.db", "QZ41VMK.key", "QZ41VMK.db.lck", "QZ41VMK.INI"};
    QString dovePrivata;
    for (const QString& nome : cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st{};
        if (::lstat(QFile::encodeName(cartella.filePath(nome)).constData(), &st) == 0 && st.st_ino == privata)
            dovePrivata = nome;
        else if (!tenuti.contains(nome) && !QDir(cartella.filePath(nome)).removeRecursively())
            QFile::remove(cartella.filePath(nome));
    }
    if (dovePrivata != QFile::decodeName(NomePrivata))
        QDir().rename(cartella.filePath(dovePrivata), cartella.filePath(QFile::decodeName(NomePrivata)));
}

// A Multiutenza installation whose program folder the group shares (drwxrws---), its
// database open, and an archive of it outside.
struct Installazione {
    Ambiente a{QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo=Multiutenza")};
    gid_t gruppo = gruppoDiProva();
    QTemporaryDir altrove;
    QString archivio = altrove.filePath("copia.zip");

    Installazione()
    {
        const QByteArray programma = QFile::encodeName(a.cartella());
        if (::chown(programma.constData(), uid_t(-1), gruppo) != 0 || ::chmod(programma.constData(), 02770) != 0)
            qFatal("cartella del programma");
        Stato::TipoInstallazione = QStringLiteral("Multiutenza");
        a.apriDB();
        salva(archivio);
    }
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
    Scambiatore altro(i.a.cartella(), NomePrivata, [&](const QByteArray& nome) { return nome.startsWith(p.cartella); });
    for (const int attesa : AttesePrimaDelloScambio) {
        altro.arma(attesa);
        try {
            p.azione(i.archivio);
        } catch (const ErroreVB&) {
            // The step gave up with its box: what counts is what it left untouched.
        }
        altro.disarma();
        if (ContenutoDi(fdPrivata) != prima)
            toccata << QString::number(attesa) + " µs";
        riportaAlPrincipio(i.a.cartella(), st.st_ino);
    }

    QVERIFY2(toccata.isEmpty(), qPrintable("cartella privata toccata con lo scambio dopo " + toccata.join(", ")));
    QVERIFY(altro.scambi() > 0);
}

void TestCartelleScambiate::cartellaTrovata_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<bool>("dAltraPostazione");
    for (size_t i = 0; i < passi().size(); ++i) {
        const Passo& p = passi()[i];
        if (p.cartella.startsWith('.') || p.cartella == "DBUnzip")
            continue;
        QTest::addRow("%s: cartella privata dell'utente", p.nome) << int(i) << false;
        QTest::addRow("%s: cartella di un'altra postazione", p.nome) << int(i) << true;
    }
}

// A folder that lasts stands at its name already: one that another workstation of the
// installation made (another account's, of the folder's group, 02770) is taken and the
// step writes in it; a private folder of the user's that another account renamed to
// that name is left as it was, and the step stops saying why.
void TestCartelleScambiate::cartellaTrovata()
{
    QFETCH(int, passo);
    QFETCH(bool, dAltraPostazione);
    const Passo& p = passi()[size_t(passo)];
    Installazione i;
    const QString cartella = i.a.percorso(QFile::decodeName(p.cartella));
    int fd = -1;
    if (dAltraPostazione) {
        const QByteArray nome = QFile::encodeName(cartella);
        QVERIFY(QDir().mkdir(cartella));
        QCOMPARE(::chown(nome.constData(), 12345, i.gruppo), 0);
        QCOMPARE(::chmod(nome.constData(), 02770), 0);
        fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY);
    } else {
        fd = creaPrivata(cartella);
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

    if (dAltraPostazione) {
        QCOMPARE(errore, QString());
        QVERIFY(!ContenutoDi(fd).file.isEmpty());
    } else {
        QVERIFY2(errore.contains("al suo nome c'è già una cartella che il programma non ha creato"),
                 qPrintable(errore));
        QVERIFY(ContenutoDi(fd) == prima);
    }
}

QTEST_MAIN(TestCartelleScambiate)
#include "tst_cartellescambiate.moc"
