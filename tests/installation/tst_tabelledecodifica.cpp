// The decoding-table load: flag files, headers and load modes, the value rules, the
// files it leaves alone, and the one transaction that a failure rolls back whole.
#include "Ambiente.h"
#include "Avvio.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "PacchettoScarico.h"
#include "Programma.h"
#include "Puntatore.h"
#include "RigaComando.h"
#include "TabelleDecodifica.h"
#include "TestoWin1252.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QtTest>

using DialoghiScriptati::Finestra;
// The data tables carry QList<Finestra> values through QTest columns, which travel as QVariant, so
// the element type has to be known to the meta-type system.
Q_DECLARE_METATYPE(DialoghiScriptati::Finestra)

namespace {

const QString TitoloCaricamento = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");
// Placeholder for the program folder. The data functions run before init() has built the
// environment, so the real path is not known when the expected windows are written; conCartella()
// puts it in just before the comparison.
const QString Cartella = QStringLiteral("@CARTELLA@");
// The rows that init() inserts, written in the format of contenuto(). A test that expects this
// string back is claiming that the table was not touched, or was rolled back.
const QString AsseIniziale = QStringLiteral("A1|VECCHIO;A2|ALTRO");
const QString CertifIniziale = QStringLiteral("1|C1");

// Window texts are compared whole with what DialoghiScriptati recorded, so the space before each
// line break counts as much as the words do.
Finestra avvisoDueFlag()
{
    return {"MsgBox",
            "Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB. \n"
            "Ambiguità nell'operazione da eseguire sulle tabelle di decodifica. \n"
            "Impossibile continuare. Si procederà con il caricamento della procedura senza alcuna "
            "modifica delle tabelle di decodifica.",
            "Installa/Aggiorna tabelle di decodifica", vbExclamation};
}

Finestra flagNonCancellabile()
{
    return {"MsgBox", "Impossibile aggiornare le tabelle di decodifica (file flag non cancellabile)",
            "Corvalde Brenta - Aggiornamento tabelle", vbCritical};
}

Finestra domandaFileVuoto(const QString& file)
{
    return {"MsgBox",
            "ATTENZIONE: il file " + Cartella + file + " è vuoto. Continuare l'operazione di aggiornamento "
            "sulle altre tabelle (scegliendo No il programma uscirà a Windows) ?",
            TitoloCaricamento, vbYesNo};
}

// The error constants bring their own sign column: " 13 --> ..." starts with a space, so the
// message reads "Errore  13" with two spaces, while "-2147467259" fills that column with its minus
// sign and leaves one. The record number counts from 1 and leaves out the header line: with
// records #2#, #3#, #X# the bad one is record 3.
QString testoFallimento(const QString& errore, const QString& tabella, int record)
{
    return "Errore " + errore + "\ndurante l'aggiornamento della tabella " + tabella + ", record "
        + QString::number(record) + ".\n\rImpossibile continuare.";
}

Finestra fallimento(const QString& errore, const QString& tabella, int record)
{
    return {"MsgBox", testoFallimento(errore, tabella, record), TitoloCaricamento, vbCritical};
}

const QString NonNumero = QStringLiteral(" 13 --> Tipo non corrispondente");
const QString ChiaveNulla = QStringLiteral(" 94 --> Utilizzo non valido di Null");
const QString SenzaTabella =
    QStringLiteral(" 3265 --> Impossibile trovare l'elemento nell'insieme corrispondente al nome o al numero richiesto.");
const QString ErroreBaseDati = QStringLiteral("-2147467259 --> Errore definito dall'applicazione o dall'oggetto");

// "Name" alone makes an empty file; "Name\nline\n..." a file of those lines.
void scriviFile(const QString& cartella, const QString& descrizione)
{
    // The first piece is the file name and the rest are its lines. "Asse.txt" alone leaves no
    // lines and gives a file of zero bytes, whereas a trailing "\n" adds one last empty line. A
    // failed QVERIFY in this helper returns from the helper, not from the test that called it.
    QStringList righe = descrizione.split(u'\n');
    const QString percorso = cartella + righe.takeFirst();
    if (righe.isEmpty()) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        return;
    }
    QVERIFY(ScriviRigheFile(percorso, righe));
}

// A name ending in "/" makes a folder of that name, which cannot be deleted as a file.
void creaFlag(const QString& cartella, const QString& nome)
{
    // The folder gets a subfolder, so it is not empty either, and an attempt to remove it as a
    // plain folder fails as well. An ordinary flag holds one arbitrary line.
    if (nome.endsWith(u'/'))
        QVERIFY(QDir(cartella).mkpath(nome + "dentro"));
    else
        scriviFile(cartella, nome + "\nqualsiasi");
}

QString valore(const QVariant& v)
{
    // Keeps NULL apart from empty text, which would otherwise both print as nothing: a field
    // holding #null# is expected as "A1|<null>", a missing field as "A5|".
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// The rows of a table in storage order: "a|b;c|d".
QString contenuto(const QString& tabella)
{
    QStringList righe;
    // Ordering by rowid shows how a row was written, not just its values: one updated in place
    // keeps its position, while a new one comes last. Ordering by key would hide that difference.
    for (const QVariantList& riga : CorsiDB().Seleziona("SELECT * FROM " + tabella + " ORDER BY rowid").righe) {
        QStringList campi;
        for (const QVariant& v : riga)
            campi << valore(v);
        righe << campi.join(u'|');
    }
    return righe.join(u';');
}

// The result follows the order of the names passed in, not that of the folder, so expected lists
// put the flags first and then the files as the row lists them. A folder counts as present too,
// which the undeletable flag relies on.
QStringList presenti(const QString& cartella, const QStringList& nomi)
{
    QStringList trovati;
    for (const QString& nome : nomi)
        if (QFileInfo::exists(cartella + nome))
            trovati << nome;
    return trovati;
}

QStringList nomiFile(const QStringList& descrizioni)
{
    QStringList nomi;
    // Reduces a description to the name on disk: "Asse.txt\nINSTALLAZIONE\n..." becomes
    // "Asse.txt", and the folder flag "installa.tab/" becomes "installa.tab".
    for (const QString& d : descrizioni)
        nomi << d.section(u'\n', 0, 0).remove(u'/');
    return nomi;
}

// Tells whether the step ended the program, which shows up here as a FineProgramma exception. Any
// other exception passes through and fails the test, so an unexpected error is not mistaken for an
// orderly exit.
bool finisce(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const Programma::FineProgramma&) {
        return true;
    }
    return false;
}

// The tool's exit code; its output is not shown.
int esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programma, argomenti);
    // A tool that does not start, crashes or outlasts the default wait gives -1, which cannot be
    // confused with the 0 and 1 that the tests expect.
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QList<Finestra> conCartella(QList<Finestra> finestre, const QString& cartella)
{
    for (Finestra& f : finestre)
        f.testo.replace(Cartella, cartella);
    return finestre;
}

} // namespace

// Every test function, and every data row of one, runs between its own init() and cleanup(), so
// each starts from a fresh folder and database and none depends on the order of the others.
class TestTabelleDecodifica : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listeCoerentiConLoSchema();
    void caricamentoAvvio_data();
    void caricamentoAvvio();
    void avvioSeguenteSulleTabelleDiPrima_data();
    void avvioSeguenteSulleTabelleDiPrima();
    void colonnaLogoMaiScritta();
    void listaServerCaricaParamTLRSenzaFinestra();
    void riprovaInDebugLimitata();
    void numeriAllItaliana_data();
    void numeriAllItaliana();
    void listaServerNellaTransazioneDelChiamante_data();
    void listaServerNellaTransazioneDelChiamante();
    void caricamentoEsplicitoSenzaFlagNeFinestre();
    void creadbCaricaIlSeme();

private:
    // Null outside the span from init() to cleanup(), and therefore also while the _data functions
    // run; those must not use it.
    std::unique_ptr<Ambiente> a_;
};

void TestTabelleDecodifica::init()
{
    // The folder and database must exist before the rows go in. Two rows in Asse let a test tell
    // an install, which drops the rows missing from the file, from an update, which keeps them.
    // Certif serves as the second table, to show what a failure in one does to the other.
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    a_->esegui("INSERT INTO Asse (CodAsse, DesAsse) VALUES ('A1', 'VECCHIO'), ('A2', 'ALTRO')");
    a_->esegui("INSERT INTO Certif (CodCert, DesCert) VALUES (1, 'C1')");
}

void TestTabelleDecodifica::cleanup()
{
    // The startup form, the pointer and the command line are process-wide and would outlive the
    // environment, so they are put back before it is destroyed. Doing it here rather than at the
    // end of a test covers failed tests too: a DEBUG left set would make the next failing load
    // show extra windows and retry.
    ScaricaAvvio();
    Puntatore::Normale();
    RigaComando::imposta({});
    a_.reset();
}

// Each entry's keys are the table's primary key and its first columns; the tables
// without a port table are exactly those whose files must fail.
void TestTabelleDecodifica::listeCoerentiConLoSchema()
{
    QStringList senzaTabella;
    for (const auto& voci : {VociTabelleAvvio(), VociTabelleServer()}) {
        for (const VoceTabellaDecodifica& v : voci) {
            QVERIFY2(v.n > 0, qPrintable(v.tabella));
            QCOMPARE(v.file, FileTabellaDecodifica(v.tabella));
            const QStringList colonne = CorsiDB().ColonneTabella(v.tabella);
            // No columns means that the database has no such table. The entry is noted and
            // skipped, since the checks below would have nothing to compare with.
            if (colonne.isEmpty()) {
                senzaTabella << v.tabella;
                continue;
            }
            // Fields are matched to columns by position, so an entry may read fewer fields than
            // the table has columns but not more. For the same reason the keys must be the leading
            // columns in the same order: the first fields of a record are then its key.
            QVERIFY2(v.n <= colonne.size(), qPrintable(v.tabella));
            QCOMPARE(v.chiavi, CorsiDB().ChiaviPrimarie(v.tabella));
            QCOMPARE(v.chiavi, colonne.mid(0, v.chiavi.size()));
        }
    }
    // A table may appear in both lists. Removing duplicates keeps the first occurrence, so the
    // expected names stand in the order in which the lists are walked.
    senzaTabella.removeDuplicates();
    QCOMPARE(senzaTabella, (QStringList{"AzionePercorsi", "Orari", "OreParamVoucher", "Percorsi",
                                        "TipoFormazione", "TipoFormazioneParamAC"}));
    QCOMPARE(VociTabelleAvvio().size(), TabelleDecodifica().size() - 3);
    QCOMPARE(VociTabelleServer().last().file, QStringLiteral("ParamTLR.tx1"));
}

// Each row describes the folder before the load, the answers queued for the windows, and the state
// afterwards. Flags and files use the format of scriviFile(), and the expected tables that of
// contenuto(). A flag missing from "restano" has been consumed, which is expected even when the
// load fails.
void TestTabelleDecodifica::caricamentoAvvio_data()
{
    QTest::addColumn<QStringList>("flag");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("asse");
    QTest::addColumn<QString>("certif");
    QTest::addColumn<QList<Finestra>>("finestre");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QStringList>("restano");    // of the flags and files above
    QTest::addColumn<QStringList>("archiviati"); // in Car
    QTest::addColumn<QString>("titolo");         // of the progress window; "" when not shown

    const QStringList installa{"installa.tab"};
    const QStringList aggiorna{"aggiorna.tab"};
    // Loading this file would leave Asse as "A9|NUOVO". Rows that pair it with AsseIniziale
    // therefore prove that the load did not happen or was undone.
    const QString asseNuovo = QStringLiteral("Asse.txt\nINSTALLAZIONE\n#A9#,#NUOVO#");
    // With " yz" after it the field is 502 characters long. Cutting at 500 leaves 499 x and a
    // space, and stripping then leaves the 499 x that the row expects. Stripping before the cut
    // alone would keep the trailing space.
    const QString lungo = QString(499, u'x');

    QTest::newRow("entrambi i flag: avviso, nulla cambia")
        << QStringList{"installa.tab", "aggiorna.tab"} << QStringList{asseNuovo} << QList<int>{vbOK}
        << AsseIniziale << CertifIniziale << QList<Finestra>{avvisoDueFlag()} << false
        << QStringList{"installa.tab", "aggiorna.tab", "Asse.txt"} << QStringList{} << "";
    QTest::newRow("nessun flag: nulla") << QStringList{} << QStringList{asseNuovo} << QList<int>{} << AsseIniziale
                                        << CertifIniziale << QList<Finestra>{} << false << QStringList{"Asse.txt"}
                                        << QStringList{} << "";
    // The flag is consumed and the progress window appears even with nothing to load. The window's
    // title comes from the flag, not from the headers of the files.
    QTest::newRow("flag senza file") << installa << QStringList{} << QList<int>{} << AsseIniziale << CertifIniziale
                                     << QList<Finestra>{} << false << QStringList{} << QStringList{}
                                     << "INSTALLAZIONE TABELLE";
    QTest::newRow("installazione") << installa << QStringList{"Asse.txt\nINSTALLAZIONE\n#A9#,#NUOVO#\n#A8#,#OTTO#"}
                                   << QList<int>{} << "A9|NUOVO;A8|OTTO" << CertifIniziale << QList<Finestra>{}
                                   << false << QStringList{} << QStringList{"Asse.txt"} << "INSTALLAZIONE TABELLE";
    // Key matching ignores case and outer spaces. #a1# finds A1 and rewrites the whole row, key
    // included, so the stored key becomes "a1" in the same position; "# A2 #" finds A2; A3 has no
    // match and is added at the end.
    QTest::newRow("aggiornamento: chiave esistente, chiave spogliata, chiave nuova")
        << aggiorna << QStringList{"Asse.txt\nAGGIORNAMENTO\n#a1#,#RISCRITTO#\n# A2 #,#SPAZI#\n#A3#,#TERZO#"}
        << QList<int>{} << "a1|RISCRITTO;A2|SPAZI;A3|TERZO" << CertifIniziale << QList<Finestra>{} << false
        << QStringList{} << QStringList{"Asse.txt"} << "AGGIORNAMENTO TABELLE";
    // Asse is loaded before Certif, and its header turns the update into an install. The header
    // ALTRO is no known mode, so Certif keeps the install mode and loses its row 1|C1, leaving
    // "7|SETTE".
    QTest::newRow("l'intestazione cambia il modo anche per i file seguenti")
        << aggiorna << QStringList{"Asse.txt\nINSTALLAZIONE\n#A5#,#CINQUE#", "Certif.txt\nALTRO\n#7#,#SETTE#"}
        << QList<int>{} << "A5|CINQUE" << "7|SETTE" << QList<Finestra>{} << false << QStringList{}
        << QStringList{"Asse.txt", "Certif.txt"} << "AGGIORNAMENTO TABELLE";
    // The space before INSTALLAZIONE is enough to make the header unknown, so the flag's update
    // mode stays: A2|ALTRO survives, where an install would have removed it. The first line is
    // taken as a header in either case and is not loaded as a record.
    QTest::newRow("intestazione non esatta: modo invariato, riga non caricata")
        << aggiorna << QStringList{"Asse.txt\n INSTALLAZIONE\n#A1#,#X#", "Certif.txt\ninstallazione\n#1#,#UNO#"}
        << QList<int>{} << "A1|X;A2|ALTRO" << "1|UNO" << QList<Finestra>{} << false << QStringList{}
        << QStringList{"Asse.txt", "Certif.txt"} << "AGGIORNAMENTO TABELLE";
    // NULL is recognised in any case but before stripping, so "#NULL #" is the text "NULL". A
    // missing field becomes empty text rather than NULL, a field beyond the expected ones is
    // ignored, and spaces around the whole record do not matter.
    QTest::newRow("NULL, taglio a 500, campi mancanti e in più")
        << installa
        << QStringList{"Asse.txt\nINSTALLAZIONE\n#A1#,#null#\n#A2#,#Null#\n#A3#,#NULL #\n#A4#,#" + lungo
                       + " yz#\n#A5#\n  #A6#,#SEI#,#IGNORATO#  "}
        << QList<int>{} << "A1|<null>;A2|<null>;A3|NULL;A4|" + lungo + ";A5|;A6|SEI" << CertifIniziale
        << QList<Finestra>{} << false << QStringList{} << QStringList{"Asse.txt"} << "INSTALLAZIONE TABELLE";
    // An empty file does not empty its table, even in an install. After Yes it is still archived
    // with the files that were loaded.
    QTest::newRow("file vuoto, Sì: tabella invariata, si prosegue")
        << installa << QStringList{"Asse.txt", "Certif.txt\nINSTALLAZIONE\n#2#,#DUE#"} << QList<int>{vbYes}
        << AsseIniziale << "2|DUE" << QList<Finestra>{domandaFileVuoto("Asse.txt")} << false << QStringList{}
        << QStringList{"Asse.txt", "Certif.txt"} << "INSTALLAZIONE TABELLE";
    // Asse comes before Certif, so its new rows are already written when the question appears.
    // Answering No must undo them and leave both files where they were, with nothing in Car.
    QTest::newRow("file vuoto, No: si esce, nulla cambia")
        << installa << QStringList{asseNuovo, "Certif.txt"} << QList<int>{vbNo} << AsseIniziale << CertifIniziale
        << QList<Finestra>{domandaFileVuoto("Certif.txt")} << true << QStringList{"Asse.txt", "Certif.txt"}
        << QStringList{} << "INSTALLAZIONE TABELLE";
    QTest::newRow("non numero al terzo record: ogni tabella come prima")
        << installa << QStringList{asseNuovo, "Certif.txt\nINSTALLAZIONE\n#2#,#DUE#\n#3#,#TRE#\n#X#,#NO#"}
        << QList<int>{vbOK} << AsseIniziale << CertifIniziale
        << QList<Finestra>{fallimento(NonNumero, "Certif", 3)} << true << QStringList{"Asse.txt", "Certif.txt"}
        << QStringList{} << "INSTALLAZIONE TABELLE";
    // The database compares keys without regard to case, so a9 collides with A9. The refusal comes
    // from the database while the second record is stored, hence the generic error number and
    // record 2.
    QTest::newRow("chiave doppia rifiutata dalla base dati")
        << installa << QStringList{"Asse.txt\nINSTALLAZIONE\n#A9#,#X#\n#a9#,#Y#"} << QList<int>{vbOK}
        << AsseIniziale << CertifIniziale << QList<Finestra>{fallimento(ErroreBaseDati, "Asse", 2)} << true
        << QStringList{"Asse.txt"} << QStringList{} << "INSTALLAZIONE TABELLE";
    QTest::newRow("NULL nella chiave") << aggiorna << QStringList{"Asse.txt\nAGGIORNAMENTO\n#NULL#,#X#"}
                                       << QList<int>{vbOK} << AsseIniziale << CertifIniziale
                                       << QList<Finestra>{fallimento(ChiaveNulla, "Asse", 1)} << true
                                       << QStringList{"Asse.txt"} << QStringList{}
                                       << "AGGIORNAMENTO TABELLE";
    // "##" is an empty text key, not a NULL one, and "#   #" strips to the same key. The second
    // record therefore updates the row that the first one added, and a single row "|DI NUOVO"
    // follows the initial ones.
    QTest::newRow("chiave vuota: testo vuoto, ritrovato dall'aggiornamento")
        << aggiorna << QStringList{"Asse.txt\nAGGIORNAMENTO\n##,#VUOTA#\n#   #,#DI NUOVO#"} << QList<int>{}
        << AsseIniziale + ";|DI NUOVO" << CertifIniziale << QList<Finestra>{} << false << QStringList{}
        << QStringList{"Asse.txt"} << "AGGIORNAMENTO TABELLE";
    QTest::newRow("righe vuote e di soli spazi, anche in fondo, non sono record")
        << installa << QStringList{"Certif.txt\nINSTALLAZIONE\n\n#2#,#DUE#\n   \n\t\n#3#,#TRE#\n"} << QList<int>{}
        << AsseIniziale << "2|DUE;3|TRE" << QList<Finestra>{} << false << QStringList{} << QStringList{"Certif.txt"}
        << "INSTALLAZIONE TABELLE";
    QTest::newRow("Componenti e Operatori lasciati allo scarico dei soggetti")
        << installa
        << QStringList{"Componenti.txt\nINSTALLAZIONE\n#D#,#1#,#1#", "Operatori.txt\nINSTALLAZIONE\n#D#,#1#",
                       asseNuovo}
        << QList<int>{} << "A9|NUOVO" << CertifIniziale << QList<Finestra>{} << false
        << QStringList{"Componenti.txt", "Operatori.txt"} << QStringList{"Asse.txt"} << "INSTALLAZIONE TABELLE";
    // The missing table matters once there is a record to store. The next row has the same table
    // with an empty file, which goes through with the question alone.
    QTest::newRow("tabella senza comando con contenuto: fallisce")
        << installa << QStringList{asseNuovo, "Orari.txt\nINSTALLAZIONE\n#1#,#X#"} << QList<int>{vbOK}
        << AsseIniziale << CertifIniziale << QList<Finestra>{fallimento(SenzaTabella, "Orari", 1)} << true
        << QStringList{"Asse.txt", "Orari.txt"} << QStringList{} << "INSTALLAZIONE TABELLE";
    QTest::newRow("tabella senza comando, file vuoto: solo la domanda")
        << installa << QStringList{"Orari.txt"} << QList<int>{vbYes} << AsseIniziale << CertifIniziale
        << QList<Finestra>{domandaFileVuoto("Orari.txt")} << false << QStringList{} << QStringList{"Orari.txt"}
        << "INSTALLAZIONE TABELLE";
    // The flag has to go before anything is loaded; if it stayed, every start would repeat the
    // load. When it cannot be deleted the load is given up, but the program goes on.
    QTest::newRow("flag non cancellabile: nulla caricato")
        << QStringList{"installa.tab/"} << QStringList{asseNuovo} << QList<int>{vbOK} << AsseIniziale
        << CertifIniziale << QList<Finestra>{flagNonCancellabile()} << false
        << QStringList{"installa.tab", "Asse.txt"} << QStringList{} << "";
    QTest::newRow("ParamTLR.tx1 non è della lista d'avvio")
        << installa << QStringList{"ParamTLR.tx1\nINSTALLAZIONE\n#0#,#1#,#2#"} << QList<int>{} << AsseIniziale
        << CertifIniziale << QList<Finestra>{} << false << QStringList{"ParamTLR.tx1"} << QStringList{}
        << "INSTALLAZIONE TABELLE";
}

void TestTabelleDecodifica::caricamentoAvvio()
{
    QFETCH(QStringList, flag);
    QFETCH(QStringList, file);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, asse);
    QFETCH(QString, certif);
    QFETCH(QList<Finestra>, finestre);
    QFETCH(bool, fine);
    QFETCH(QStringList, restano);
    QFETCH(QStringList, archiviati);
    QFETCH(QString, titolo);

    const QString cartella = a_->cartella();
    for (const QString& f : flag)
        creaFlag(cartella, f);
    for (const QString& f : file)
        scriviFile(cartella, f);
    // The answers must be queued before the load starts, in the order in which its windows will
    // appear.
    for (int r : risposte)
        DialoghiScriptati::accoda(r);

    QCOMPARE(finisce([] { AggiornaTabelleDecodifica(); }), fine);

    QCOMPARE(DialoghiScriptati::mostrate(), conCartella(finestre, cartella));
    // A load that ends the program may leave the database closed, and the tables have to be read
    // again to check that they were restored.
    if (!CorsiDB().aperta())
        a_->apriDB();
    QCOMPARE(contenuto("Asse"), asse);
    QCOMPARE(contenuto("Certif"), certif);
    QCOMPARE(presenti(cartella, nomiFile(flag + file)), restano);
    // Sorting by name fixes the order that the expected lists must follow. If Car does not exist
    // the listing is empty, which is what the rows without archived files expect.
    QCOMPARE(QDir(cartella + "Car").entryList(QDir::Files, QDir::Name), archiviati);
    QCOMPARE(AvvioCaricato() && FormAvvio().isVisible() ? FormAvvio().lblTitolo()->text() : QString(), titolo);
}

// A run that failed, or whose empty file was answered No, ended the program with every
// table as it was; the next start finds no flag, so it asks nothing and loads nothing,
// even though the files are still in the program folder.
void TestTabelleDecodifica::avvioSeguenteSulleTabelleDiPrima_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<int>("risposta");
    const QString asseNuovo = QStringLiteral("Asse.txt\nINSTALLAZIONE\n#A9#,#NUOVO#");
    // QTest requires the streamed value to have exactly the column's type, so the button constant
    // is converted to int.
    QTest::newRow("record non valido") << QStringList{asseNuovo, "Certif.txt\nINSTALLAZIONE\n#X#,#NO#"} << int(vbOK);
    QTest::newRow("file vuoto, No") << QStringList{asseNuovo, "Certif.txt"} << int(vbNo);
}

void TestTabelleDecodifica::avvioSeguenteSulleTabelleDiPrima()
{
    QFETCH(QStringList, file);
    QFETCH(int, risposta);
    const QString cartella = a_->cartella();
    creaFlag(cartella, "installa.tab");
    for (const QString& f : file)
        scriviFile(cartella, f);
    DialoghiScriptati::accoda(risposta);
    QVERIFY(finisce([] { AggiornaTabelleDecodifica(); }));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    // Removes the progress window of the first run; left visible, it would make the last check
    // fail although the second run had shown nothing. The recorded windows are cleared below for
    // the same reason.
    ScaricaAvvio();

    DialoghiScriptati::pulisci();
    if (!CorsiDB().aperta())
        a_->apriDB();
    QVERIFY(!finisce([] { AggiornaTabelleDecodifica(); }));

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(contenuto("Asse"), AsseIniziale);
    QCOMPARE(contenuto("Certif"), CertifIniziale);
    QCOMPARE(presenti(cartella, nomiFile(file)), nomiFile(file));
    QVERIFY(QDir(cartella + "Car").entryList(QDir::Files).isEmpty());
    QVERIFY(!AvvioCaricato() || !FormAvvio().isVisible());
}

// LOGO keeps its stored value through an update and stays unset by an install,
// whatever the file holds at its position.
void TestTabelleDecodifica::colonnaLogoMaiScritta()
{
    a_->esegui("INSERT INTO ProvinceLoghiIndir (Prov, Extra1, LOGO) VALUES ('P1', 'VECCHIO', ?)",
               {QByteArray("logo")});
    const QString cartella = a_->cartella();
    // Seven fields, the last one in the position of LOGO.
    const QString record = QStringLiteral("#P1#,#NUOVO#,#2#,#3#,#4#,#5#,#NELFILE#");

    creaFlag(cartella, "aggiorna.tab");
    scriviFile(cartella, "ProvinceLoghiIndir.txt\nAGGIORNAMENTO\n" + record);
    AggiornaTabelleDecodifica();
    QCOMPARE(contenuto("ProvinceLoghiIndir"), QStringLiteral("P1|NUOVO|2|3|4|5|logo"));

    // The first load consumed the flag and moved the file away, so both are written again. An
    // install inserts the row afresh instead of rewriting it, so there is no stored logo to keep
    // and the column ends up NULL.
    creaFlag(cartella, "installa.tab");
    scriviFile(cartella, "ProvinceLoghiIndir.txt\nINSTALLAZIONE\n" + record);
    AggiornaTabelleDecodifica();
    QCOMPARE(contenuto("ProvinceLoghiIndir"), QStringLiteral("P1|NUOVO|2|3|4|5|<null>"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestTabelleDecodifica::listaServerCaricaParamTLRSenzaFinestra()
{
    const QString cartella = a_->cartella();
    creaFlag(cartella, "aggiorna.tab");
    // "1,5" is read as 1.5 and "2.500" as 2500. The file is read as .tx1 but archived as
    // ParamTLR.txt. Qualifica.txt is not in the server's list, so it stays in the folder and its
    // table stays empty.
    scriviFile(cartella, "ParamTLR.tx1\nAGGIORNAMENTO\n#0#,#1,5#,#2.500#");
    scriviFile(cartella, "Qualifica.txt\nINSTALLAZIONE\n#Q1#,#QUALIFICA#");

    AggiornaTabelleDecodificaServer();

    QCOMPARE(contenuto("ParamTLR"), QStringLiteral("0|1.5|2500"));
    QCOMPARE(contenuto("Qualifica"), QString());
    QVERIFY(QFileInfo::exists(cartella + "Qualifica.txt"));
    QCOMPARE(QDir(cartella + "Car").entryList(QDir::Files), QStringList{"ParamTLR.txt"});
    QVERIFY(!AvvioCaricato() || !FormAvvio().isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// Under DEBUG the failing step is shown and tried again, three attempts in all, then
// the load fails as without DEBUG.
void TestTabelleDecodifica::riprovaInDebugLimitata()
{
    RigaComando::imposta({"DEBUG"});
    const QString cartella = a_->cartella();
    creaFlag(cartella, "installa.tab");
    scriviFile(cartella, "Certif.txt\nINSTALLAZIONE\n#2#,#DUE#\n#X#,#NO#");
    // Three attempts give three windows, each needing an answer: the first two failures show the
    // bare error text, and the third shows the final message with table and record.
    for (int i = 0; i < 3; ++i)
        DialoghiScriptati::accoda(vbOK);

    QVERIFY(finisce([] { AggiornaTabelleDecodificaServer(); }));

    const Finestra debug{"MsgBox", "Tipo non corrispondente", TitoloProgramma(), vbOKOnly};
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{debug, debug, fallimento(NonNumero, "Certif", 2)}));
    QCOMPARE(contenuto("Certif"), CertifIniziale);
    QCOMPARE(presenti(cartella, {"installa.tab", "Certif.txt"}), QStringList{"Certif.txt"});
}

// Every numeric field is read as the program reads Italian numbers: "." groups
// thousands, "," separates decimals; whole numbers are rounded half to even into 32 bits.
void TestTabelleDecodifica::numeriAllItaliana_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<long>("errore");
    QTest::newRow("migliaia, reale") << "ParamTLR" << "#P#,#120.000#,#0#" << "P|120000|0" << 0L;
    QTest::newRow("migliaia e decimali") << "ParamTLR" << "#P#,#1.500,50#,#-2,5#" << "P|1500.5|-2.5" << 0L;
    // A "." must be followed by a full group of three digits, so "2.5" is refused instead of being
    // read as 2.5 or 25.
    QTest::newRow("punto decimale") << "ParamTLR" << "#P#,#2.5#,#0#" << "" << ErrTipoNonCorrispondente;
    QTest::newRow("esponente") << "ParamTLR" << "#P#,#1e3#,#0#" << "" << ErrTipoNonCorrispondente;
    QTest::newRow("vuoto, reale") << "ParamTLR" << "#P#,##,#0#" << "" << ErrTipoNonCorrispondente;
    QTest::newRow("migliaia, intero") << "Certif" << "#1.205#,#X#" << "1205|X" << 0L;
    // Halves go to the even neighbour: 12,5 gives 12, while 13,5 in the next row gives 14.
    QTest::newRow("decimali, intero: metà al pari") << "Certif" << "#12,5#,#X#" << "12|X" << 0L;
    QTest::newRow("decimali, intero: metà al pari in su") << "Certif" << "#13,5#,#X#" << "14|X" << 0L;
    // 2147483648 is one more than the largest signed 32-bit number, 2147483647, so the error is an
    // overflow and not a type mismatch.
    QTest::newRow("oltre 32 bit") << "Certif" << "#2.147.483.648#,#X#" << "" << ErrOverflow;
}

void TestTabelleDecodifica::numeriAllItaliana()
{
    QFETCH(QString, tabella);
    QFETCH(QString, record);
    QFETCH(QString, atteso);
    QFETCH(long, errore);
    const QString cartella = a_->cartella();
    scriviFile(cartella, tabella + ".txt\nINSTALLAZIONE\n" + record);
    const VoceTabellaDecodifica voce{tabella, tabella + ".txt", tabella == u"Certif" ? 2 : 3,
                                     CorsiDB().ChiaviPrimarie(tabella)};
    // Taken before the load, because a refused record must leave exactly these rows, whatever they
    // are. In the failing rows "atteso" is not used.
    const QString prima = contenuto(tabella);

    long numero = 0;
    try {
        CaricaTabelleDecodifica({voce}, cartella);
    } catch (const ErroreVB& e) {
        numero = e.Number();
    }
    QCOMPARE(numero, errore);
    QCOMPARE(contenuto(tabella), errore ? prima : atteso);
}

// Inside the caller's transaction the load is a savepoint of it: the files stay until the
// caller, once committed, runs the conclusion; a rollback of the caller's whole leaves
// the tables and the files as they were. The flag is gone either way.
void TestTabelleDecodifica::listaServerNellaTransazioneDelChiamante_data()
{
    QTest::addColumn<bool>("conferma");
    QTest::newRow("il chiamante conferma") << true;
    QTest::newRow("il chiamante annulla") << false;
}

void TestTabelleDecodifica::listaServerNellaTransazioneDelChiamante()
{
    QFETCH(bool, conferma);
    const QString cartella = a_->cartella();
    creaFlag(cartella, "installa.tab");
    scriviFile(cartella, "Asse.txt\nINSTALLAZIONE\n#A9#,#NUOVO#");
    {
        // The inner block matters: without conferma() the transaction is rolled back when
        // delChiamante goes out of scope, and the checks after the block must see that result. The
        // row inserted in Certif shows whether the caller's own work shares the same fate.
        Transazione delChiamante(CorsiDB());
        CorsiDB().Execute("INSERT INTO Certif (CodCert, DesCert) VALUES (5, 'DEL CHIAMANTE')");
        ConclusioneCaricamento conclusione = AggiornaTabelleDecodificaServer();
        QVERIFY(CorsiDB().inTransazione());
        QCOMPARE(presenti(cartella, {"installa.tab", "Asse.txt"}), QStringList{"Asse.txt"});
        if (conferma) {
            // Commit first, then archive. In the opposite order a commit that failed would leave
            // the files in Car and their data in no table.
            delChiamante.conferma();
            conclusione.esegui();
        }
    }
    QCOMPARE(contenuto("Asse"), conferma ? QStringLiteral("A9|NUOVO") : AsseIniziale);
    QCOMPARE(contenuto("Certif"), conferma ? CertifIniziale + ";5|DEL CHIAMANTE" : CertifIniziale);
    QCOMPARE(presenti(cartella, {"installa.tab", "Asse.txt"}), conferma ? QStringList() : QStringList{"Asse.txt"});
    QCOMPARE(QDir(cartella + "Car").entryList(QDir::Files), conferma ? QStringList("Asse.txt") : QStringList());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The seed's entry point: any table of the database, files left where they are, an
// empty file passed over, a failure thrown after the rollback of every table.
void TestTabelleDecodifica::caricamentoEsplicitoSenzaFlagNeFinestre()
{
    const QString cartella = a_->cartella() + "seme/";
    QVERIFY(QDir().mkpath(cartella));
    // ParamTLR is last on purpose: when its record is refused, T_AreaSottoarea has already been
    // reloaded, so the second half of the test proves that the rollback reaches earlier tables
    // too.
    const QList<VoceTabellaDecodifica> voci{
        {"T_AreaSottoarea", "T_AreaSottoarea.txt", 3, {"ID_AREA_PROFESSIONALE", "ID_SOTTOAREA"}},
        {"Finalita", "Finalita.txt", 2, {"CodFin"}},
        {"ParamTLR", "ParamTLR.txt", 3, {"SIGPROV"}},
    };
    // The key "01" goes into a numeric column and is stored as 1, as the expected "1|2|AMBITO"
    // shows.
    scriviFile(cartella, "T_AreaSottoarea.txt\nINSTALLAZIONE\n#01#,#2#,#AMBITO#");
    scriviFile(cartella, "Finalita.txt");
    scriviFile(cartella, "ParamTLR.txt\nINSTALLAZIONE\n#0#,#100#,#2000,50#");

    CaricaTabelleDecodifica(voci, cartella);

    QCOMPARE(contenuto("T_AreaSottoarea"), QStringLiteral("1|2|AMBITO"));
    QCOMPARE(contenuto("ParamTLR"), QStringLiteral("0|100|2000.5"));
    QCOMPARE(QDir(cartella).entryList(QDir::Files).size(), 3);

    scriviFile(cartella, "T_AreaSottoarea.txt\nINSTALLAZIONE\n#01#,#3#,#ALTRO#");
    scriviFile(cartella, "ParamTLR.txt\nINSTALLAZIONE\n#0#,#1.23#,#2#");
    try {
        CaricaTabelleDecodifica(voci, cartella);
        // Reached when no exception was thrown; without it a load that wrongly succeeded would
        // skip the checks in the handler.
        QFAIL("il caricamento doveva fallire");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrTipoNonCorrispondente);
        QCOMPARE(e.Description(), testoFallimento(NonNumero, "ParamTLR", 1));
    }
    QCOMPARE(contenuto("T_AreaSottoarea"), QStringLiteral("1|2|AMBITO"));
    QCOMPARE(contenuto("ParamTLR"), QStringLiteral("0|100|2000.5"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestTabelleDecodifica::creadbCaricaIlSeme()
{
    // QZ_BIN_DIR must name the folder that holds the tool. If it is unset the path becomes
    // "/creadb", the tool does not start and esegui() gives -1.
    const QString creadb = qEnvironmentVariable("QZ_BIN_DIR") + "/creadb";
    const QString seme = a_->cartella() + "seme/";
    const QString destinazione = a_->cartella() + "nuova/";
    QVERIFY(QDir().mkpath(seme) && QDir().mkpath(destinazione));
    // One record for each table, so a count of 1 in each of them shows that its file was found and
    // loaded.
    for (const char* f : {"DB_T_ATECO_2007.txt\nINSTALLAZIONE\n#1#,#01.1#,#COLTIVAZIONI#,#A#,#01#",
                             "Finalita.txt\nINSTALLAZIONE\n#1#,#FINALITA#",
                             "T_AreaProfessionale.txt\nINSTALLAZIONE\n#1#,#AREA#",
                             "T_SottoAreaProfessionale.txt\nINSTALLAZIONE\n#1#,#1#,#SOTTOAREA#",
                             "T_AreaSottoarea.txt\nINSTALLAZIONE\n#1#,#1#,#AMBITO#",
                             "ParamTLR.txt\nINSTALLAZIONE\n#0#,#0#,#100000#",
                             "AreeTerritoriali.txt\nINSTALLAZIONE\n#3#,#TERRITORIO#"})
        scriviFile(seme, f);

    QCOMPARE(esegui(creadb, {destinazione, seme}), 0);
    Connessione c;
    c.Open(destinazione + "QZ41VMK.db", ModoApertura::LetturaScrittura);
    for (const char* tabella : {"DB_T_ATECO_2007", "Finalita", "T_AreaProfessionale", "T_SottoAreaProfessionale",
                                "T_AreaSottoarea", "ParamTLR", "AreeTerritoriali"})
        QCOMPARE(c.Scalare(QStringLiteral("SELECT count(*) FROM ") + tabella).toInt(), 1);
    c.Close();

    // A seed that fails leaves no database behind, so the tool can simply run again.
    const QString altra = a_->cartella() + "altra/";
    QVERIFY(QDir().mkpath(altra));
    // NULL is accepted in an ordinary column, so the first record is valid; the second has it in
    // the key and makes the load fail after rows have already been written. The other seed files
    // are still in place from the first run.
    scriviFile(seme, "ParamTLR.txt\nINSTALLAZIONE\n#0#,#NULL#,#1#\n#NULL#,#1#,#2#");
    QCOMPARE(esegui(creadb, {altra, seme}), 1);
    QCOMPARE(QDir(altra).entryList(QDir::Files), QStringList{});
}

// The tests show a real form, so the main function must create a GUI application. The class with
// Q_OBJECT is defined in this .cpp, which is why the moc output has to be included after it.
QTEST_MAIN(TestTabelleDecodifica)
#include "tst_tabelledecodifica.moc"
