// What the program makes in its program folder, made as the user makes it: on a
// Multiutenza installation every new folder and file belongs to the group of the folder
// that holds it and that group may write it, others never, as the database's files; the
// key files keep their own access. A StandAlone installation makes them as any program
// does, as the account's umask says, in the account's own group.
#include "Ambiente.h"
#include "Avvio.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "Inizializza.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "ScritturaInterrotta.h"
#include "SplashScreen.h"
#include "StBozza.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "Trasmis.h"
#include "frmBackup.h"
#include "frmMailAggInst.h"

#include <QDirIterator>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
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

// What a made entry must be: "" when it is as it must.
QString difetto(const QString& nome, const Voce& v, bool multiutenza, gid_t gruppo)
{
    const mode_t modo = v.modo & 07777;
    const bool chiave = nome.endsWith(QLatin1String(".key"));
    bool giusta = false;
    if (!multiutenza)
        giusta = !(modo & maschera()) && v.gruppo == ::getegid() && (!chiave || modo == 0600);
    else if (S_ISDIR(v.modo))
        giusta = modo == 0770 && v.gruppo == gruppo;
    else
        giusta = modo == (chiave ? 0640 : 0660) && v.gruppo == gruppo;
    return giusta ? QString() : nome + ": " + descrivi(v);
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
// and some of the entries it makes (wildcards).
struct Luogo {
    const char* nome;
    std::function<void(Postazione&)> prepara;
    std::function<void(Postazione&)> azione;
    QStringList attesi;
};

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
         {"*.pdf"}},
        {"copia della trasmissione",
         [](Postazione&) {
             CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere});
             Stato::DomandaStampataCorrente = true;
             Ambiente::azzeraImpostazioniUtente();
             RegistraFinestraEmail([](QWidget* padre) { frmMailAggInst(padre).exec(); });
         },
         [](Postazione&) {
             Trasmis t;
             t.show();
             DialoghiScriptati::accoda(vbNo); // no version check
             DialoghiScriptati::accoda(vbOK);
             rispondiEmail();
             pulsante(t, "cmdSalva")->click();
         },
         {"TrasmissioniQZ41VMK", "TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere, NomeFileDaTrasmettere}},
        {"salvataggio nella cartella del programma", [](Postazione&) {},
         [](Postazione& p) {
             auto* f = new frmBackup();
             f->show();
             casella(*f, "txtFileBak")->setText(p.a.percorso("copia.zip"));
             DialoghiScriptati::accoda(vbOK);
             pulsante(*f, "cmdConfermaBak")->click();
             chiudiBackup(f);
         },
         {"copia.zip", "QZ41VMK.INI"}},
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
         {"BackupDB", "BackupDB/QZ41VMK.db", "BackupDB/QZ41VMK.key", "QZ41VMK.db"}},
        {"uscita di una postazione SERVER", [](Postazione&) {},
         [](Postazione&) {
             Main m;
             m.Form_Load();
             QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, m.cmdEsci_Click());
         },
         {"backup.001", "backup.001.key", "001.lst"}},
        {"tabelle caricate all'avvio",
         [](Postazione& p) {
             scriviFile(p.a.percorso("installa.tab"), "qualsiasi\r\n");
             scriviFile(p.a.percorso("Asse.txt"), "INSTALLAZIONE\r\n#A9#,#NUOVO#\r\n");
         },
         [](Postazione&) { AggiornaTabelleDecodifica(); },
         {"Car", "Car/Asse.txt"}},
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
         {"BaseDati.log"}},
    };
    return elenco;
}

} // namespace

class TestAccessoInstallazione : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void fileFatti_data();
    void fileFatti();
};

void TestAccessoInstallazione::cleanup()
{
    ScaricaMain();
    ScaricaSplash();
    ScaricaAvvio();
    RegistraFinestraEmail({});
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
    const QString ini = QString(Ambiente::iniPredefinito()).replace("Tipo=StandAlone", "Tipo=" + tipo)
        + "\n[CONNESSIONE]\nNREG=http://127.0.0.1/servizi/nreg.asp";
    Ambiente a(ini);
    const gid_t gruppo = gruppoDiProva();
    const QByteArray cartella = QFile::encodeName(a.cartella());
    QCOMPARE(::chown(cartella.constData(), uid_t(-1), gruppo), 0);
    QCOMPARE(::chmod(cartella.constData(), 0770), 0);
    Stato::TipoInstallazione = tipo;
    a.apriDB();
    InserisciDomandaDaTrasmettere();
    QTemporaryDir altrove;
    Postazione p{a, altrove.path()};
    l.prepara(p);
    const QMap<QString, Voce> prima = voci(a.cartella());

    l.azione(p);
    if (QTest::currentTestFailed())
        return;

    const QMap<QString, Voce> dopo = voci(a.cartella());
    QStringList fatti;
    QStringList difetti;
    for (auto it = dopo.cbegin(); it != dopo.cend(); ++it) {
        if (prima.contains(it.key()) && prima.value(it.key()).inode == it->inode)
            continue;
        fatti << it.key();
        const QString d = difetto(it.key(), *it, tipo == "Multiutenza", gruppo);
        if (!d.isEmpty())
            difetti << d;
    }
    for (const QString& atteso : l.attesi)
        QVERIFY2(!fatti.filter(QRegularExpression(QRegularExpression::wildcardToRegularExpression(atteso))).isEmpty(),
                 qPrintable(atteso + " non fatto; fatti: " + fatti.join(", ")));
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("; ")));
}

QTEST_MAIN(TestAccessoInstallazione)
#include "tst_accessoinstallazione.moc"
