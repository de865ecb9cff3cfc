// The start-up: the INI and installation checks, the reading of the settings with the
// opening of the database, its fatal paths and which of them clear the installation
// settings, the order of the whole sequence, and Inizializza run again after a restore.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "Avvio.h"
#include "CartellaDelProgramma.h"
#include "CartellaTiene.h"
#include "Collocazione.h"
#include "BaseDati.h"
#include "ChiaveCredenziale.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "FileDiProva.h"
#include "FileTesto.h"
#include "FineDelProgramma.h"
#include "Inizializza.h"
#include "MDI_Main.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "ScarichiSuDisco.h"
#include "ScritturaInterrotta.h"
#include "SplashScreen.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "clsFileINI.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Titolo = QStringLiteral("Errore di inizializzazione");
const QString NregPredefinito = QStringLiteral("http://127.0.0.1/servizi/nreg.asp");

// The default installation with the registration service's address.
QString iniValido(const QString& connessione = "NREG=" + NregPredefinito)
{
    return Ambiente::iniPredefinito() + "\n[CONNESSIONE]\n" + connessione;
}

QString conValore(QString ini, const QString& chiave, const QString& valore)
{
    return ini.replace(QRegularExpression("(?m)^" + chiave + "=.*$"), chiave + "=" + valore);
}

QString leggiINI(const QString& sezione, const QString& chiave)
{
    FileINI().setSezione(sezione);
    return FileINI().Leggi(chiave, QStringLiteral("<assente>"));
}

QWidget* finestraAperta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome)
            return w;
    return nullptr;
}

// Puts at the database's name something that is no file: a pipe, a link to a device or
// to nothing, a folder.
void mettiAlNome(const QString& percorso, const QString& cosa, const QString& assente)
{
    QVERIFY(QFile::remove(percorso));
    if (cosa == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    else if (cosa == "cartella")
        QVERIFY(QDir().mkdir(percorso));
    else
        QVERIFY(QFile::link(cosa == "collegamento a nulla" ? assente : QStringLiteral("/dev/zero"), percorso));
}

} // namespace

class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void iniMancante();
    void iniIllegibile_data();
    void iniIllegibile();
    void iniCollegato_data();
    void iniCollegato();
    void tipoNonValido_data();
    void tipoNonValido();
    void baseDatiMancante_data();
    void baseDatiMancante();
    void versioneNonValidaNelMenu_data();
    void versioneNonValidaNelMenu();
    void inizializzaLeggeEApre_data();
    void inizializzaLeggeEApre();
    void aperturaFallitaNonAzzera_data();
    void aperturaFallitaNonAzzera();
    void baseDatiVuota();
    void avvioDopoUnInterruzione();
    void indirizzoServer_data();
    void indirizzoServer();
    void aiutoMancanteAvvisaEProsegue();
    void avvioCompletoInOrdine();
    void primoAvvioArchiviaLeTabelle_data();
    void primoAvvioArchiviaLeTabelle();
    void ripristinoRichiamaInizializzaSenzaMenuNuovo();
    void attivazioneDellaCorniceMostraIlMenu();

private:
    void prepara(const QString& ini);
    std::unique_ptr<Ambiente> a_;
};

void TestAvvio::prepara(const QString& ini)
{
    a_ = std::make_unique<Ambiente>(ini);
    scriviFile(a_->percorso("QZ41VMK.html"), QByteArray());
}

void TestAvvio::cleanup()
{
    ScaricaMain();
    ScaricaMDI_Main();
    ScaricaSplash();
    ScaricaAvvio();
    ImpostaPassiDatiRiferimento({}, {});
    a_.reset();
}

void TestAvvio::iniMancante()
{
    prepara(iniValido());
    QFile::remove(a_->percorso("QZ41VMK.INI"));
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(ControllaFileINI));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Impossibile trovare il file QZ41VMK.INI.\nLa procedura verrà terminata."));
    QCOMPARE(box.titolo, Titolo);
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(!QFile::exists(a_->percorso("QZ41VMK.INI")));
}

void TestAvvio::iniIllegibile_data()
{
    righeIllegibili();
}

// Taken for an empty file, it would make the start ask for the installation and write
// its answers over every other setting.
void TestAvvio::iniIllegibile()
{
    QFETCH(Illeggibile, modo);
    prepara(iniValido());
    const QString ini = a_->percorso("QZ41VMK.INI");
    if (!rendiIllegibile(ini, modo))
        QSKIP("this account reads a file without read permission");
    const QByteArray prima = statoIllegibile(ini);
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(ControllaFileINI));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Impossibile leggere il file " + ini);
    QCOMPARE(box.titolo, Titolo);
    QCOMPARE(box.stile, vbCritical);
    QVERIFY(!finestraAperta("Frm_Impostazioni"));
    QCOMPARE(statoIllegibile(ini), prima);
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

namespace {

int modoDi(const QString& percorso)
{
    struct stat st{};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

void TestAvvio::iniCollegato_data()
{
    QTest::addColumn<QString>("collegatoA");
    QTest::addColumn<QString>("tipo"); // the Tipo of the INI the link leads to
    QTest::addColumn<bool>("condivisa");
    QTest::addColumn<QString>("messaggio");
    const QString illeggibile = QStringLiteral("Impossibile leggere il file %1");
    const QString mancante = QStringLiteral("Impossibile trovare il file QZ41VMK.INI.\nLa procedura verrà terminata.");
    const QString sa = QStringLiteral("StandAlone");
    QTest::newRow("collegamento a un file privato") << "privato.ini" << sa << true << illeggibile;
    QTest::newRow("collegamento a nulla") << "manca.ini" << sa << true << illeggibile;
    QTest::newRow("collegamento a nulla nella cartella propria") << "manca.ini" << sa << false << mancante;
    QTest::newRow("collegamento proprio a un INI Multiutenza nella cartella propria")
        << "privato.ini" << "Multiutenza" << false << illeggibile;
}

// A link at the INI's name in a program folder that the group may write, put there by
// another account, is not read: what it leads to, a private file of the user, would be
// rewritten at the INI's name for the group. It is there, so it is said to be
// unreadable, not missing, wherever it leads. The start-up ends, and the private file
// is left as it was. In the user's own folder a link to nothing is a missing INI, and
// the user's own link that leads to a Multiutenza INI, once read, is untrusted as
// everything in a Multiutenza program folder: that INI cannot be read either, rather
// than read once and found empty afterwards.
void TestAvvio::iniCollegato()
{
    QFETCH(QString, collegatoA);
    QFETCH(QString, tipo);
    QFETCH(bool, condivisa);
    QFETCH(QString, messaggio);
    prepara(iniValido().replace("Tipo=StandAlone", "Tipo=" + tipo));
    const QString ini = a_->percorso("QZ41VMK.INI");
    QTemporaryDir altrove;
    const QString privato = altrove.filePath("privato.ini");
    scriviFile(privato, leggiFile(ini));
    QVERIFY(QFile::setPermissions(privato, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QByteArray contenuto = leggiFile(privato);
    QVERIFY(QFile::remove(ini) && QFile::link(altrove.filePath(collegatoA), ini));
    QVERIFY(rendiCondivisa(a_->cartella(), condivisa));

    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma([] {
        ControllaFileINI();
        Inizializza();
    }));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().testo, messaggio.contains("%1") ? messaggio.arg(ini) : messaggio);
    QCOMPARE(DialoghiScriptati::ultima().titolo, Titolo);
    QCOMPARE(modoDi(privato), 0600);
    QCOMPARE(leggiFile(privato), contenuto);
}

void TestAvvio::tipoNonValido_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("minuscolo") << "standalone";
    QTest::newRow("maiuscolo") << "MULTIUTENZA";
    QTest::newRow("altro") << "Rete";
}

void TestAvvio::tipoNonValido()
{
    QFETCH(QString, tipo);
    prepara(conValore(iniValido(), "Tipo", tipo));
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(ControllaFileINI));
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("E' stata rilevata una situazione anomala in fase di inizializzazione.\n"
                                       "Le impostazioni di QZ41VMK.INI non sono valide.\n"
                                       "Il programma verrà terminato.\n"
                                       "La procedura cercherà di correggere il problema automaticamente.\n"
                                       "Sarà chiesta nuovamente l'impostazione dell'installazione.\n"
                                       "Eventuali dati salvati non verranno persi.\n"
                                       "Premere 'Ok' quindi riavviare il programma.\n"
                                       "Se il problema persiste, contattare l'assistenza tecnica."));
    QCOMPARE(box.titolo, Titolo);
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(leggiINI("Installazione", "Tipo"), QString());
    QCOMPARE(leggiINI("BaseDati", "Database"), QString());
    QCOMPARE(leggiINI("BaseDati", "NFileDB"), QString());
    QCOMPARE(leggiINI("Installazione", "Versione"), QStringLiteral("SERVER"));
    QCOMPARE(leggiINI("CONNESSIONE", "NREG"), NregPredefinito);
    QVERIFY(QFile::exists(a_->percorsoDB()));
}

void TestAvvio::baseDatiMancante_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<int>("risposta");
    QTest::newRow("file assente, Sì") << "@CARTELLA@assente.db" << vbYes;
    QTest::newRow("file assente, No") << "@CARTELLA@assente.db" << vbNo;
    QTest::newRow("solo spazi, No") << "   " << vbNo; // the INI reader gives it without its blanks
}

void TestAvvio::baseDatiMancante()
{
    QFETCH(QString, percorso);
    QFETCH(int, risposta);
    prepara(conValore(iniValido(), "Database", percorso));
    const QByteArray iniPrima = leggiFile(a_->percorso("QZ41VMK.INI"));
    ControllaFileINI();
    DialoghiScriptati::accoda(risposta);
    QVERIFY(terminaIlProgramma(Inizializza));

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo,
             "File base dati non presente." + QString(percorso).replace("@CARTELLA@", a_->cartella()).trimmed()
                 + "\nNon è possibile utilizzare il programma.\n\n"
                   "La base dati è stata rimossa o spostata oppure alcune impostazioni del file QZ41VMK.INI sono "
                   "errate.\n\n"
                   "E' possibile correggere l'errore reimpostando l'installazione del programma, eventuali dati "
                   "salvati non verranno persi.\n"
                   "Premere 'Sì' per procedere alla correzione automatica, quindi riavviare il programma.\n"
                   "Se il problema persiste contattare l'assistenza tecnica.");
    QCOMPARE(box.titolo, QStringLiteral("Imposta base dati"));
    QCOMPARE(box.stile, vbYesNo + vbCritical);
    QVERIFY(!CorsiDB().aperta());
    if (risposta == vbYes) {
        QCOMPARE(leggiINI("Installazione", "Tipo"), QString());
        QCOMPARE(leggiINI("BaseDati", "Database"), QString());
        QCOMPARE(leggiINI("BaseDati", "NFileDB"), QString());
        QCOMPARE(leggiINI("Installazione", "Versione"), QStringLiteral("SERVER"));
    } else {
        QCOMPARE(leggiFile(a_->percorso("QZ41VMK.INI")), iniPrima);
    }
}

// The role check belongs to the main menu's load, which Inizializza runs before the
// connection's users: it ends the program there, with the installation kept.
void TestAvvio::versioneNonValidaNelMenu_data()
{
    QTest::addColumn<QString>("versione");
    QTest::newRow("minuscolo") << "server";
    QTest::newRow("vuoto") << "";
}

void TestAvvio::versioneNonValidaNelMenu()
{
    QFETCH(QString, versione);
    prepara(conValore(iniValido(), "Versione", versione));
    const QByteArray iniPrima = leggiFile(a_->percorso("QZ41VMK.INI"));
    ControllaFileINI();
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(Inizializza));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Le impostazioni del file QZ41VMK.INI riguardo la versione\n"
                                       "Non sono valide. Contattare l'assistenza tecnica."));
    QCOMPARE(box.titolo, QStringLiteral("Errore nel file ini"));
    QVERIFY(!MainCaricato());
    QVERIFY(!CorsiDB().aperta());
    QCOMPARE(leggiFile(a_->percorso("QZ41VMK.INI")), iniPrima);
}

void TestAvvio::inizializzaLeggeEApre_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("modo");
    QTest::newRow("StandAlone") << "StandAlone" << int(ModoApertura::CondivisioneEsclusiva);
    QTest::newRow("Multiutenza") << "Multiutenza" << int(ModoApertura::LetturaScrittura);
}

void TestAvvio::inizializzaLeggeEApre()
{
    QFETCH(QString, tipo);
    QFETCH(int, modo);
    const QString credenziale = QStringLiteral("Segreto-2018");
    const QString cifrata = DecodificaStringa(credenziale, ChiaveCredenzialeServer);
    QVERIFY(cifrata != credenziale);
    prepara(conValore(iniValido("NREG=" + NregPredefinito + "\nPWD=" + cifrata), "Tipo", tipo));
    Stato::CartellaProgramma.chop(1);

    ControllaFileINI();
    Inizializza();

    QCOMPARE(Stato::TipoInstallazione, tipo);
    QCOMPARE(Stato::CartellaProgramma, a_->cartella());
    QCOMPARE(Stato::PercorsoDB, a_->percorsoDB());
    QCOMPARE(Stato::NomeFileDB, QStringLiteral("QZ41VMK.db"));
    QCOMPARE(Stato::CredenzialiServer, credenziale);
    QCOMPARE(Stato::FileAiuto, a_->percorso("QZ41VMK.html"));
    QCOMPARE(Stato::IndirizzoServer, QStringLiteral("http://127.0.0.1"));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(int(CorsiDB().modo()), modo);
    DE().rs("Domande").Open();
    QVERIFY(DE().rs("Domande").aperto());
    QVERIFY(MainCaricato());
    QVERIFY(!FormMain().isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// Whatever makes the opening fail, the installation settings are not what failed:
// the program ends with the error and they stay as they are.
void TestAvvio::aperturaFallitaNonAzzera_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("altraPostazione");
    QTest::addColumn<bool>("senzaChiave");
    QTest::addColumn<QString>("alNome"); // what stands at the database's name instead of it
    QTest::newRow("StandAlone, altra postazione collegata") << "StandAlone" << "condiviso" << false << "";
    QTest::newRow("Multiutenza, altra postazione in esclusiva") << "Multiutenza" << "esclusivo" << false << "";
    QTest::newRow("file chiave mancante") << "StandAlone" << "" << true << "";
    // Put there by another account of a shared folder, perhaps only for a moment.
    for (const char* cosa : {"pipe", "collegamento a /dev/zero", "collegamento a nulla", "cartella"})
        QTest::addRow("%s al nome della base dati", cosa) << "Multiutenza" << "" << false << cosa;
}

// An opening that fails ends the program with its error; the installation's settings
// are not what failed, and stay as they are.
void TestAvvio::aperturaFallitaNonAzzera()
{
    QFETCH(QString, tipo);
    QFETCH(QString, altraPostazione);
    QFETCH(bool, senzaChiave);
    QFETCH(QString, alNome);
    prepara(conValore(iniValido(), "Tipo", tipo));
    if (senzaChiave)
        QFile::remove(PercorsoFileChiave(a_->percorsoDB()));
    std::unique_ptr<AltraPostazione> altra;
    if (!altraPostazione.isEmpty()) {
        altra = std::make_unique<AltraPostazione>(a_->percorsoDB(), altraPostazione);
        QCOMPARE(altra->esito(), QStringLiteral("APERTO"));
    }
    const QByteArray iniPrima = leggiFile(a_->percorso("QZ41VMK.INI"));
    long numero = ErrBaseDati;
    QString descrizione = "Impossibile aprire la base dati: '" + a_->percorsoDB() + "' non è un file.";
    if (!alNome.isEmpty()) {
        if (alNome == "pipe")
            SALTA_SE_NON_TIENE(a_->cartella(), Tiene::Pipe);
        mettiAlNome(a_->percorsoDB(), alNome, a_->percorso("assente.db"));
    } else {
        try {
            CorsiDB().Open(a_->percorsoDB(), tipo == "StandAlone" ? ModoApertura::CondivisioneEsclusiva
                                                                  : ModoApertura::LetturaScrittura);
            QFAIL("apertura riuscita");
        } catch (const ErroreVB& e) {
            numero = e.Number();
            descrizione = e.Description();
        }
    }

    ControllaFileINI();
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(Inizializza));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Errore " + QString::number(numero) + "\n" + descrizione);
    QCOMPARE(box.titolo, Titolo);
    QCOMPARE(box.stile, vbCritical);
    if (!altraPostazione.isEmpty())
        QCOMPARE(numero, ErrBaseDatiBloccata);
    QVERIFY(!CorsiDB().aperta());
    QCOMPARE(leggiFile(a_->percorso("QZ41VMK.INI")), iniPrima);
}

// An empty file would open as a new, empty database and fail later on a missing table.
void TestAvvio::baseDatiVuota()
{
    prepara(iniValido());
    QVERIFY(QFile::resize(a_->percorsoDB(), 0));
    ControllaFileINI();
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(Inizializza));
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Errore " + QString::number(ErrBaseDati)
                                              + "\nFile non riconosciuto come base dati: '" + a_->percorsoDB()
                                              + "' è vuoto.",
                                          Titolo, vbCritical}));
}

// The last run crashed mid-write (a registry update killed before its commit, hours
// ago, with its copy of the database beside it), and a restore before it was killed
// while extracting, or with the extracted database beside the current one, a backup was
// killed while copying and a print failed: the start rolls the write back, clears what
// they left and goes on. A link at a folder's name goes as a name, what it points to
// stays; a link at a page file's name is no page file and stays; the folder of a backup
// still running on another workstation stays too.
void TestAvvio::avvioDopoUnInterruzione()
{
    prepara(iniValido());
    LasciaScritturaInterrotta(a_->percorsoDB());
    const QStringList residui = {"DBUnzip", ".ripristino-AbCdEf", ".salvataggio-AbCdEf", "Pagina1.tmp",
                                 ".salvataggio-GhIjKl", ".salvataggio-Ucciso", "QZ41VMK.db_BAK"};
    scriviFile(a_->percorso("QZ41VMK.db_BAK"), leggiFile(a_->percorsoDB()));
    invecchia(a_->percorso("QZ41VMK.db_BAK"), DueOre);
    for (const char* cartella :
         {"DBUnzip", ".ripristino-AbCdEf", ".salvataggio-AbCdEf", ".salvataggio-Ucciso", ".salvataggio-Attivo"})
        QVERIFY(CreaCartellaDelProgramma(a_->percorso(cartella)).valida());
    scriviFile(a_->percorso("DBUnzip/QZ41VMK.db"), QByteArray(1 << 20, 'x'));
    scriviFile(a_->percorso(".ripristino-AbCdEf/QZ41VMK.db"), QByteArray(1 << 20, 'x'));
    scriviFile(a_->percorso(".salvataggio-AbCdEf/QZ41VMK.db"), QByteArray(1 << 20, 'x'));
    scriviFile(a_->percorso(".salvataggio-Ucciso/QZ41VMK.db"), QByteArray(1 << 20, 'x'));
    scriviFile(a_->percorso(".salvataggio-Ucciso/.in-uso"), QByteArray()); // its lock went with it
    scriviFile(a_->percorso("Pagina1.tmp"), "<html></html>");
    QTemporaryDir altrove;
    scriviFile(altrove.filePath("privato"), "privato");
    QVERIFY(QFile::link(altrove.filePath("privato"), a_->percorso("Pagina2.tmp")));
    QVERIFY(QFile::link(altrove.path(), a_->percorso(".salvataggio-GhIjKl")));
    scriviFile(a_->percorso(".salvataggio-Attivo/QZ41VMK.db"), "in copia");
    scriviFile(a_->percorso(".salvataggio-Attivo/.in-uso"), QByteArray());
    const int inCorso = ::open(QFile::encodeName(a_->percorso(".salvataggio-Attivo/.in-uso")).constData(), O_RDWR);
    struct flock tenuta{};
    tenuta.l_type = F_RDLCK;
    tenuta.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(inCorso, F_OFD_SETLK, &tenuta), 0); // as the running backup holds its folder

    ControllaFileINI();
    Inizializza();
    ::close(inCorso);

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo WHERE Descrizione LIKE 'prima%'").toInt(), 300);
    for (const QString& residuo : residui)
        QVERIFY2(!QFileInfo(a_->percorso(residuo)).isSymLink() && !QFileInfo::exists(a_->percorso(residuo)),
                 qPrintable(residuo));
    QCOMPARE(leggiFile(altrove.filePath("privato")), "privato");
    QVERIFY(QFileInfo(a_->percorso("Pagina2.tmp")).isSymLink());
    QCOMPARE(leggiFile(a_->percorso(".salvataggio-Attivo/QZ41VMK.db")), "in copia");
    QVERIFY(QFileInfo::exists(a_->percorso("BaseDati.log")));
}

void TestAvvio::indirizzoServer_data()
{
    QTest::addColumn<QString>("nreg");
    QTest::addColumn<QString>("indirizzo"); // empty: the start-up fails with error 5
    QTest::newRow("http con percorso") << NregPredefinito << "http://127.0.0.1";
    QTest::newRow("http con porta") << "http://regione.esempio.it:8080/nreg/servizio" << "http://regione.esempio.it:8080";
    QTest::newRow("https con percorso") << "https://regione.esempio.it/nreg" << "https://regione.esempio.it";
    QTest::newRow("https senza percorso") << "https://regione.esempio.it" << "https://regione.esempio.it";
    QTest::newRow("http senza percorso") << "http://regione.esempio.it" << "";
    QTest::newRow("vuoto") << "" << "";
}

// An unusable address ends the start-up like every other error of Inizializza.
void TestAvvio::indirizzoServer()
{
    QFETCH(QString, nreg);
    QFETCH(QString, indirizzo);
    prepara(iniValido("NREG=" + nreg));
    const QByteArray iniPrima = leggiFile(a_->percorso("QZ41VMK.INI"));
    ControllaFileINI();
    if (!indirizzo.isEmpty()) {
        Inizializza();
        QCOMPARE(Stato::IndirizzoServer, indirizzo);
        return;
    }
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(terminaIlProgramma(Inizializza));
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Errore 5\n" + ErroreStandard(ErrArgomentoNonValido).Description());
    QCOMPARE(box.titolo, Titolo);
    QCOMPARE(leggiFile(a_->percorso("QZ41VMK.INI")), iniPrima);
}

void TestAvvio::aiutoMancanteAvvisaEProsegue()
{
    prepara(iniValido());
    QFile::remove(a_->percorso("QZ41VMK.html"));
    ControllaFileINI();
    DialoghiScriptati::accoda(vbOK);
    Inizializza();
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("File di Aiuto non presente"));
    QCOMPARE(box.titolo, QStringLiteral("Imposta Aiuto"));
    QCOMPARE(box.stile, vbExclamation);
    QCOMPARE(Stato::FileAiuto, a_->percorso("QZ41VMK.html"));
    QVERIFY(MainCaricato());
    QCOMPARE(Stato::IndirizzoServer, QStringLiteral("http://127.0.0.1"));
}

// With nothing to ask, the start-up shows only the splash and the frame; the
// reference-data steps run after the database is open and the menu loaded, before
// the current application is restored.
void TestAvvio::avvioCompletoInOrdine()
{
    prepara(iniValido());
    QStringList passi;
    const auto stato = [] {
        return QStringList{CorsiDB().aperta() ? "aperta" : "chiusa", MainCaricato() ? "menu" : "senza menu",
                           SplashCaricato() ? "splash" : "senza splash", AvvioCaricato() ? "avvio" : "senza avvio",
                           MDI_MainCaricato() ? "cornice" : "senza cornice"}
            .join(' ');
    };
    ImpostaPassiDatiRiferimento(
        [&] { passi << "tabelle: " + stato(); },
        [&] {
            passi << "installazione: " + stato();
            Stato::DenominazioneOPDomanda = QStringLiteral("vecchia");
        });

    AvviaProgramma();

    const QString atteso = "aperta menu splash avvio senza cornice";
    QCOMPARE(passi, QStringList({"tabelle: " + atteso, "installazione: " + atteso}));
    QVERIFY(Stato::DenominazioneOPDomanda.isEmpty());
    QCOMPARE(QDir::currentPath() + "/", a_->cartella());
    QVERIFY(!AvvioCaricato());
    QVERIFY(FormMDI_Main().isVisible());
    QCOMPARE(FormMDI_Main().windowTitle(), QStringLiteral("Corvalde ZELTARO 2018"));
    QWidget* splash = finestraAperta("SplashScreen");
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->findChild<QLabel*>("lblVer")->text(), QStringLiteral("Ver. 1.0.0"));
    QVERIFY(MainCaricato());
    QVERIFY(!FormMain().isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestAvvio::primoAvvioArchiviaLeTabelle_data()
{
    QTest::addColumn<QString>("rifiutato"); // a folder stands at its name in Car
    QTest::newRow("ogni file archiviato") << QString();
    QTest::newRow("un file rifiutato dall'archivio") << QStringLiteral("Comuni.txt");
}

// The first start of a new installation loads the reference tables from the files it
// brings with installa.tab, and archives the files in Car. On a shared folder each flush
// to disk is slow: the load commits once, each archived file is flushed, Car once for
// all of them, and the mark of Car when it is made. A file Car refuses stays in the program folder; the others still go.
void TestAvvio::primoAvvioArchiviaLeTabelle()
{
    QFETCH(QString, rifiutato);
    prepara(iniValido());
    const QDir riferimento(qEnvironmentVariable("QZ_DATA_DIR") + "/reference");
    const QStringList tabelle = riferimento.entryList({"*.txt"}, QDir::Files);
    for (const QString& f : tabelle + QStringList{"installa.tab"})
        QVERIFY(QFile::copy(riferimento.filePath(f), a_->percorso(f)));
    if (!rifiutato.isEmpty())
        QVERIFY(QDir().mkpath(a_->percorso("Car/" + rifiutato + "/dentro")));
    quint64 scarichi = 0;
    ImpostaPassiDatiRiferimento(
        [&] {
            const quint64 prima = ScarichiEseguiti();
            AggiornaTabelleDecodifica();
            scarichi = ScarichiEseguiti() - prima;
        },
        {});
    const quint64 cammini = CamminiEseguiti();

    AvviaProgramma();

    QVERIFY2(scarichi <= 33, qPrintable(QString::number(scarichi)));
    // The INI read once, each table file read once, each folder walked once for the files moved into Car.
    QVERIFY2(CamminiEseguiti() - cammini <= 13, qPrintable(QString::number(CamminiEseguiti() - cammini)));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(CorsiDB().Scalare("SELECT count(*) FROM Comuni").toLongLong() > 0);
    QStringList rimasti;
    for (const QString& f : tabelle + QStringList{"installa.tab"})
        if (QFileInfo::exists(a_->percorso(f)))
            rimasti << f;
    QCOMPARE(rimasti, rifiutato.isEmpty() ? QStringList() : QStringList{rifiutato});
    QStringList archiviati = tabelle;
    // Car made by the program carries its mark.
    if (rifiutato.isEmpty())
        archiviati << QStringLiteral(".cartella-del-programma");
    archiviati.sort();
    QCOMPARE(contenutoCartella(a_->percorso("Car")), archiviati);
    if (!rifiutato.isEmpty())
        QCOMPARE(contenutoCartella(a_->percorso("Car/" + rifiutato)), QStringList{"dentro"});
}

void TestAvvio::ripristinoRichiamaInizializzaSenzaMenuNuovo()
{
    prepara(iniValido());
    AvviaProgramma();
    ScaricaMDI_Main();
    ScaricaSplash();
    const Main* menu = &FormMain();
    QVERIFY(Crea_DB_Backup(Stato::PercorsoDB));
    QVERIFY(Ripristina_DB_Backup(Stato::PercorsoDB));

    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::CondivisioneEsclusiva);
    QVERIFY(MainCaricato());
    QCOMPARE(&FormMain(), menu);
    QVERIFY(!SplashCaricato());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    Inizializza();
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(&FormMain(), menu);
}

void TestAvvio::attivazioneDellaCorniceMostraIlMenu()
{
    prepara(iniValido());
    MostraSplash();
    QVERIFY(!MainCaricato());
    FormMDI_Main().MDIForm_Activate();
    QVERIFY(!SplashCaricato());
    QVERIFY(MainCaricato());
    QVERIFY(FormMain().isVisible());
}

MAIN_CON_ALTRA_POSTAZIONE(TestAvvio)

#include "tst_avvio.moc"
