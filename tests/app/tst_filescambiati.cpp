// Another account of the group watches the shared program folder of a Multiutenza
// installation and, the moment the program makes a file there (or a folder for it, or a
// file in a folder it made there), exchanges it with a private file of the user in the
// program folder (any member may rename the entries of a group folder without the sticky
// bit). Whatever the step and
// whenever the exchange lands, the private file keeps its name, its bytes and its mode,
// and gets no other name; the step ends with its own box, or goes on with its own file.
#include "Ambiente.h"
#include "ArchivioBaseDati.h"
#include "BaseDati.h"
#include "ChiaveBaseDati.h"
#include "CartellaTiene.h"
#include "CartelleScambiate.h"
#include "CopiaDiRiserva.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QtTest>

#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray NomePrivato = "segreto.txt";
const QByteArray TestoPrivato = "privato: solo dell'utente\n";
// Each round lets the step run a little longer before the exchange, so that it lands
// at every step of the work: at once, while the file is written, and later on.
const int AttesePrimaDelloScambio[] = {0, 0, 0, 10, 20, 50, 100, 200, 1000, 3000, 8000};

gid_t gruppoDiProva()
{
    const group* g = ::geteuid() == 0 ? ::getgrnam("nogroup") : nullptr;
    return g ? g->gr_gid : ::getegid();
}

QString salva(const QString& archivio)
{
    CorsiDB().Close();
    QString motivo;
    SalvaArchivio(archivio, motivo);
    return motivo;
}

// One step that makes a file in the program folder: the names of what it makes there,
// and what the user does.
struct Passo {
    const char* nome;
    std::function<bool(const QByteArray& nome)> bersaglio;
    std::function<void(const QString& archivio, const QString& altroArchivio)> azione;
};

// A name of the program folder itself (the watcher names an item of a folder made there
// "folder/name") that begins so.
bool inizia(const QByteArray& nome, std::initializer_list<const char*> inizi)
{
    return !nome.contains('/') && std::any_of(inizi.begin(), inizi.end(), [&](const char* inizio) { return nome.startsWith(inizio); });
}

void apri()
{
    if (!CorsiDB().aperta())
        CorsiDB().Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
}

// The exit copy, which a SERVER workstation makes as the program ends.
void copiaDUscita(const QString&, const QString&)
{
    apri();
    CopiaDiRiserva();
}

const std::vector<Passo>& passi()
{
    static const std::vector<Passo> elenco{
        {"candidata del recupero", [](const QByteArray& n) { return inizia(n, {".ripristino-"}); },
         [](const QString& a, const QString&) {
             CorsiDB().Close();
             RecuperaArchivio(a, CopiaSostituita::Nessuna);
         }},
        {"chiave del recupero dall'archivio di un'altra installazione",
         [](const QByteArray& n) { return inizia(n, {".chiave-", ".QZ41VMK.key."}); },
         [](const QString&, const QString& altro) {
             CorsiDB().Close();
             RecuperaArchivio(altro, CopiaSostituita::Nessuna);
         }},
        {"copia d'uscita",
         [](const QByteArray& n) {
             return (inizia(n, {"backup.00"}) && n.endsWith(".tmp")) || (inizia(n, {".backup.00"}) && !n.contains(".key"));
         },
         copiaDUscita},
        {"chiave della copia d'uscita", [](const QByteArray& n) { return inizia(n, {".chiave-", ".backup.001.key."}); },
         copiaDUscita},
        {"marcatore della copia d'uscita", [](const QByteArray& n) { return inizia(n, {".001.lst."}); },
         copiaDUscita},
        {"copia dell'aggiornamento", [](const QByteArray& n) { return inizia(n, {"QZ41VMK.db_BAK", ".QZ41VMK.db_BAK."}); },
         [](const QString&, const QString&) {
             apri();
             Crea_DB_Backup(Stato::PercorsoDB);
         }},
        {"copia dell'aggiornamento rimessa al posto della base dati",
         [](const QByteArray& n) { return n == "QZ41VMK.db_BAK"; },
         [](const QString&, const QString&) {
             apri();
             if (Crea_DB_Backup(Stato::PercorsoDB))
                 Ripristina_DB_Backup(Stato::PercorsoDB);
         }},
        {"copia della base dati nel salvataggio",
         [](const QByteArray& n) { return n.startsWith(".salvataggio-") && n.endsWith("/QZ41VMK.db"); },
         [](const QString& a, const QString&) { salva(a); }},
        {"base dati estratta dal recupero", [](const QByteArray& n) { return n == "DBUnzip/QZ41VMK.db"; },
         [](const QString& a, const QString&) {
             CorsiDB().Close();
             RecuperaArchivio(a, CopiaSostituita::Nessuna);
         }},
        {"chiave estratta dal recupero", [](const QByteArray& n) { return n == "DBUnzip/QZ41VMK.key"; },
         [](const QString& a, const QString&) {
             CorsiDB().Close();
             RecuperaArchivio(a, CopiaSostituita::Nessuna);
         }},
    };
    return elenco;
}

// A Multiutenza installation whose program folder the group shares (drwxrws---), its
// database open, an archive of it and one of another installation (another key)
// outside, and a private file of the user's (0600) in the program folder.
struct Installazione {
    QTemporaryDir altrove;
    QString altroArchivio = altrove.filePath("altra.zip");
    bool altroSalvato = [this] {
        Ambiente altra;
        altra.apriDB();
        return salva(altroArchivio).isEmpty();
    }();
    Ambiente a{QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo=Multiutenza")};
    QString archivio = altrove.filePath("copia.zip");
    QByteArray baseDati;
    QByteArray chiave;
    int privato = -1;
    struct stat st{};

    Installazione()
    {
        const QByteArray programma = QFile::encodeName(a.cartella());
        if (::chown(programma.constData(), uid_t(-1), gruppoDiProva()) != 0 || ::chmod(programma.constData(), 02770) != 0)
            qFatal("cartella del programma");
        Stato::TipoInstallazione = QStringLiteral("Multiutenza");
        a.apriDB();
        salva(archivio);
        baseDati = leggiFile(a.percorsoDB());
        chiave = leggiFile(PercorsoFileChiave(a.percorsoDB()));
        const QByteArray segreto = QFile::encodeName(a.percorso(QFile::decodeName(NomePrivato)));
        scriviFile(QFile::decodeName(segreto), TestoPrivato);
        ::chmod(segreto.constData(), 0600);
        privato = ::open(segreto.constData(), O_RDONLY);
        ::fstat(privato, &st);
    }
    ~Installazione() { ::close(privato); }

    // Where the private file stands now, "" when nowhere in the program folder or a
    // folder in it ("folder/name").
    QString nomeDelPrivato(const QString& sotto = QString()) const
    {
        const QDir cartella(a.percorso(sotto));
        const QString prima = sotto.isEmpty() ? QString() : sotto + "/";
        for (const QString& nome : cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat voce{};
            if (::lstat(QFile::encodeName(cartella.filePath(nome)).constData(), &voce) != 0)
                continue;
            if (voce.st_ino == st.st_ino)
                return prima + nome;
            const QString dentro = sotto.isEmpty() && S_ISDIR(voce.st_mode) ? nomeDelPrivato(nome) : QString();
            if (!dentro.isEmpty())
                return dentro;
        }
        return QString();
    }

    // What is wrong with the private file after a round in which the other account put
    // it at `scambiato` ("" for none), or nothing; it goes back to its name.
    QString toccato(const QString& scambiato)
    {
        const QString dove = nomeDelPrivato();
        struct stat ora{};
        ::fstat(privato, &ora);
        QFile f;
        f.open(::dup(privato), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        f.seek(0);
        QStringList torto;
        if (dove.isEmpty() || (dove != QFile::decodeName(NomePrivato) && dove != scambiato))
            torto << "al nome '" + dove + "'";
        if ((ora.st_mode & 07777) != 0600)
            torto << "modo " + QString::number(ora.st_mode & 07777, 8);
        if (ora.st_nlink != 1)
            torto << QString::number(ora.st_nlink) + " nomi";
        if (f.readAll() != TestoPrivato)
            torto << "contenuto cambiato";
        const QByteArray daQui = QFile::encodeName(a.percorso(dove));
        const QByteArray alNome = QFile::encodeName(a.percorso(QFile::decodeName(NomePrivato)));
        if (!dove.isEmpty() && dove != QFile::decodeName(NomePrivato)
            && ::renameat2(AT_FDCWD, daQui.constData(), AT_FDCWD, alNome.constData(), RENAME_EXCHANGE) != 0)
            ::rename(daQui.constData(), alNome.constData());
        return torto.join(", ");
    }

    // Every entry of the program folder but the installation's own files and the private
    // file goes, so that the next round makes its files anew; the database and its key
    // are as they were before the first round (a restore replaced them).
    void riportaAlPrincipio()
    {
        CorsiDB().Close();
        scriviFile(a.percorsoDB(), baseDati);
        scriviFile(PercorsoFileChiave(a.percorsoDB()), chiave);
        const QStringList tenuti{"QZ41VMK.db", "QZ41VMK.key", "QZ41VMK.db.lck", "QZ41VMK.INI",
                                 QFile::decodeName(NomePrivato)};
        for (const QString& nome : contenutoCartella(a.cartella())) {
            if (!tenuti.contains(nome))
                rimuovi(a.percorso(nome));
        }
    }
};

} // namespace

class TestFileScambiati : public QObject {
    Q_OBJECT
private slots:
    void privatoIntatto_data();
    void privatoIntatto();
};

void TestFileScambiati::privatoIntatto_data()
{
    QTest::addColumn<int>("passo");
    for (size_t i = 0; i < passi().size(); ++i)
        QTest::newRow(passi()[i].nome) << int(i);
}

void TestFileScambiati::privatoIntatto()
{
    QFETCH(int, passo);
    const Passo& p = passi()[size_t(passo)];
    Installazione i;
    QVERIFY(i.altroSalvato);
    QVERIFY(i.privato >= 0);
    SALTA_SE_NON_TIENE(i.a.cartella(), Tiene::ScambioDiNomi);

    QStringList toccato;
    QStringList senzaScambio;
    Scambiatore altro(i.a.cartella(), NomePrivato, p.bersaglio, VociScambiate::AncheNelleCartelle);
    for (const int attesa : AttesePrimaDelloScambio) {
        const bool provato = GiroDelloScambio(attesa, [&] {
            const int scambiPrima = altro.scambi();
            DialoghiScriptati::pulisci();
            DialoghiScriptati::accoda(vbOK);
            altro.arma(attesa);
            try {
                p.azione(i.archivio, i.altroArchivio);
            } catch (const ErroreVB&) {
                // The step gave up with its box: what counts is what it left untouched.
            }
            altro.disarma();
            const bool scambiato = altro.scambi() > scambiPrima;
            const QString torto = i.toccato(scambiato ? QFile::decodeName(altro.ultimoScambiato()) : QString());
            if (!torto.isEmpty())
                toccato << QString::number(attesa) + " µs: " + torto;
            DialoghiScriptati::pulisci();
            i.riportaAlPrincipio();
            return scambiato;
        });
        if (!provato)
            senzaScambio << QString::number(attesa) + " µs";
    }

    QVERIFY2(toccato.isEmpty(), qPrintable("file privato toccato con lo scambio dopo " + toccato.join("; ")));
    QVERIFY2(senzaScambio.isEmpty(), qPrintable("nessuno scambio dopo " + senzaScambio.join(", ")));
}

QTEST_MAIN(TestFileScambiati)
#include "tst_filescambiati.moc"
