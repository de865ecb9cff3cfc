// What the program makes in its program folder, made as the user makes it: on a
// Multiutenza installation every new folder and file belongs to the group of the folder
// that holds it and that group may write it, others never, as the database's files; the
// key files keep their own access. A StandAlone installation makes them as any program
// does, as the account's umask says, in the account's own group. Any account of the
// group may have put a link at a name the program writes: the program's file takes the
// link's place, and the file it pointed to is neither written nor opened to the group.
#include "Ambiente.h"
#include "Avvio.h"
#include "BloccoBaseDati.h"
#include "CartellaAperta.h"
#include "CartellaTiene.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FineDelProgramma.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "Inizializza.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "ScritturaInterrotta.h"
#include "Seldoma.h"
#include "SplashScreen.h"
#include "StBozza.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "Trasmis.h"
#include "clsFileINI.h"
#include "frmBackup.h"
#include "frmMailAggInst.h"

#include <QComboBox>
#include <QDirIterator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <optional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The group the test gives the program folder: one the test's account can hand files
// to, other than its own where it can.
gid_t gruppoDiProva()
{
    const group* g = ::geteuid() == 0 ? ::getgrnam("nogroup") : nullptr;
    return g ? g->gr_gid : ::getegid();
}

// An account that is not the test's, to own what another workstation left.
constexpr uid_t AltroAccount = 12345;

struct Voce {
    ino_t inode;
    mode_t modo;
    gid_t gruppo;
};

// Everything below the folder by its path inside it; a file put in place by a rename
// has a new inode.
QMap<QString, Voce> voci(const QString& cartella)
{
    QMap<QString, Voce> trovate;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        struct stat st{};
        if (::lstat(QFile::encodeName(percorso).constData(), &st) == 0)
            trovate.insert(QDir(cartella).relativeFilePath(percorso), {st.st_ino, st.st_mode, st.st_gid});
    }
    return trovate;
}

QString descrivi(const Voce& v)
{
    return QStringLiteral("%1 gruppo %2").arg(v.modo & 07777, 4, 8, QLatin1Char('0')).arg(v.gruppo);
}

mode_t maschera()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// What a made entry must be: "" when it is as it must. A file that replaces a regular
// file, or copies one, keeps that file's modes (`modello`), in the shared folder never
// wider than the installation's access; a key file always has the installation's.
QString difetto(const QString& nome, const Voce& v, bool multiutenza, gid_t gruppo,
                std::optional<mode_t> modello = std::nullopt)
{
    const mode_t modo = v.modo & 07777;
    const bool chiave = nome.endsWith(QLatin1String(".key"));
    // The mark of a folder the program made: the group reads it, only its owner writes it.
    const bool marca = nome.endsWith(QLatin1String("/.cartella-del-programma"));
    const bool tenuti = modello.has_value() && !chiave;
    const mode_t limite = tenuti ? modello.value_or(0) & 0777 : 0777;
    bool giusta = false;
    if (!multiutenza)
        giusta = (tenuti ? modo == limite : !(modo & maschera())) && v.gruppo == ::getegid()
            && (!chiave || modo == 0600);
    else if (S_ISDIR(v.modo))
        giusta = modo == 0770 && v.gruppo == gruppo;
    else
        giusta = modo == ((chiave || marca ? 0640 : 0660) & limite) && v.gruppo == gruppo;
    return giusta ? QString() : nome + ": " + descrivi(v);
}

// The modes the entry must keep: those of the regular file it replaced or copied. The
// database put in place by a restore takes the database's access instead.
std::optional<mode_t> modelloDi(const QString& nome, const QMap<QString, Voce>& prima,
                                const QMap<QString, QString>& copie)
{
    const QString origine = copie.value(nome, nome);
    if ((!copie.contains(nome) && nome.endsWith(QLatin1String(".db"))) || !prima.contains(origine)
        || !S_ISREG(prima.value(origine).modo))
        return std::nullopt;
    return prima.value(origine).modo;
}

void rispondiEmail()
{
    quandoAppare<frmMailAggInst>([](frmMailAggInst& f) {
        casella(f, "txtEMail")->setText(QStringLiteral("mario.rossi@example.it"));
        controllo<QToolButton>(f, "imgConferma")->click();
    });
}

void chiudiBackup(frmBackup* f)
{
    pulsante(*f, "cmdEsci_0")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a place is given: the installation, and a folder outside its program folder.
struct Postazione {
    Ambiente& a;
    QString altrove;
};

// One place that makes files: what it needs before (not counted), what the user does,
// some of the entries it makes (wildcards), the names it writes where a link is put
// beforehand, the names beside them where a link is put that it must never follow
// (a file it does not write, or only gives access to), and the copies it makes of the
// files the installation has (copy, original).
struct Luogo {
    const char* nome;
    std::function<void(Postazione&)> prepara;
    std::function<void(Postazione&)> azione;
    QStringList attesi;
    QStringList scritti = {};
    QStringList evitati = {};
    QMap<QString, QString> copie = {};
};

void uscitaServer(Postazione&)
{
    Main m;
    m.Form_Load();
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, m.cmdEsci_Click());
}

const std::vector<Luogo>& luoghi()
{
    static const std::vector<Luogo> elenco{
        {"stampa definitiva", [](Postazione& p) { p.a.copiaModelliStampa(); },
         [](Postazione&) {
             Trasmis t;
             t.show();
             DialoghiScriptati::accoda(vbOK);
             quandoAppare<StBozza>([](StBozza& d) {
                 pulsante(d, "cmdSt")->click();
                 pulsante(d, "cmdAnnSt")->click();
             });
             pulsante(t, "cmdStampa")->click();
         },
         {"*.pdf"}, {"QZ41VMK-D56--Domanda1234.pdf"}},
        {"copia della trasmissione",
         [](Postazione&) {
             CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere});
             Stato::DomandaStampataCorrente = true;
             Ambiente::azzeraImpostazioniUtente();
             RegistraFinestraEmail([](QWidget* padre) { frmMailAggInst(padre).exec(); });
         },
         [](Postazione& p) {
             Trasmis t;
             t.show();
             DialoghiScriptati::accoda(vbNo); // no version check
             if (QFileInfo::exists(p.a.percorso("TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere)))
                 DialoghiScriptati::accoda(vbYes); // the copy there is replaced
             DialoghiScriptati::accoda(vbOK);
             rispondiEmail();
             pulsante(t, "cmdSalva")->click();
         },
         {"TrasmissioniQZ41VMK", "TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere, NomeFileDaTrasmettere},
         {"TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere, NomeFileDaTrasmettere}},
        {"salvataggio nella cartella del programma", [](Postazione&) {},
         [](Postazione& p) {
             auto* f = new frmBackup();
             f->show();
             casella(*f, "txtFileBak")->setText(p.a.percorso("copia.zip"));
             DialoghiScriptati::accoda(vbOK);
             pulsante(*f, "cmdConfermaBak")->click();
             chiudiBackup(f);
         },
         {"copia.zip", "QZ41VMK.INI"}, {"copia.zip"}, {"QZ41VMK.INI"},
         // The archive holds the key: it is never readable by more than the key.
         {{"copia.zip", "QZ41VMK.key"}}},
        {"recupero che conserva la base dati sostituita",
         [](Postazione& p) {
             creaArchivio(p.altrove + "/archivio.zip",
                          {{"QZ41VMK.db", p.a.copiaBaseDati()},
                           {"QZ41VMK.key", leggiFile(PercorsoFileChiave(p.a.percorsoDB()))}});
         },
         [](Postazione& p) {
             auto* f = new frmBackup();
             f->show();
             controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(1);
             opzione(*f, "optAll")->click();
             casella(*f, "txtFileZip")->setText(p.altrove + "/archivio.zip");
             DialoghiScriptati::accoda(vbOK);
             pulsante(*f, "cmdConfermaZip")->click();
             chiudiBackup(f);
         },
         {"BackupDB", "BackupDB/QZ41VMK.db", "BackupDB/QZ41VMK.key", "QZ41VMK.db"},
         {"BackupDB/QZ41VMK.db", "BackupDB/QZ41VMK.key"},
         {},
         {{"BackupDB/QZ41VMK.db", "QZ41VMK.db"}}},
        {"uscita di una postazione SERVER", [](Postazione&) {}, uscitaServer, {"backup.001", "backup.001.key", "001.lst"},
         {"backup.001", "backup.001.key"},
         {},
         {{"backup.001", "QZ41VMK.db"}}},
        {"seconda uscita di una postazione SERVER",
         [](Postazione& p) { scriviFile(p.a.percorso("001.lst"), "\"ultimo backup\"\r\n"); }, uscitaServer,
         {"backup.002", "backup.002.key", "002.lst"}, {"002.lst"}},
        {"tabelle caricate all'avvio",
         [](Postazione& p) {
             scriviFile(p.a.percorso("installa.tab"), "qualsiasi\r\n");
             scriviFile(p.a.percorso("Asse.txt"), "INSTALLAZIONE\r\n#A9#,#NUOVO#\r\n");
         },
         [](Postazione&) { AggiornaTabelleDecodifica(); },
         {"Car", "Car/Asse.txt"}, {"Car/Asse.txt"},
         {},
         {{"Car/Asse.txt", "Asse.txt"}}},
        {"avvio dopo un'interruzione",
         [](Postazione& p) {
             CorsiDB().Close();
             LasciaScritturaInterrotta(p.a.percorsoDB());
             scriviFile(p.a.percorso("QZ41VMK.html"), QByteArray());
         },
         [](Postazione&) {
             ControllaFileINI();
             Inizializza();
         },
         {"BaseDati.log"}, {"BaseDati.log"}, {"QZ41VMK.db.lck"}},
    };
    return elenco;
}

const Luogo& luogoDi(const QString& nome)
{
    const auto l = std::find_if(luoghi().cbegin(), luoghi().cend(), [&](const Luogo& x) { return x.nome == nome; });
    if (l == luoghi().cend())
        qFatal("luogo %s", qPrintable(nome));
    return *l;
}

// The program folder shared with a group the test's account hands files to, its
// database open and the application to print and transmit in it.
struct Installazione {
    Ambiente a;
    gid_t gruppo = gruppoDiProva();
    QTemporaryDir altrove;
    Postazione p{a, altrove.path()};

    explicit Installazione(const QString& tipo) : a(iniPer(tipo))
    {
        const QByteArray cartella = QFile::encodeName(a.cartella());
        QCOMPARE(::chown(cartella.constData(), uid_t(-1), gruppo), 0);
        QCOMPARE(::chmod(cartella.constData(), 0770), 0);
        Stato::TipoInstallazione = tipo;
        a.apriDB();
        InserisciDomandaDaTrasmettere();
    }

    static QString iniPer(const QString& tipo)
    {
        return QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo=" + tipo)
            + "\n[CONNESSIONE]\nNREG=http://127.0.0.1/servizi/nreg.asp";
    }
};

// A file outside the program folder, its owner's alone, and what it holds.
struct Bersaglio {
    QString percorso;
    QByteArray byte;
};

// Puts at the name a link to a new private file outside the folder; the file holds what
// the name held, so that whatever the program reads there it still reads. A folder it
// needs is made as the installation makes it, in the program folder's group.
Bersaglio collega(Installazione& i, const QString& nome)
{
    const QString percorso = i.a.percorso(nome);
    const QString cartella = QFileInfo(percorso).path();
    const bool nuova = !QFileInfo::exists(cartella);
    if (QDir().mkpath(cartella))
        ::chown(QFile::encodeName(cartella).constData(), uid_t(-1), i.gruppo);
    // A folder made here as a workstation of the installation makes it.
    if (nuova)
        ::chmod(QFile::encodeName(cartella).constData(), 0770);
    const Bersaglio b{i.altrove.filePath(QString(nome).replace(u'/', u'_')),
                      QFileInfo::exists(percorso) ? leggiFile(percorso) : QByteArray("privato\n")};
    scriviFile(b.percorso, b.byte);
    ::chmod(QFile::encodeName(b.percorso).constData(), 0600);
    QFile::remove(percorso);
    if (!QFile::link(b.percorso, percorso))
        qFatal("link");
    return b;
}

// What another account puts at a name in place of the program's file.
enum class Scambio { Collegamento, Pipe, Cartella };

void metti(Scambio scambio, const QString& percorso, const QString& fuori)
{
    QFile::remove(percorso);
    const QByteArray nome = QFile::encodeName(percorso);
    switch (scambio) {
    case Scambio::Collegamento:
        QVERIFY(QFile::link(fuori, percorso));
        break;
    case Scambio::Pipe:
        QCOMPARE(::mkfifo(nome.constData(), 0660), 0);
        break;
    case Scambio::Cartella:
        QVERIFY(QDir().mkdir(percorso));
        break;
    }
}

// "" when the file outside holds what it held, with its owner's access alone.
QString toccato(const QString& nome, const Bersaglio& b)
{
    struct stat st{};
    if (::stat(QFile::encodeName(b.percorso).constData(), &st) != 0)
        return nome + ": il file collegato non c'è più";
    if (leggiFile(b.percorso) != b.byte || (st.st_mode & 07777) != 0600)
        return nome + ": il file collegato è stato toccato, " + descrivi({st.st_ino, st.st_mode, st.st_gid});
    return QString();
}

// A folder of the group (drwxrws---) outside the program folder, as users make one to
// share what the program writes with their colleagues.
QString cartellaDelGruppo(Installazione& i)
{
    const QString cartella = i.altrove.filePath("gruppo");
    const QByteArray nome = QFile::encodeName(cartella);
    if (!QDir().mkdir(cartella) || ::chown(nome.constData(), uid_t(-1), i.gruppo) != 0
        || ::chmod(nome.constData(), 02770) != 0)
        qFatal("cartella del gruppo");
    return cartella;
}

// Another account's link at the name, to a new private file of the user (0600).
Bersaglio collegamentoAltrui(const QString& percorso, const QString& privato)
{
    const Bersaglio b{privato, "privato\n"};
    scriviFile(b.percorso, b.byte);
    ::chmod(QFile::encodeName(b.percorso).constData(), 0600);
    if (!QFile::link(b.percorso, percorso)
        || ::lchown(QFile::encodeName(percorso).constData(), AltroAccount, gid_t(-1)) != 0)
        qFatal("collegamento altrui");
    return b;
}

// How the typed path reaches the program folder's "Salvataggi".
enum class Via { Diretta, CartellaDelProgramma, Sottocartella };

// The archive's path as the user types it: through the program folder, or through a
// link of the user's outside it that leads to the program folder or to "Salvataggi"
// itself.
QString archivioPer(Via via, Installazione& i)
{
    const QString viaCollegamento = i.altrove.filePath("via");
    if (via == Via::Diretta)
        return i.a.cartella() + "Salvataggi/copia.zip";
    const bool sotto = via == Via::Sottocartella;
    if (!QFile::link(sotto ? i.a.percorso("Salvataggi") : i.a.cartella(), viaCollegamento))
        qFatal("collegamento");
    return viaCollegamento + (sotto ? "/copia.zip" : "/Salvataggi/copia.zip");
}

} // namespace

Q_DECLARE_METATYPE(Scambio)
Q_DECLARE_METATYPE(Via)

class TestAccessoInstallazione : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void fileFatti_data();
    void fileFatti();
    void collegamentiNonSeguiti_data();
    void collegamentiNonSeguiti();
    void cartelleCollegate_data();
    void cartelleCollegate();
    void cartellaCambiataTraDuePassi_data();
    void cartellaCambiataTraDuePassi();
    void nomeProvvisorioScambiato_data();
    void nomeProvvisorioScambiato();
    void modiTenuti_data();
    void modiTenuti();
    void collegamentoSeguitoInStandAlone();
    void collegamentoVersoCartellaDelGruppo_data();
    void collegamentoVersoCartellaDelGruppo();
    void cartellaCheSiDichiaraCondivisa_data();
    void cartellaCheSiDichiaraCondivisa();
    void iniCollegatoNonRiscritto_data();
    void iniCollegatoNonRiscritto();
    void fileConAltriNomi_data();
    void fileConAltriNomi();
    void baseDatiFuoriDalProgramma_data();
    void baseDatiFuoriDalProgramma();
    void registroFattoNelFrattempo();
};

void TestAccessoInstallazione::cleanup()
{
    ScaricaMain();
    ScaricaSplash();
    ScaricaAvvio();
    RegistraFinestraEmail({});
    ImpostaTraDuePassi({});
}

void TestAccessoInstallazione::fileFatti_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("luogo");
    for (const QString tipo : {"Multiutenza", "StandAlone"}) {
        for (size_t i = 0; i < luoghi().size(); ++i)
            QTest::newRow(qPrintable(tipo + ": " + luoghi()[i].nome)) << tipo << int(i);
    }
}

void TestAccessoInstallazione::fileFatti()
{
    QFETCH(QString, tipo);
    QFETCH(int, luogo);
    const Luogo& l = luoghi()[size_t(luogo)];
    Installazione i(tipo);
    if (QTest::currentTestFailed())
        return;
    Ambiente& a = i.a;
    const gid_t gruppo = i.gruppo;
    l.prepara(i.p);
    const QMap<QString, Voce> prima = voci(a.cartella());

    l.azione(i.p);
    if (QTest::currentTestFailed())
        return;

    const QMap<QString, Voce> dopo = voci(a.cartella());
    QStringList fatti;
    QStringList difetti;
    for (auto it = dopo.cbegin(); it != dopo.cend(); ++it) {
        if (prima.contains(it.key()) && prima.value(it.key()).inode == it->inode)
            continue;
        fatti << it.key();
        const QString d = difetto(it.key(), *it, tipo == "Multiutenza", gruppo, modelloDi(it.key(), prima, l.copie));
        if (!d.isEmpty())
            difetti << d;
    }
    for (const QString& atteso : l.attesi)
        QVERIFY2(!fatti.filter(QRegularExpression(QRegularExpression::wildcardToRegularExpression(atteso))).isEmpty(),
                 qPrintable(atteso + " non fatto; fatti: " + fatti.join(", ")));
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("; ")));
}

void TestAccessoInstallazione::collegamentiNonSeguiti_data()
{
    fileFatti_data();
}

// In a program folder that the group may write, every name the program writes is a
// regular file of its own afterwards, as the installation gives it, and no link is ever
// followed: also when the INI, which any account of the group may rewrite, says
// StandAlone.
void TestAccessoInstallazione::collegamentiNonSeguiti()
{
    QFETCH(QString, tipo);
    QFETCH(int, luogo);
    const Luogo& l = luoghi()[size_t(luogo)];
    Installazione i(tipo);
    if (QTest::currentTestFailed())
        return;
    l.prepara(i.p);
    QMap<QString, Bersaglio> bersagli;
    for (const QString& nome : l.scritti + l.evitati)
        bersagli.insert(nome, collega(i, nome));
    const QMap<QString, Voce> prima = voci(i.a.cartella());

    l.azione(i.p);
    if (QTest::currentTestFailed())
        return;

    QStringList difetti;
    for (auto it = bersagli.cbegin(); it != bersagli.cend(); ++it)
        difetti << toccato(it.key(), *it);
    const QMap<QString, Voce> dopo = voci(i.a.cartella());
    for (const QString& nome : l.scritti) {
        if (!dopo.contains(nome) || !S_ISREG(dopo.value(nome).modo))
            difetti << nome + ": non è un file del programma";
        else
            difetti << difetto(nome, dopo.value(nome), tipo == "Multiutenza", i.gruppo,
                               modelloDi(nome, prima, l.copie));
    }
    difetti.removeAll(QString());
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("; ")));
}

void TestAccessoInstallazione::cartelleCollegate_data()
{
    QTest::addColumn<QString>("luogo");
    QTest::addColumn<QString>("cartella");
    QTest::newRow("copia della trasmissione") << "copia della trasmissione" << "TrasmissioniQZ41VMK";
    QTest::newRow("copia della base dati") << "recupero che conserva la base dati sostituita" << "BackupDB";
    QTest::newRow("tabelle") << "tabelle caricate all'avvio" << "Car";
}

// A link at the name of a folder the program makes there is replaced by the program's
// folder: nothing is written in the folder it pointed to.
void TestAccessoInstallazione::cartelleCollegate()
{
    QFETCH(QString, luogo);
    QFETCH(QString, cartella);
    const Luogo* l = &luogoDi(luogo);
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    l->prepara(i.p);
    const QString fuori = i.altrove.filePath("fuori");
    QVERIFY(QDir().mkdir(fuori));
    QVERIFY(QFile::link(fuori, i.a.percorso(cartella)));

    l->azione(i.p);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(QDir(fuori).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    const QMap<QString, Voce> dopo = voci(i.a.cartella());
    QVERIFY(S_ISDIR(dopo.value(cartella).modo));
    QCOMPARE(difetto(cartella, dopo.value(cartella), true, i.gruppo), QString());
}

void TestAccessoInstallazione::cartellaCambiataTraDuePassi_data()
{
    QTest::addColumn<bool>("duranteIlMessaggio");
    QTest::addColumn<QString>("errore");
    QTest::newRow("collegamento rimesso appena tolto") << false << "Impossibile creare la cartella";
    QTest::newRow("cartella scambiata durante il messaggio") << true << "Impossibile scrivere il file";
}

// Another account of the group changes the name of the transmission copies' folder
// between two steps of the program: it puts its link back as soon as the program has
// removed it, or swaps the folder, made and checked, for a link while the program asks
// whether to replace the copy there. Nothing is written in the folder outside, and the
// user is told that the copy was not made.
void TestAccessoInstallazione::cartellaCambiataTraDuePassi()
{
    QFETCH(bool, duranteIlMessaggio);
    QFETCH(QString, errore);
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    luogoDi("copia della trasmissione").prepara(i.p);
    const QString fuori = i.altrove.filePath("fuori");
    const QString cartella = i.a.percorso("TrasmissioniQZ41VMK");
    QVERIFY(QDir().mkdir(fuori));
    const auto collegaFuori = [&] {
        QFile::rename(cartella, i.a.percorso("spostata"));
        QVERIFY(QFile::link(fuori, cartella));
    };
    DialoghiScriptati::accoda(vbNo); // no version check
    if (duranteIlMessaggio) {
        scriviFile(cartella + "/" + NomeFileDaTrasmettere, "copia precedente");
        // As a workstation of the installation made it.
        QCOMPARE(::chown(QFile::encodeName(cartella).constData(), uid_t(-1), i.gruppo), 0);
        QVERIFY(rendiCondivisa(cartella, true));
        DialoghiScriptati::accoda(vbYes, collegaFuori);
    } else {
        QVERIFY(QFile::link(fuori, cartella));
        ImpostaTraDuePassi([&, rimesso = false](const QByteArray& nome) mutable {
            if (nome == "TrasmissioniQZ41VMK" && !std::exchange(rimesso, true))
                QFile::link(fuori, cartella);
        });
    }
    DialoghiScriptati::accoda(vbOK);
    Trasmis t;
    t.show();
    rispondiEmail();
    pulsante(t, "cmdSalva")->click();

    QCOMPARE(QDir(fuori).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY2(DialoghiScriptati::ultima().testo.contains(errore), qPrintable(DialoghiScriptati::ultima().testo));
}

void TestAccessoInstallazione::nomeProvvisorioScambiato_data()
{
    QTest::addColumn<QString>("luogo");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("provvisorio");
    QTest::addColumn<bool>("rispostaAlBox");
    QTest::addColumn<Scambio>("scambio");
    const struct {
        const char* riga;
        const char* luogo;
        const char* file;
        const char* provvisorio; // the start of the name the file is written at
        bool rispostaAlBox;      // the box of the failure is one more than the place answers
    } scritture[] = {
        {"stampa definitiva", "stampa definitiva", "QZ41VMK-D56--Domanda1234.pdf", ".QZ41VMK-D56--Domanda1234.pdf.",
         false},
        {"salvataggio", "salvataggio nella cartella del programma", "copia.zip", ".copia.zip.", false},
        {"copia di riserva all'uscita", "uscita di una postazione SERVER", "backup.001", ".backup.001.", true},
    };
    const std::pair<const char*, Scambio> scambi[] = {
        {"collegamento", Scambio::Collegamento}, {"pipe", Scambio::Pipe}, {"cartella", Scambio::Cartella}};
    for (const auto& w : scritture) {
        for (const auto& [nome, scambio] : scambi)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(w.riga, nome)))
                << w.luogo << w.file << w.provvisorio << w.rispostaAlBox << scambio;
    }
}

// Another account of the group swaps the name the program's new file was written at
// for a link, a pipe or a folder of its own just before that file is to take its
// name: nothing of the other account's takes the file's name, the file it links to is
// untouched, and the user is told that the file was not written.
void TestAccessoInstallazione::nomeProvvisorioScambiato()
{
    QFETCH(QString, luogo);
    QFETCH(QString, file);
    QFETCH(QString, provvisorio);
    QFETCH(bool, rispostaAlBox);
    QFETCH(Scambio, scambio);
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    if (scambio == Scambio::Pipe)
        SALTA_SE_NON_TIENE(i.a.cartella(), Tiene::Pipe);
    const Luogo& l = luogoDi(luogo);
    l.prepara(i.p);
    const Bersaglio fuori{i.altrove.filePath("privato"), "privato\n"};
    scriviFile(fuori.percorso, fuori.byte);
    QCOMPARE(::chmod(QFile::encodeName(fuori.percorso).constData(), 0600), 0);
    // Once the program's file stands written at its name, as it does before the rename.
    QString scambiato;
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        const QFileInfo voce(i.a.percorso(QFile::decodeName(nome)));
        if (scambiato.isEmpty() && nome.startsWith(provvisorio.toUtf8()) && voce.isFile() && !voce.isSymLink()) {
            scambiato = voce.filePath();
            metti(scambio, scambiato, fuori.percorso);
        }
    });
    if (rispostaAlBox)
        DialoghiScriptati::accoda(vbOK);

    l.azione(i.p);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(!scambiato.isEmpty());
    struct stat st{};
    QVERIFY2(::lstat(QFile::encodeName(i.a.percorso(file)).constData(), &st) != 0,
             qPrintable(file + ": " + descrivi({st.st_ino, st.st_mode, st.st_gid})));
    QCOMPARE(toccato("privato", fuori), QString());
    const QString testo = DialoghiScriptati::ultima().testo;
    QVERIFY2(testo.contains(QDir::toNativeSeparators(i.a.percorso(file))), qPrintable(testo));
}

constexpr int NessunaCopia = -1;

void TestAccessoInstallazione::modiTenuti_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("luogo");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("collegata");
    QTest::addColumn<QString>("fatto");
    QTest::addColumn<int>("atteso");
    const QString ini = "salvataggio nella cartella del programma";
    const QString uscita = "uscita di una postazione SERVER";
    const QString recupero = "recupero che conserva la base dati sostituita";
    for (const QString tipo : {"Multiutenza", "StandAlone"}) {
        const auto riga = [&](const char* nome) { return &QTest::newRow(qPrintable(tipo + ": " + nome)); };
        *riga("INI 0600 riscritto") << tipo << ini << "QZ41VMK.INI" << 0600 << false << "QZ41VMK.INI" << 0600;
        *riga("copia di riserva di una base dati 0600")
            << tipo << uscita << "QZ41VMK.db" << 0600 << false << "backup.001" << 0600;
        *riga("copia conservata di una base dati 0600")
            << tipo << recupero << "QZ41VMK.db" << 0600 << false << "BackupDB/QZ41VMK.db" << 0600;
    }
    QTest::newRow("Multiutenza: INI 0666 riscritto")
        << "Multiutenza" << ini << "QZ41VMK.INI" << 0666 << false << "QZ41VMK.INI" << 0660;
    QTest::newRow("Multiutenza: chiave collegata a un file 0600")
        << "Multiutenza" << uscita << "QZ41VMK.key" << 0600 << true << "backup.001.key" << NessunaCopia;
}

// A file the program rewrites keeps the modes of the one it replaces, a copy those of
// what it copies, never wider than the installation's access. A link at the key's name
// on a Multiutenza installation is no key: the copy is refused with its box, and the
// file it points to is neither copied nor touched.
void TestAccessoInstallazione::modiTenuti()
{
    QFETCH(QString, tipo);
    QFETCH(QString, luogo);
    QFETCH(QString, voce);
    QFETCH(int, modo);
    QFETCH(bool, collegata);
    QFETCH(QString, fatto);
    QFETCH(int, atteso);
    Installazione i(tipo);
    if (QTest::currentTestFailed())
        return;
    const Luogo& l = luogoDi(luogo);
    l.prepara(i.p);
    const Bersaglio bersaglio = collegata ? collega(i, voce) : Bersaglio{i.a.percorso(voce), {}};
    QCOMPARE(::chmod(QFile::encodeName(bersaglio.percorso).constData(), mode_t(modo)), 0);
    if (atteso == NessunaCopia)
        DialoghiScriptati::accoda(vbOK);

    l.azione(i.p);
    if (QTest::currentTestFailed())
        return;

    if (atteso == NessunaCopia) {
        QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Errore nella copia di riserva"));
        QVERIFY(!QFileInfo::exists(i.a.percorso(fatto)));
        QCOMPARE(toccato(voce, bersaglio), QString());
        return;
    }
    struct stat st{};
    QCOMPARE(::lstat(QFile::encodeName(i.a.percorso(fatto)).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(int(st.st_mode & 07777), atteso);
}

// In a StandAlone program folder that no other account can write, the user's own link
// at the INI is followed, and the file it points to is rewritten, keeping its modes.
void TestAccessoInstallazione::collegamentoSeguitoInStandAlone()
{
    Installazione i(QStringLiteral("StandAlone"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(rendiCondivisa(i.a.cartella(), false));
    const Bersaglio b = collega(i, "QZ41VMK.INI");
    struct stat prima{};
    QCOMPARE(::stat(QFile::encodeName(b.percorso).constData(), &prima), 0);

    luogoDi("salvataggio nella cartella del programma").azione(i.p);

    QVERIFY(QFileInfo(i.a.percorso("QZ41VMK.INI")).isSymLink());
    struct stat dopo{};
    QCOMPARE(::stat(QFile::encodeName(b.percorso).constData(), &dopo), 0);
    QVERIFY(dopo.st_ino != prima.st_ino);
    QCOMPARE(int(dopo.st_mode & 07777), 0600);
    QVERIFY(leggiFile(b.percorso).contains("[Installazione]"));
}

void TestAccessoInstallazione::collegamentoVersoCartellaDelGruppo_data()
{
    QTest::addColumn<QString>("luogo");
    QTest::addColumn<QString>("scritto");
    QTest::newRow("copia della trasmissione")
        << "copia della trasmissione" << "TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere;
    QTest::newRow("PDF") << "stampa definitiva" << "QZ41VMK-D56--Domanda1234.pdf";
    QTest::newRow("registro a cui si aggiunge") << "avvio dopo un'interruzione" << "BaseDati.log";
    QTest::newRow("file scritto da capo") << "salvataggio nella cartella del programma" << "copia.zip";
    QTest::newRow("file copiato") << "tabelle caricate all'avvio" << "Car/Asse.txt";
}

// In the user's own StandAlone folder (0700) the user made a link into a folder of the
// group (at the folder the program writes the file in, or at the file's own name), and
// another account of the group put there, at the file's name, a link to a private file
// of the user. The user's link is followed, the other account's is not: the program's
// file takes its place in the group's folder, and the private file keeps its bytes and
// its modes.
void TestAccessoInstallazione::collegamentoVersoCartellaDelGruppo()
{
    QFETCH(QString, luogo);
    QFETCH(QString, scritto);
    if (::geteuid() != 0)
        QSKIP("only root gives a link to another account");
    Installazione i(QStringLiteral("StandAlone"));
    if (QTest::currentTestFailed())
        return;
    SALTA_SE_NON_TIENE(i.altrove.path(), Tiene::CollegamentoAltrui);
    QVERIFY(rendiCondivisa(i.a.cartella(), false));
    const Luogo& l = luogoDi(luogo);
    l.prepara(i.p);
    const QString gruppo = cartellaDelGruppo(i);
    const QString collegato = scritto.section(u'/', 0, 0);
    const QString nome = QFileInfo(scritto).fileName();
    QFile::remove(i.a.percorso(collegato));
    QVERIFY(QFile::link(collegato == scritto ? gruppo + "/" + nome : gruppo, i.a.percorso(collegato)));
    const Bersaglio privato = collegamentoAltrui(gruppo + "/" + nome, i.altrove.filePath("privato"));

    l.azione(i.p);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(toccato(nome, privato), QString());
    QVERIFY(QFileInfo(i.a.percorso(collegato)).isSymLink());
    const QFileInfo fatto(gruppo + "/" + nome);
    QVERIFY2(fatto.isFile() && !fatto.isSymLink(), qPrintable(fatto.filePath()));
}

// Whether the program folder is shared is told by the folder, or by a Multiutenza INI
// (which may only add caution), never taken away by a StandAlone one: a folder another
// account may write, or that holds what another account owns, is shared, and a link at
// the name of one of its folders is never taken for that folder; in the user's own
// folder the user's link is followed. The user saves the archive into such a folder of
// the program folder, which a link leads outside; the program folder is known by what
// it is, however the typed path spells it, also when the path reaches its subfolder
// through a link outside it.
void TestAccessoInstallazione::cartellaCheSiDichiaraCondivisa_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<uid_t>("proprietarioCartella");
    QTest::addColumn<uid_t>("proprietarioCollegamento");
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("condivisa");
    const uid_t io = ::geteuid();
    const QString sa = QStringLiteral("StandAlone");
    QTest::newRow("propria 0700") << sa << 0700 << io << io << Via::Diretta << false;
    QTest::newRow("del gruppo 0770") << sa << 0770 << io << io << Via::Diretta << true;
    QTest::newRow("di tutti 0707") << sa << 0707 << io << io << Via::Diretta << true;
    QTest::newRow("di un altro account") << sa << 0700 << AltroAccount << io << Via::Diretta << true;
    QTest::newRow("voce di un altro account") << sa << 0700 << io << AltroAccount << Via::Diretta << true;
    QTest::newRow("raggiunta per un collegamento") << sa << 0770 << io << io << Via::CartellaDelProgramma << true;
    QTest::newRow("propria raggiunta per un collegamento")
        << sa << 0700 << io << io << Via::CartellaDelProgramma << false;
    QTest::newRow("sottocartella raggiunta per un collegamento") << sa << 0770 << io << io << Via::Sottocartella
                                                                << true;
    QTest::newRow("sottocartella propria raggiunta per un collegamento")
        << sa << 0700 << io << io << Via::Sottocartella << false;
    QTest::newRow("propria 0700 con l'INI Multiutenza")
        << QStringLiteral("Multiutenza") << 0700 << io << io << Via::Diretta << true;
}

void TestAccessoInstallazione::cartellaCheSiDichiaraCondivisa()
{
    QFETCH(QString, tipo);
    QFETCH(int, modo);
    QFETCH(uid_t, proprietarioCartella);
    QFETCH(uid_t, proprietarioCollegamento);
    QFETCH(Via, via);
    QFETCH(bool, condivisa);
    if ((proprietarioCartella != ::geteuid() || proprietarioCollegamento != ::geteuid()) && ::geteuid() != 0)
        QSKIP("only root gives a file to another account");
    Installazione i(tipo);
    if (QTest::currentTestFailed())
        return;
    const QByteArray cartella = QFile::encodeName(i.a.cartella());
    if (proprietarioCollegamento != ::geteuid())
        SALTA_SE_NON_TIENE(i.altrove.path(), Tiene::CollegamentoAltrui);
    const QString fuori = i.altrove.filePath("fuori");
    QVERIFY(QDir().mkdir(fuori));
    QVERIFY(QFile::link(fuori, i.a.percorso("Salvataggi")));
    QCOMPARE(::lchown(QFile::encodeName(i.a.percorso("Salvataggi")).constData(), proprietarioCollegamento,
                      gid_t(-1)),
             0);
    QCOMPARE(::chown(cartella.constData(), proprietarioCartella, gid_t(-1)), 0);
    QCOMPARE(::chmod(cartella.constData(), mode_t(modo)), 0);
    const QString archivio = archivioPer(via, i);

    auto* f = new frmBackup();
    f->show();
    casella(*f, "txtFileBak")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfermaBak")->click();
    chiudiBackup(f);

    QCOMPARE(QFileInfo::exists(fuori + "/copia.zip"), !condivisa);
}

void TestAccessoInstallazione::iniCollegatoNonRiscritto_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("Multiutenza") << "Multiutenza";
    QTest::newRow("StandAlone") << "StandAlone";
}

// Another account of the group puts at the INI's name a link to a private file of the
// user while the program runs; choosing an application then writes its number into
// the INI. The link is not read: the private file is neither rewritten nor copied into
// an INI that the group may read.
void TestAccessoInstallazione::iniCollegatoNonRiscritto()
{
    QFETCH(QString, tipo);
    Installazione i(tipo);
    if (QTest::currentTestFailed())
        return;
    i.a.esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('D', 56, 'Ente')");
    FileINI().setNomeFile(i.a.percorso("QZ41VMK.INI"));
    const Bersaglio b = collega(i, "QZ41VMK.INI");

    Seldoma s;
    QComboBox* operatori = s.findChild<QComboBox*>("cmbOpe");
    operatori->setCurrentIndex(operatori->findText("D  56", Qt::MatchStartsWith));
    QTableView* domande = s.findChild<QTableView*>("grdDomande");
    domande->setCurrentIndex(domande->model()->index(0, 0));
    controllo<QToolButton>(s, "cmdConfer")->click();

    QCOMPARE(Stato::NumDomaCorrente, NumeroDomandaDaTrasmettere);
    QVERIFY(QFileInfo(i.a.percorso("QZ41VMK.INI")).isSymLink());
    QCOMPARE(toccato("QZ41VMK.INI", b), QString());
}

void TestAccessoInstallazione::fileConAltriNomi_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("file di blocco") << "QZ41VMK.db.lck";
    QTest::newRow("chiave") << "QZ41VMK.key";
    QTest::newRow("base dati") << "QZ41VMK.db";
}

// Where the system lets one account link another's file, another account of the group
// gives a private file of the user (0600) a second name at a file of the database. At
// the user's next start that file is not opened to the group: the start-up says so and
// ends.
void TestAccessoInstallazione::fileConAltriNomi()
{
    QFETCH(QString, nome);
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    SALTA_SE_NON_TIENE(i.a.cartella(), Tiene::NomiContati);
    CorsiDB().Close();
    const QByteArray privato = QFile::encodeName(i.altrove.filePath(nome));
    QCOMPARE(::link(QFile::encodeName(i.a.percorso(nome)).constData(), privato.constData()), 0);
    QCOMPARE(::chmod(privato.constData(), 0600), 0);
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(terminaIlProgramma([] {
        ControllaFileINI();
        Inizializza();
    }));

    QVERIFY2(DialoghiScriptati::ultima().testo.contains("Il file '" + nome + "' ha più di un nome"),
             qPrintable(DialoghiScriptati::ultima().testo));
    struct stat st{};
    QCOMPARE(::stat(privato.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0600);
}

void TestAccessoInstallazione::baseDatiFuoriDalProgramma_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("diGruppo");
    QTest::newRow("cartella propria 0755") << 0755 << false;
    QTest::newRow("cartella propria 0700") << 0700 << false;
    QTest::newRow("cartella del gruppo 02770") << 02770 << true;
}

// Another account of the group sets the shared INI's Database= to a database of the
// user outside the program folder (another installation of the user's, its files
// 0600). At the user's next start, the archive saved into the program folder and the
// exit's copy, the database's files and every copy made of them are the group's only
// when the database's folder is one the group may write; in a folder only the user
// writes they stay the user's alone.
void TestAccessoInstallazione::baseDatiFuoriDalProgramma()
{
    QFETCH(int, modo);
    QFETCH(bool, diGruppo);
    QTemporaryDir altra;
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    const QByteArray cartella = QFile::encodeName(altra.path());
    QCOMPARE(::chown(cartella.constData(), uid_t(-1), i.gruppo), 0);
    QCOMPARE(::chmod(cartella.constData(), mode_t(modo)), 0);
    const QString db = altra.filePath("QZ41VMK.db");
    CreaBaseDati(db, SchemaBaseDati());
    QCOMPARE(::chmod(QFile::encodeName(db).constData(), 0600), 0);
    CorsiDB().Close();
    FileINI().setSezione(QStringLiteral("BaseDati"));
    QVERIFY(FileINI().Scrivi(QStringLiteral("Database"), db) != 0);
    scriviFile(i.a.percorso("QZ41VMK.html"), QByteArray());

    ControllaFileINI();
    Inizializza();
    QCOMPARE(Stato::PercorsoDB, db);
    luogoDi("salvataggio nella cartella del programma").azione(i.p);
    uscitaServer(i.p);
    if (QTest::currentTestFailed())
        return;

    const struct {
        QString file;
        mode_t delGruppo;
    } attesi[] = {
        {db, 0660},
        {PercorsoFileBlocco(db), 0660},
        {PercorsoFileChiave(db), 0640},
        {i.a.percorso("copia.zip"), 0640},
        {i.a.percorso("backup.001"), 0660},
        {i.a.percorso("backup.001.key"), 0640},
    };
    QStringList difetti;
    for (const auto& f : attesi) {
        struct stat st{};
        const mode_t atteso = diGruppo ? f.delGruppo : 0600;
        if (::lstat(QFile::encodeName(f.file).constData(), &st) != 0)
            difetti << f.file + ": non c'è";
        else if ((st.st_mode & 07777) != atteso || (diGruppo && f.file.startsWith(altra.path()) && st.st_gid != i.gruppo))
            difetti << f.file + ": " + descrivi({st.st_ino, st.st_mode, st.st_gid});
    }
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("; ")));
}

// Two workstations start at once and both make the log: the one that finds it made
// meanwhile by the other appends its line to it, and neither line is lost.
void TestAccessoInstallazione::registroFattoNelFrattempo()
{
    Installazione i(QStringLiteral("Multiutenza"));
    if (QTest::currentTestFailed())
        return;
    const Luogo& l = luogoDi("avvio dopo un'interruzione");
    l.prepara(i.p);
    const QString registro = i.a.percorso("BaseDati.log");
    QVERIFY(!QFileInfo::exists(registro));
    ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
        if (nome == "BaseDati.log" && !std::exchange(fatto, true))
            scriviFile(registro, "riga dell'altra postazione\r\n");
    });

    l.azione(i.p);

    const QByteArray righe = leggiFile(registro);
    QVERIFY2(righe.startsWith("riga dell'altra postazione\r\n"), righe.constData());
    QVERIFY2(righe.size() > qsizetype(strlen("riga dell'altra postazione\r\n")), righe.constData());
}

QTEST_MAIN(TestAccessoInstallazione)
#include "tst_accessoinstallazione.moc"
