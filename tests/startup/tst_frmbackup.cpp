// The zip backup and restore window: the closed connection, its lock kept, while it
// is open, the archive written whole or not at all, a restore that takes nothing from
// an archive but the database and its key, and that only when they match, and the copy
// of the replaced database that only optAll keeps.
#include "frmBackup.h"

#include "AltraPostazione.h"
#include "Ambiente.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Recordset.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString Riuscito = QStringLiteral("Recupero eseguito con successo");
// One text for the three kinds of unusable database: random bytes, another key, a cut file.
const QString NonValida = QStringLiteral("Il file \"QZ41VMK.db\" dell'archivio non è una base dati valida per "
                                         "questa installazione.\nLa base dati corrente non è stata sostituita.");
const QString SenzaBaseDati = QStringLiteral("L'archivio non contiene la base dati \"QZ41VMK.db\".\n"
                                             "Nessun file è stato ripristinato.");
// Given when the database is there but has other company; an archive with no usable entry of that
// name gets the text above instead.
const QString VociEstranee = QStringLiteral("L'archivio contiene, oltre alla base dati \"QZ41VMK.db\" e alla sua "
                                            "chiave, altre voci: non è un archivio di questo programma.\n"
                                            "Nessun file è stato ripristinato.");
// Compared as an ordered list, both with the entries of an archive and with the files in
// "BackupDB".
const QStringList VociDelBackup{"QZ41VMK.db", "QZ41VMK.key"};

QString fileBackup()
{
    // The INI object keeps a current section that other code changes as well, so it is set before
    // each read.
    FileINI().setSezione("BaseDati");
    // The default tells a missing key from an empty one: the tests that expect an empty string
    // need the key to be there with no value.
    return FileINI().Leggi("FileBackup", "<assente>");
}

// A disk that fills up: no file of this process may grow beyond `byte` meanwhile.
class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte)
    {
        // By default this signal ends the process at the first write past the limit. Ignored, it
        // lets the write fail with an error, as on a full disk, which the program can then handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &prima_);
        rlimit nuovo = prima_;
        // Only the soft limit is lowered. The hard one stays, because an ordinary process could
        // not raise it again afterwards.
        nuovo.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &nuovo);
    }
    // Restoring in the destructor ties the limit to a block, so that it covers the click under
    // test and not the reading of the results.
    ~LimiteFile() { setrlimit(RLIMIT_FSIZE, &prima_); }

private:
    rlimit prima_{};
};

} // namespace

// `init` opens the database, opening the window closes that connection, and leaving the window
// opens it again. So the tests change or query the database before `apri` or after `esci`, and
// compare folder listings taken at those same moments to find files left behind.
class TestFrmBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aperturaEChiusura();
    void schedeEDialogo();
    void caselleVuote_data();
    void caselleVuote();
    void backupERipristino();
    void archivioNelINISoloSeCambia();
    void copiaSecondoLOpzione_data();
    void copiaSecondoLOpzione();
    void archivioSostituitoSoloDaUnoCompleto_data();
    void archivioSostituitoSoloDaUnoCompleto();
    void erroreDelSalvataggioChiudeLaFinestra();
    void riaperturaImpossibileTerminaIlProgramma();
    void erroreDiCaricamento();
    void altraIstanzaMentreLaFinestraEAperta_data();
    void altraIstanzaMentreLaFinestraEAperta();
    void archivioConVociNonAmmesse_data();
    void archivioConVociNonAmmesse();
    void baseDatiNonValida_data();
    void baseDatiNonValida();
    void ripristinoRifiutatoConAltraConnessione();

private:
    frmBackup* apri(QWidget* menu = nullptr);
    void esci();
    // The restore tab's option `nomeOpzione` ("" leaves the one the tab selects).
    void recupera(const QString& archivio, int risposte, const char* nomeOpzione = "");
    QString statoDB();
    void cambiaStatoDB(const QString& descrizione);

    std::unique_ptr<Ambiente> a_;
    // The window deletes itself when it closes and this pointer then turns null, which is how the
    // tests see that it has gone.
    QPointer<frmBackup> f_;
    // A folder of its own for the archives, so that its listing shows what a backup wrote and
    // nothing of the database's files.
    QString archivi_;
};

void TestFrmBackup::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    // The one row whose description marks the state of the database: "prima" here, "dopo" once a
    // test has changed it.
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'prima')");
    archivi_ = a_->percorso("archivi");
    QVERIFY(QDir().mkpath(archivi_));
}

void TestFrmBackup::cleanup()
{
    // Does nothing if the window has already deleted itself. A window still open must go before
    // the environment whose database it works on.
    delete f_;
    a_.reset();
}

// The window belongs to itself from here on: it is destroyed by its own closing or, failing that,
// by `cleanup`. `menu` is the parent whose buttons it disables while open.
frmBackup* TestFrmBackup::apri(QWidget* menu)
{
    f_ = new frmBackup(menu);
    f_->show();
    return f_;
}

void TestFrmBackup::esci()
{
    pulsante(*f_, "cmdEsci_0")->click();
    // The window's deletion is only posted when it closes, and no event loop runs here to carry it
    // out, so it is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f_.isNull());
    // What `statoDB` and `cambiaStatoDB` rely on afterwards. A failed check in this helper is
    // recorded and leaves the helper, but does not by itself stop the calling test.
    QVERIFY(CorsiDB().aperta());
}

// Confirms a restore, answering the boxes it is expected to show.
void TestFrmBackup::recupera(const QString& archivio, int risposte, const char* nomeOpzione)
{
    // The tab comes first: switching to it selects optSost and proposes an archive, which would
    // overwrite an option or a name set earlier.
    controllo<QTabWidget>(*f_, "SSTab1")->setCurrentIndex(1);
    if (*nomeOpzione)
        opzione(*f_, nomeOpzione)->click();
    casella(*f_, "txtFileZip")->setText(archivio);
    // Forgets the boxes of earlier steps, such as that of a backup, so that the count afterwards
    // is of this restore alone.
    DialoghiScriptati::pulisci();
    for (int i = 0; i < risposte; ++i)
        DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConfermaZip")->click();
    // An answer still queued means that an expected box did not appear.
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
}

QString TestFrmBackup::statoDB()
{
    // Joins the descriptions of the whole table, so a surplus row would show up too, as in
    // "prima,dopo".
    return CorsiDB().Scalare("SELECT group_concat(Descrizione) FROM TipoCompo").toString();
}

void TestFrmBackup::cambiaStatoDB(const QString& descrizione)
{
    // No WHERE clause: the table holds just the row from `init`. Needs the connection open, so it
    // cannot be called while the window is up.
    a_->esegui("UPDATE TipoCompo SET Descrizione = ?", {descrizione});
}


void TestFrmBackup::aperturaEChiusura()
{
    const QString ultimo = archivi_ + "/ultimo.zip";
    FileINI().setSezione("BaseDati");
    // Stored before the window is created, because the window fills its two boxes from the INI
    // when it loads.
    FileINI().Scrivi("FileBackup", ultimo);
    QWidget menu;
    auto* cmdBackup = new QPushButton(&menu);
    // A button that was already disabled before the window opened must still be so after it
    // closes; the window may enable again only what it disabled itself.
    auto* giaSpento = new QPushButton(&menu);
    giaSpento->setEnabled(false);

    apri(&menu);
    QVERIFY(!CorsiDB().aperta());
    QVERIFY(!cmdBackup->isEnabled());
    // The window is a child of the menu but must not be caught by the disabling of the menu's
    // controls.
    QVERIFY(f_->isEnabled());
    QCOMPARE(f_->windowTitle(), QStringLiteral("Salvataggio/Recupero Dati"));
    QCOMPARE(casella(*f_, "txtFileBak")->text(), ultimo);
    QCOMPARE(casella(*f_, "txtFileZip")->text(), ultimo);
    // Neither option is selected until the restore tab is shown; that is when optSost gets chosen.
    QVERIFY(!opzione(*f_, "optSost")->isChecked());
    QVERIFY(!opzione(*f_, "optAll")->isChecked());

    DialoghiScriptati::accoda(vbOK);
    QTest::keyClick(f_, Qt::Key_F1);
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("File di Aiuto non presente"));
    Stato::FileAiuto = Stato::CartellaProgramma + "QZ41VMK.html";
    // An empty file is enough: F1 depends on the file being there, not on what it contains.
    scriviFile(Stato::FileAiuto, QByteArray());
    QTest::keyClick(f_, Qt::Key_F1);
    QCOMPARE(DialoghiScriptati::ultima().tipo, QStringLiteral("MostraGuida"));
    QCOMPARE(DialoghiScriptati::ultima().stile, 900);

    esci();
    QVERIFY(cmdBackup->isEnabled());
    QVERIFY(!giaSpento->isEnabled());
    // Opening a recordset of the data environment shows that the reopened connection serves the
    // rest of the program, not just that it counts as open.
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    QCOMPARE(rs.RecordCount(), 1);
}

void TestFrmBackup::schedeEDialogo()
{
    apri();
    auto* schede = controllo<QTabWidget>(*f_, "SSTab1");
    QCOMPARE(schede->tabText(0), QStringLiteral("Salvataggio Dati"));
    QCOMPARE(schede->tabText(1), QStringLiteral("Recupero Dati"));
    QVERIFY(casella(*f_, "txtFileBak")->text().isEmpty());

    // The queued path is the user's choice in the file dialog. It goes into the box as chosen,
    // with its .bak ending, and becomes .zip only when the restore tab derives the archive's name
    // from it.
    DialoghiScriptati::accoda(archivi_ + "/scelto.bak");
    pulsante(*f_, "cmdSfogliaBak")->click();
    const auto dialogo = DialoghiScriptati::ultima();
    QCOMPARE(dialogo.tipo, QStringLiteral("ScegliFile"));
    QCOMPARE(dialogo.titolo, QStringLiteral("File di Archivio"));
    QCOMPARE(dialogo.testo, QStringLiteral("Backup Predefinito (QZ41VMK.zip)|QZ41VMK.zip|WinZip File (*.zip)|*.zip"));
    QCOMPARE(dialogo.stile, int(ModoFile::Salva));
    QCOMPARE(casella(*f_, "txtFileBak")->text(), archivi_ + "/scelto.bak");

    // The restore tab proposes the archive the typed name stands for.
    schede->setCurrentIndex(1);
    QCOMPARE(casella(*f_, "txtFileZip")->text(), archivi_ + "/scelto.zip");
    QVERIFY(opzione(*f_, "optSost")->isChecked());
    // The choice of optAll does not survive leaving the tab: each return selects optSost again, so
    // keeping the replaced database has to be asked for anew.
    opzione(*f_, "optAll")->setChecked(true);
    schede->setCurrentIndex(0);
    schede->setCurrentIndex(1);
    QVERIFY(opzione(*f_, "optSost")->isChecked());

    // An empty answer is a dialog closed with no choice; the name already in the box must stay.
    DialoghiScriptati::accoda(QString());
    pulsante(*f_, "cmdSfogliaZip")->click();
    QCOMPARE(DialoghiScriptati::ultima().stile, int(ModoFile::Apri));
    QCOMPARE(casella(*f_, "txtFileZip")->text(), archivi_ + "/scelto.zip");
}

void TestFrmBackup::caselleVuote_data()
{
    QTest::addColumn<int>("scheda");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("messaggio");
    const QString nomeArchivio = QStringLiteral("Selezionare prima un nome per l'Archivio di Backup.");
    QTest::newRow("salvataggio") << 0 << QString() << nomeArchivio;
    // A path that ends in a slash names a folder but no archive, and is refused like an empty box.
    QTest::newRow("salvataggio in una cartella senza nome") << 0 << QStringLiteral("/tmp/") << nomeArchivio;
    QTest::newRow("recupero") << 1 << QString() << QStringLiteral("Nessun file da ripristinare selezionato.");
}

void TestFrmBackup::caselleVuote()
{
    QFETCH(int, scheda);
    QFETCH(QString, testo);
    QFETCH(QString, messaggio);
    apri();
    controllo<QTabWidget>(*f_, "SSTab1")->setCurrentIndex(scheda);
    casella(*f_, scheda == 0 ? "txtFileBak" : "txtFileZip")->setText(testo);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, scheda == 0 ? "cmdConfermaBak" : "cmdConfermaZip")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, messaggio);
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Errore"));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbCritical);
    QVERIFY(f_->isVisible());
    // The refusal comes before anything is written, and the window stays open for another try.
    QCOMPARE(contenutoCartella(archivi_), QStringList());
}

void TestFrmBackup::backupERipristino()
{
    const QString archivio = archivi_ + "/copia.zip";
    apri();
    // The typed .bak becomes copia.zip, both as the file written and as the name stored in the
    // INI.
    casella(*f_, "txtFileBak")->setText(archivi_ + "/copia.bak");
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConfermaBak")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Backup eseguito con successo."));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbInformation);
    QCOMPARE(contenutoCartella(archivi_), QStringList{"copia.zip"});
    QCOMPARE(vociArchivio(archivio), VociDelBackup);
    QCOMPARE(fileBackup(), archivio);
    QVERIFY(f_->isVisible());
    esci();

    // Changed after the backup, so that finding "prima" at the end proves that the restore put the
    // archived database in place.
    cambiaStatoDB("dopo");
    // Taken with the connection open, as at the end of the test, so that a difference can only be
    // something the restore left behind or removed.
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());
    apri();
    QCOMPARE(casella(*f_, "txtFileZip")->text(), archivio);
    recupera(archivio, 1);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().testo, Riuscito);
    QCOMPARE(DialoghiScriptati::ultima().stile, vbInformation);
    esci();
    QCOMPARE(statoDB(), QStringLiteral("prima"));
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

// The window proposes the archive of the last backup: a backup to it leaves the INI
// alone, which on a shared folder would wait for the disk again; a backup to another
// archive stores the new name.
void TestFrmBackup::archivioNelINISoloSeCambia()
{
    const QString ultimo = archivi_ + "/ultimo.zip";
    FileINI().setSezione("BaseDati");
    // Scrivi returns nonzero on success; without the stored name the test would prove nothing.
    QVERIFY(FileINI().Scrivi("FileBackup", ultimo) != 0);
    const QString ini = FileINI().NomeFile();
    const QByteArray testo = leggiFile(ini);
    // The text alone would not show a rewrite with the same content. A file replaced by a new one
    // gets another inode, so the two checks together show that the INI was left alone.
    const ino_t inodePrima = inodeDi(ini);

    apri();
    QCOMPARE(casella(*f_, "txtFileBak")->text(), ultimo);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConfermaBak")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Backup eseguito con successo."));
    QCOMPARE(vociArchivio(ultimo), VociDelBackup);
    QCOMPARE(inodeDi(ini), inodePrima);
    QCOMPARE(leggiFile(ini), testo);

    const QString altro = archivi_ + "/altro.zip";
    casella(*f_, "txtFileBak")->setText(altro);
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConfermaBak")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Backup eseguito con successo."));
    QCOMPARE(fileBackup(), altro);
    esci();
}

void TestFrmBackup::copiaSecondoLOpzione_data()
{
    QTest::addColumn<QByteArray>("scelta");
    QTest::addColumn<bool>("conservata");
    QTest::newRow("optSost") << QByteArray("optSost") << false;
    QTest::newRow("optAll") << QByteArray("optAll") << true;
}

// The archive of another installation restored twice: under optAll each restore keeps
// the database it replaced in "BackupDB" under its own name with the key that opens it,
// replacing the copy of the restore before; under optSost nothing is kept.
void TestFrmBackup::copiaSecondoLOpzione()
{
    QFETCH(QByteArray, scelta);
    QFETCH(bool, conservata);
    const QString archivio = archivi_ + "/altra.zip";
    {
        // The other installation lives only inside this block: its folder is gone before the
        // restore, which therefore has nothing but the archive to work with.
        QTemporaryDir altra;
        const QString db = altra.filePath("QZ41VMK.db");
        CreaBaseDati(db, SchemaBaseDati());
        Connessione c;
        c.Open(db, ModoApertura::LetturaScrittura);
        c.Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'archiviata')");
        // Closed before the file is read, so that the inserted row is in the bytes that go into
        // the archive.
        c.Close();
        creaArchivio(archivio, {{"QZ41VMK.db", leggiFile(db)}, {"QZ41VMK.key", leggiFile(PercorsoFileChiave(db))}});
    }
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    for (int giro = 1; giro <= 2; ++giro) {
        const QString sostituita = QStringLiteral("sostituita al recupero %1").arg(giro);
        cambiaStatoDB(sostituita);
        // Read afresh in each round, because the restore changes the key in use: in round 1 it is
        // this installation's own, in round 2 the one that came with the archive.
        const QByteArray chiaveSostituita = LeggiChiaveDB(a_->percorsoDB());
        apri();
        recupera(archivio, 1, scelta.constData());
        QCOMPARE(DialoghiScriptati::ultima().testo, Riuscito);
        esci();
        QCOMPARE(statoDB(), QStringLiteral("archiviata"));
        // Under optSost the folder must look exactly as before, with no "BackupDB" and no working
        // files.
        if (!conservata) {
            QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
            continue;
        }
        // Beside the copies, the mark the program gave the folder it made.
        QCOMPARE(contenutoCartella(a_->percorso("BackupDB")), QStringList{".cartella-del-programma"} + VociDelBackup);
        const QString copia = a_->percorso("BackupDB/QZ41VMK.db");
        QCOMPARE(LeggiChiaveDB(copia), chiaveSostituita);
        // Opening the copy proves that the key beside it fits. The description tells which round
        // it comes from: after round 2 it must read "sostituita al recupero 2".
        Connessione vecchia;
        vecchia.Open(copia, ModoApertura::LetturaScrittura);
        QCOMPARE(vecchia.Scalare("SELECT Descrizione FROM TipoCompo").toString(), sostituita);
        vecchia.Close();
        // Otherwise the exact listing of "BackupDB" in the next round could find this file as
        // well.
        QVERIFY(QFile::remove(PercorsoFileBlocco(copia))); // left by this test's opening
    }
}

void TestFrmBackup::archivioSostituitoSoloDaUnoCompleto_data()
{
    QTest::addColumn<bool>("conDescrizione");
    QTest::newRow("con il .txt accanto") << true;
    QTest::newRow("senza il .txt accanto") << false;
}

void TestFrmBackup::archivioSostituitoSoloDaUnoCompleto()
{
    QFETCH(bool, conDescrizione);
    const QString archivio = archivi_ + "/copia.zip";
    // Not a real zip, just bytes that can be recognised: the failed backup must leave them as they
    // are.
    scriviFile(archivio, "archivio precedente");
    if (conDescrizione)
        scriviFile(archivi_ + "/copia.txt", "descrizione");
    const QStringList prima = contenutoCartella(archivi_);
    const qint64 dimensioneDB = QFileInfo(a_->percorsoDB()).size();

    apri();
    casella(*f_, "txtFileBak")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    {
        // Room for the copy of the database, not for the archive that holds it.
        const LimiteFile limite(rlim_t(dimensioneDB + 16));
        pulsante(*f_, "cmdConfermaBak")->click();
    }
    // Only the beginning is compared, since the cause of the failure follows on the next line.
    QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Backup fallito\n"));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbCritical);
    QCOMPARE(leggiFile(archivio), QByteArray("archivio precedente"));
    QCOMPARE(contenutoCartella(archivi_), prima);
    // A failed backup must not become the archive proposed next time, so the INI still has no
    // name.
    QCOMPARE(fileBackup(), QString());

    // Second try in the same window, with the limit lifted: the failure must leave the window able
    // to work.
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConfermaBak")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Backup eseguito con successo."));
    QCOMPARE(vociArchivio(archivio), VociDelBackup);
    // On success the copia.txt that stood beside the old archive is gone, while after the failure
    // above it was still there.
    QCOMPARE(contenutoCartella(archivi_), QStringList{"copia.zip"});
    QCOMPARE(fileBackup(), archivio);
    QCOMPARE(contenutoCartella(a_->cartella()).filter(".salvataggio-"), QStringList());
}

// A failure while the database is being copied ends differently from one while the archive is
// written: the error box is followed by the closing of the window, which opens the connection
// again.
void TestFrmBackup::erroreDelSalvataggioChiudeLaFinestra()
{
    const QString archivio = archivi_ + "/copia.zip";
    scriviFile(archivio, "archivio precedente");
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    apri();
    casella(*f_, "txtFileBak")->setText(archivio);
    DialoghiScriptati::accoda(vbOK);
    {
        // Not even room for the copy of the database.
        const LimiteFile limite(4096);
        pulsante(*f_, "cmdConfermaBak")->click();
    }
    QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Errore "));
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Errore"));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbCritical);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f_.isNull());
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(leggiFile(archivio), QByteArray("archivio precedente"));
    // Nothing of the copy is left; the engine's text of its failure went to the log.
    QStringList cartellaDopo = contenutoCartella(a_->cartella());
    // The log is the one new file allowed. removeOne returns false if it is not listed, so this
    // also checks that it was written.
    QVERIFY(cartellaDopo.removeOne("BaseDati.log"));
    QCOMPARE(cartellaDopo, cartellaPrima);
}

void TestFrmBackup::riaperturaImpossibileTerminaIlProgramma()
{
    apri();
    // The connection is closed at this point, so the missing key is noticed only when the window
    // tries to open the database again. Retry meets the same failure, and Cancel then ends the
    // program.
    QVERIFY(QFile::remove(PercorsoFileChiave(a_->percorsoDB())));
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);
    // Called directly and not through the button, because Qt does not support exceptions that pass
    // through its event and signal handling.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, f_->done(QDialog::Rejected));
    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    // The text before this depends on the error met, so just the ending is compared.
    QVERIFY(mostrate.at(1).testo.endsWith("\n\nImpossibile riaprire la base dati.\n"
                                          "Scegliere riprova per ritentare l'operazione, altrimenti il "
                                          "programma terminerà."));
    QCOMPARE(mostrate.at(1).stile, vbRetryCancel + vbCritical);
    QVERIFY(!CorsiDB().aperta());
}

void TestFrmBackup::archivioConVociNonAmmesse_data()
{
    QTest::addColumn<QByteArray>("estranea");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("conBaseDati");
    const int file = S_IFREG | 0644;
    const int collegamento = S_IFLNK | 0777;
    // A name that climbs out of the folder where the archive would be unpacked. The two rows after
    // it try the same with an absolute path and with backslashes.
    QTest::newRow("nome che risale") << QByteArray("../intruso.txt") << file << true;
    // The test's folder does not exist yet when the rows are built, since `init` runs later; the
    // test puts its path in place of the mark.
    QTest::newRow("nome assoluto") << QByteArray("@CARTELLA@intruso.txt") << file << true;
    QTest::newRow("nome con barra rovescia") << QByteArray("..\\intruso.txt") << file << true;
    QTest::newRow("carattere di controllo") << QByteArray("intr\x01uso.txt") << file << true;
    QTest::newRow("collegamento") << QByteArray("intruso") << collegamento << true;
    QTest::newRow("file in più") << QByteArray("intruso.txt") << file << true;
    // A database in a subfolder, or a link with the database's name, does not count as the
    // database: both rows expect the text of an archive without one.
    QTest::newRow("base dati in una cartella") << QByteArray("dati/QZ41VMK.db") << file << false;
    QTest::newRow("collegamento col nome della base dati") << QByteArray("QZ41VMK.db") << collegamento << false;
    QTest::newRow("senza base dati") << QByteArray("altro.db") << file << false;
}

// An archive that holds, beside the database and its key, any other entry is not one
// the program wrote: it is refused whole, in one box, nothing replaced and nothing left
// behind.
void TestFrmBackup::archivioConVociNonAmmesse()
{
    QFETCH(QByteArray, estranea);
    QFETCH(int, modo);
    QFETCH(bool, conBaseDati);
    estranea.replace("@CARTELLA@", QFile::encodeName(a_->cartella()));
    const QByteArray prima = a_->copiaBaseDati();
    // For a link the content of the entry is the path it points to. Otherwise the entry holds a
    // working database, so that the refusal can only come from its name or its place.
    const QByteArray contenuto = modo == (S_IFLNK | 0777) ? QByteArray("/etc/passwd") : prima;
    QList<VoceArchivio> voci;
    if (conBaseDati)
        voci << VoceArchivio{"QZ41VMK.db", prima}
             << VoceArchivio{"QZ41VMK.key", leggiFile(PercorsoFileChiave(a_->percorsoDB()))};
    voci << VoceArchivio{estranea, contenuto, mode_t(modo)};
    const QString archivio = archivi_ + "/voci.zip";
    creaArchivio(archivio, voci);
    // Differs from the database in the archive, so that a replacement would be seen as "prima" at
    // the end.
    cambiaStatoDB("dopo");
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    apri();
    recupera(archivio, 1);
    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 1);
    QCOMPARE(mostrate.at(0).testo, conBaseDati ? VociEstranee : SenzaBaseDati);
    QCOMPARE(mostrate.at(0).stile, vbCritical);
    esci();

    QCOMPARE(statoDB(), QStringLiteral("dopo"));
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

void TestFrmBackup::baseDatiNonValida_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("non è una base dati") << "casuale";
    QTest::newRow("cifrata con un'altra chiave") << "altra chiave";
    QTest::newRow("troncata") << "troncata";
}

void TestFrmBackup::baseDatiNonValida()
{
    QFETCH(QString, caso);
    QByteArray dati;
    if (caso == "casuale") {
        dati = QByteArray(200'000, 'x');
    } else if (caso == "altra chiave") {
        // Made elsewhere with a key of its own. The archive carries only the database, so the key
        // in use here cannot open it.
        QTemporaryDir altrove;
        CreaBaseDati(altrove.filePath("QZ41VMK.db"), SchemaBaseDati());
        dati = leggiFile(altrove.filePath("QZ41VMK.db"));
    } else {
        dati = a_->copiaBaseDati();
        // The right key but only the first half of the file: being able to read its beginning must
        // not be enough.
        dati.truncate(dati.size() / 2);
    }
    const QString archivio = archivi_ + "/non_valida.zip";
    creaArchivio(archivio, {{"QZ41VMK.db", dati}});
    cambiaStatoDB("dopo");
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    apri();
    recupera(archivio, 1);
    QCOMPARE(DialoghiScriptati::ultima().testo, NonValida);
    QCOMPARE(DialoghiScriptati::ultima().stile, vbCritical);
    // A refused archive leaves the window open, so that the user can choose another.
    QVERIFY(f_->isVisible());
    esci();
    QCOMPARE(statoDB(), QStringLiteral("dopo"));
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

void TestFrmBackup::ripristinoRifiutatoConAltraConnessione()
{
    // The type decides how the database is opened, so it is set first and the connection that
    // `init` opened is then replaced. Without the shared mode the other workstation below could
    // not get in.
    Stato::TipoInstallazione = "Multiutenza";
    CorsiDB().Close();
    a_->apriDB();
    const QString archivio = archivi_ + "/copia.zip";
    creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}});
    cambiaStatoDB("dopo");
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());

    apri();
    // Connects after the window has opened, and stays connected until the reset below, so the
    // restore finds it there.
    auto altraPostazione = std::make_unique<AltraPostazione>(a_->percorsoDB(), "condiviso");
    QCOMPARE(altraPostazione->esito(), QStringLiteral("APERTO"));
    recupera(archivio, 1);
    QCOMPARE(DialoghiScriptati::ultima().testo,
             QStringLiteral("Impossibile ripristinare la base dati: un'altra postazione è connessa.\n"
                            "Chiudere il programma sulle altre postazioni e ritentare l'operazione."));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbCritical);
    altraPostazione.reset();
    // The window still keeps the database for this workstation.
    QCOMPARE(AltraPostazione(a_->percorsoDB(), "esclusivo").esito(), "ERRORE " + QString::number(ErrBaseDatiBloccata));
    esci();
    QCOMPARE(statoDB(), QStringLiteral("dopo"));
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

// The window cannot keep the database: Retry tries again, Cancel closes the window,
// which opens the connection again.
void TestFrmBackup::erroreDiCaricamento()
{
    // This process has to let go first, or the other workstation could not open the database
    // exclusively.
    CorsiDB().Close();
    auto altra = std::make_unique<AltraPostazione>(a_->percorsoDB(), "esclusivo");
    QCOMPARE(altra->esito(), QStringLiteral("APERTO"));
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);
    // The boxes come up while the window is being constructed, so both answers are queued before
    // this line.
    f_ = new frmBackup();
    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    const DialoghiScriptati::Finestra atteso{
        "MsgBox",
        "Si è verificato il seguente errore: " + QString::number(ErrBaseDatiBloccata) + " - Il file '"
            + a_->percorsoDB() + "' è già in uso esclusivo da un altro utente oppure è necessaria l'autorizzazione "
                                 "per visualizzarne i dati.\nRitentare l'operazione?",
        "frmBackup_Load", vbRetryCancel + vbCritical};
    // Retry meets the same lock, so the second box repeats the first one word for word.
    QCOMPARE(mostrate.at(0), atteso);
    QCOMPARE(mostrate.at(1), atteso);

    // Released before the window closes, so that opening the connection again succeeds and no
    // further box appears.
    altra.reset();
    f_->show();
    // The window gives up by itself once shown; the events must run for that, and then its posted
    // deletion must be delivered.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f_.isNull());
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(DialoghiScriptati::mostrate().size(), 2);
}

// `entra` tells whether the other instance gets in. A StandAlone lock keeps out everyone, while
// the Multiutenza one admits another shared user but not one that asks for exclusive use.
void TestFrmBackup::altraIstanzaMentreLaFinestraEAperta_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("altra");
    QTest::addColumn<bool>("entra");
    QTest::newRow("StandAlone avviato di nuovo") << "StandAlone" << "esclusivo" << false;
    QTest::newRow("StandAlone, un client") << "StandAlone" << "condiviso" << false;
    QTest::newRow("Multiutenza, un client") << "Multiutenza" << "condiviso" << true;
    QTest::newRow("Multiutenza, l'aggiornamento in esclusiva") << "Multiutenza" << "esclusivo" << false;
}

// The window has the connection closed but keeps its lock: the database is still this
// workstation's, and comes back to it when the window closes.
void TestFrmBackup::altraIstanzaMentreLaFinestraEAperta()
{
    QFETCH(QString, tipo);
    QFETCH(QString, altra);
    QFETCH(bool, entra);
    Stato::TipoInstallazione = tipo;
    CorsiDB().Close();
    a_->apriDB();
    apri();
    QVERIFY(!CorsiDB().aperta());
    {
        // Kept in a block of its own so that its hold on the database ends before the window
        // closes and opens the connection again.
        const AltraPostazione p(a_->percorsoDB(), altra);
        QCOMPARE(p.esito(), entra ? QStringLiteral("APERTO") : "ERRORE " + QString::number(ErrBaseDatiBloccata));
    }
    esci();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // The connection comes back in the mode that belongs to the installation type, not in one
    // fixed mode.
    QCOMPARE(CorsiDB().modo(), tipo == "StandAlone" ? ModoApertura::CondivisioneEsclusiva : ModoApertura::LetturaScrittura);
}

MAIN_CON_ALTRA_POSTAZIONE(TestFrmBackup)
#include "tst_frmbackup.moc"
