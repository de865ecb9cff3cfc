// Section 1.1's window: what the loading shows of a row (nulls, codes without their
// entry, the body of a previous application, the province box of birth), its lists,
// a missing row, a printed application, the temporary-association box, and section
// 1.4 opened from it.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "FinestreSoggettoProponente.h"
#include "GuidaSopra.h"
#include "Main.h"
#include "MsgBox.h"
#include "Operator.h"
#include "Sezione11Prova.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

namespace {

// The legal seat's entry as cmbCorrispondenza shows it: the number right-aligned in five places,
// then the name cut to its first 35 characters, which is why it stops at "FORMAZIO".
const QString VoceSedeLegale = QStringLiteral("    1 - SEDE CENTRALE DELL'ENTE DI FORMAZIO - SL - VIA ROMA 1");
// Boxes are compared whole, so a change to the question's wording, title or button style fails
// each test that expects it.
const Finestra DomandaUscita{"MsgBox", "Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?",
                             "Sezione 1 - Operatore", vbInformation + vbYesNoCancel};

QComboBox* lista(const QObject& f, const QString& nome)
{
    return controllo<QComboBox>(f, nome);
}

// Takes every entry in list order, the empty first one included, so a comparison catches a
// missing, extra or misplaced entry as well as a wrong text.
QStringList voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// Adds a second application, 901, and three member rows: two of application 900, the current one,
// and one of 901. The row of 901 is there to show that a deletion stays within its own
// application.
void inserisciMembriATS()
{
    inserisciDomanda({{"Domanda", 5}}, 901);
    esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente) VALUES (?, ?, ?, 0)",
           {900, "A", 1, 900, "B", 2, 901, "A", 1}, 3);
}

// Counts straight from the table, so the result does not depend on any shared cursor or its
// filter.
qint64 membri(int numero)
{
    return CorsiDB().Scalare("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ?", {numero}).toLongLong();
}

} // namespace

// Every test, and every row of a test's data table, gets a new environment and its own window.
// QtTest calls init() before and cleanup() after each row, so a row can rely on nothing that an
// earlier one left in the database.
class TestOperator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void caricamento_data();
    void caricamento();
    void liste();
    void modifiche_data();
    void modifiche();
    void nessunaRiga();
    void erroreDiCaricamento();
    void domandaStampata_data();
    void domandaStampata();
    void associazioneTemporanea_data();
    void associazioneTemporanea();
    void sedeLegaleRiportaSullaRiga();
    void sedeLegaleNonDisponibile();
    void aiuto();
    void domandaDiUscitaSopraLAiuto();
    void dalMenu();

private:
    // Opens the window on whatever prepara() and rendiCorrente() have set up, so those calls come
    // first. The reference stays good until cleanup() or another apri() replaces f_.
    Operator& apri();

    // Declared before f_ so that, should the members be destroyed without cleanup(), the window
    // still goes before the environment it works on.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Operator> f_;
};

void TestOperator::init()
{
    a_ = std::make_unique<Ambiente>();
}

// The window goes first, while its environment still exists. The section 1.4 handler is emptied in
// between because one test registers a lambda holding a reference to a local variable, which is
// dead once that test has returned; cleanup() also runs after a failed check, so the handler
// cannot outlast its test.
void TestOperator::cleanup()
{
    f_.reset();
    RegistraSezioneSedeLegale({});
    a_.reset();
}

Operator& TestOperator::apri()
{
    f_ = mostra<Operator>();
    return *f_;
}

// Each row names only the columns that differ from the standard row; an empty map means the
// standard row as it is. The expected values are those of the window just after opening, plus
// whether leaving it asks to save.
void TestOperator::caricamento_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<QStringList>("scelte");  // cmbTOper, cmbCorrispondenza, cmbAEco, cmbDomProv
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<bool>("provinciaAbilitata");
    QTest::addColumn<bool>("chiedeAllUscita");

    const QStringList tutte = {"01 - ENTE DI FORMAZIONE", VoceSedeLegale, "85.5  ALTRI SERVIZI DI ISTRUZIONE", ""};
    QTest::newRow("completa") << QVariantMap{} << tutte << "TV" << true << false;
    QVariantMap nulle;
    // Sets every nullable column the window reads to NULL in one go, so a single row proves that
    // none of them stops the loading.
    for (const char* c : {"DenominazioneOp", "TipoOper", "CodFisc", "Corrispondenza", "LegNome", "LegComNasc",
                          "LegProvNasc", "LegGGNasc", "LegMMNasc", "LegAAAANasc", "ContIBAN", "ContDesBanca",
                          "ContAge", "ContIndirAge", "ContNumCC", "ContIntCC", "ProvCCIAA", "CodCCIAA", "AnnoCCIAA",
                          "AttEcono", "A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV",
                          "A_Direttiva", "A_AnnoDirettiva"})
        nulle[c] = QVariant();
    // An empty control counts as equal to a NULL column, so the exit asks nothing. The province
    // box stays enabled here, unlike in the next row.
    QTest::newRow("colonne nulle") << nulle << QStringList{"", "", "", ""} << "" << true << false;
    // An empty string in the province is not the same as NULL: with a birthplace such as PARIGI it
    // leaves the province box disabled.
    QTest::newRow("provincia di nascita vuota") << QVariantMap{{"LegComNasc", "PARIGI"}, {"LegProvNasc", ""}} << tutte
                                                << "" << false << false;
    // Code 03 is in no entry, so the list falls back to its empty one. That differs from the
    // stored code, and the exit asks even though nobody touched the window.
    QTest::newRow("tipo senza voce") << QVariantMap{{"TipoOper", "03"}}
                                     << QStringList{"", VoceSedeLegale, tutte[2], ""} << "TV" << true << true;
    QTest::newRow("sede senza voce") << QVariantMap{{"Corrispondenza", 9}} << QStringList{tutte[0], "", tutte[2], ""}
                                     << "TV" << true << true;
    // Zero stands for no choice: the list shows its empty entry as it does for 9, but here that
    // matches the row and the exit stays silent.
    QTest::newRow("corrispondenza 0") << QVariantMap{{"Corrispondenza", 0}}
                                      << QStringList{tutte[0], "", tutte[2], ""} << "TV" << true << false;
    QTest::newRow("attività senza voce") << QVariantMap{{"AttEcono", 55}}
                                         << QStringList{tutte[0], VoceSedeLegale, "", ""} << "TV" << true << true;
    QTest::newRow("attività 0") << QVariantMap{{"AttEcono", 0}} << QStringList{tutte[0], VoceSedeLegale, "", ""}
                                << "TV" << true << false;
    // The body of the previous application is chosen by A_DomPROV alone: RVL gives the region's
    // entry, 028 the province of Padova, and 099 has no entry, so it shows as empty and makes the
    // exit ask.
    const QVariantMap blocco = {{"A_DomPrece", "12"}, {"A_GGPrece", "01"}, {"A_MMPrece", "02"},
                                {"A_AAAAPrece", "2015"}, {"A_Direttiva", "BANDO"}, {"A_AnnoDirettiva", "2015"}};
    QVariantMap regione = blocco;
    regione["A_DomPROV"] = "RVL";
    QTest::newRow("presentata alla regione") << regione << QStringList{tutte[0], tutte[1], tutte[2], "REGIONE Valdessa"}
                                             << "TV" << true << false;
    QVariantMap provincia = blocco;
    provincia["A_DomPROV"] = "028";
    QTest::newRow("presentata a una provincia")
        << provincia << QStringList{tutte[0], tutte[1], tutte[2], "PROVINCIA DI PADOVA"} << "TV" << true << false;
    QVariantMap altraRegione = blocco;
    altraRegione["A_DomPROV"] = "099";
    QTest::newRow("provincia di un'altra regione") << altraRegione << tutte << "TV" << true << true;
}

// Opening and leaving asks nothing unless a stored code has no entry of its list.
void TestOperator::caricamento()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(QStringList, scelte);
    QFETCH(QString, provincia);
    QFETCH(bool, provinciaAbilitata);
    QFETCH(bool, chiedeAllUscita);
    prepara(*a_, colonne);
    // Taken before the window opens and compared after it closes, to prove that loading and
    // leaving write nothing to the row.
    const QVariantMap prima = domanda();

    Operator& f = apri();
    // False means that the loading went through; a window that could not load answers true and is
    // not meant to be shown.
    QVERIFY(!f.ChiudiSubito());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE((QStringList{lista(f, "cmbTOper")->currentText(), lista(f, "cmbCorrispondenza")->currentText(),
                          lista(f, "cmbAEco")->currentText(), lista(f, "cmbDomProv")->currentText()}),
             scelte);
    QCOMPARE(casella(f, "txtProvLeg")->text(), provincia);
    QCOMPARE(casella(f, "txtProvLeg")->isEnabled(), provinciaAbilitata);
    QCOMPARE(controllo<QPlainTextEdit>(f, "txtDenomi")->toPlainText(), prima["DenominazioneOp"].toString());
    QCOMPARE(controllo<QLabel>(f, "lblOpe")->text(), QStringLiteral("123"));
    QVERIFY(!casella(f, "txtPartitaIva")->isVisible());
    // Read-only rather than disabled: these boxes can still be reached with Tab, so the focus
    // policy is checked along with the flag.
    QVERIFY(controllo<QPlainTextEdit>(f, "txtDenomi")->isReadOnly());
    QVERIFY(casella(f, "txtProvLeg")->isReadOnly());
    QVERIFY(controllo<QPlainTextEdit>(f, "txtDenomi")->focusPolicy() & Qt::TabFocus);
    QVERIFY(casella(f, "txtProvLeg")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!controllo<QWidget>(f, "Frame4")->isVisible());
    QCOMPARE(controllo<QTabWidget>(f, "SSTab1")->currentIndex(), 0);

    // The answer has to be queued before the click, because the question is put and answered while
    // click() is still running. No leaves without saving, which keeps the comparison with the
    // earlier row valid.
    if (chiedeAllUscita)
        DialoghiScriptati::accoda(vbNo);
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(DialoghiScriptati::mostrate(), chiedeAllUscita ? QList<Finestra>{DomandaUscita} : QList<Finestra>{});
    QCOMPARE(domanda(), prima);
    // The cursor is shared through DE(), so the window has to close it on its way out.
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// Each list offers its own rows after the empty entry, in its order; the cursors it
// read are closed again.
void TestOperator::liste()
{
    prepara(*a_);
    Operator& f = apri();
    QCOMPARE(voci(lista(f, "cmbTOper")), (QStringList{"", "01 - ENTE DI FORMAZIONE", "02 - UNIVERSITA"}));
    QCOMPARE(voci(lista(f, "cmbCorrispondenza")),
             (QStringList{"", VoceSedeLegale, "    2 - SEDE DI PADOVA - SO - VIA VERDI 2"}));
    QCOMPARE(voci(lista(f, "cmbAEco")),
             (QStringList{"", "01.1  COLTIVAZIONI AGRICOLE", "85.5  ALTRI SERVIZI DI ISTRUZIONE"}));
    QCOMPARE(voci(lista(f, "cmbDomProv")),
             (QStringList{"", "REGIONE Valdessa", "PROVINCIA DI TREVISO", "PROVINCIA DI PADOVA"}));
    // The operator's type is shown but cannot be chosen by the user, even when the application is
    // not printed.
    QVERIFY(!lista(f, "cmbTOper")->isEnabled());
    QVERIFY(!lista(f, "cmbAEco")->isEditable());
    // These cursors are shared too: one left open, or with a filter still set, would give its next
    // reader only part of the rows.
    for (const char* cursore : {"TipoOper", "CorsiCompo", "DB_T_ATECO_2007", "Province"}) {
        QVERIFY2(!DE().rs(cursore).aperto(), cursore);
        QCOMPARE(DE().rs(cursore).Filter(), QString());
    }
}

// The type of valore selects the kind of control in modifiche(): a string goes into a text box, an
// int is a list index, a bool is the tick. A number meant for a text box must therefore be written
// as a string, as "1" is here.
void TestOperator::modifiche_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QVariant>("valore");  // a box's text, a list's entry, the tick
    // Starts from NULL, so the comparison must tell a NULL column from a filled box and not skip
    // it.
    QTest::newRow("testo in una colonna nulla") << QVariantMap{{"ContNumCC", QVariant()}} << "txtNumCC" << QVariant("1");
    // The row holds ROSSI MARIO, so only the case differs; a comparison that ignored case would
    // lose this edit.
    QTest::newRow("maiuscole diverse") << QVariantMap{} << "txtLegNome" << QVariant("Rossi Mario");
    QTest::newRow("direttiva nascosta") << QVariantMap{} << "txtDirettiva" << QVariant("BANDO");
    QTest::newRow("anno della direttiva nascosto") << QVariantMap{} << "txtAnnoDirettiva" << QVariant("2015");
    QTest::newRow("attività") << QVariantMap{} << "cmbAEco" << QVariant(1);
    // Index 0 is the empty entry, while the row holds the entry 85.5: clearing a choice counts as
    // a change just as making one does.
    QTest::newRow("attività tolta") << QVariantMap{} << "cmbAEco" << QVariant(0);
    QTest::newRow("sede") << QVariantMap{} << "cmbCorrispondenza" << QVariant(2);
    QTest::newRow("associazione") << QVariantMap{} << "ChkATS" << QVariant(true);
}

// Any value that differs from the row asks at the exit; Cancel keeps the window.
void TestOperator::modifiche()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(QString, nome);
    QFETCH(QVariant, valore);
    prepara(*a_, colonne);
    Operator& f = apri();
    if (valore.typeId() == QMetaType::Bool)
        spunta(f, nome)->setChecked(valore.toBool());
    else if (valore.typeId() == QMetaType::Int)
        lista(f, nome)->setCurrentIndex(valore.toInt());
    else
        casella(f, nome)->setText(valore.toString());
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdEsci")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{DomandaUscita});
    QVERIFY(f.isVisible());
}

void TestOperator::nessunaRiga()
{
    prepara(*a_);
    // Number 901 becomes current without being inserted, so the loading finds no row.
    rendiCorrente(901);
    DialoghiScriptati::accoda(vbOK);
    // Built directly and not through apri(), since the notice comes from the constructor and the
    // window must never be shown. The OK is queued beforehand for the same reason.
    Operator f;
    QVERIFY(f.ChiudiSubito());
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Nessun Operatore  \nImpossibile gestire la corvalde", "Sezione 1 - Operatore",
                               vbExclamation}}));
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// A loading that fails for any other reason says why, and the window is not shown.
void TestOperator::erroreDiCaricamento()
{
    prepara(*a_);
    // Without the view the cursor cannot be opened, which is an error and not an empty result, so
    // it must not end in the "Nessun Operatore" notice.
    CorsiDB().Execute("DROP VIEW QryDomande");
    DialoghiScriptati::accoda(vbOK);
    Operator f;
    QVERIFY(f.ChiudiSubito());
    const Finestra errore = DialoghiScriptati::ultima();
    // Only the prefix and the name of the view are checked, so the test does not hang on the
    // database library's own wording.
    QVERIFY2(errore.testo.startsWith("Errore "), qPrintable(errore.testo));
    QVERIFY(errore.testo.contains("QryDomande"));
    QCOMPARE(errore.titolo, QStringLiteral("Sezione 1 - Operatore"));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

void TestOperator::domandaStampata_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::newRow("riga completa") << QVariantMap{};
    // The same code makes an ordinary window ask at the exit; a printed application must not,
    // since there would be nothing it could save.
    QTest::newRow("con un codice senza voce") << QVariantMap{{"TipoOper", "03"}};
}

// Read-only: every data control and both pickers disabled, no save; leaving asks
// nothing, also with a code the lists cannot show.
void TestOperator::domandaStampata()
{
    QFETCH(QVariantMap, colonne);
    prepara(*a_, colonne);
    // The second argument marks the application as printed. It has to be set before the window
    // opens, because the notice and the disabling of the controls happen during opening.
    rendiCorrente(NumDoma, true);
    DialoghiScriptati::accoda(vbOK);
    Operator& f = apri();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati",
                               "Sezione 1.2 - Soggetto Attuatore", vbExclamation}}));
    QVERIFY(!pulsante(f, "cmdSalva")->isEnabled());
    // What does not change the row stays usable: leaving, the help and section 1.4.
    for (const char* attivo : {"cmdEsci", "cmdAiuto", "cmdSedeLeg"})
        QVERIFY2(pulsante(f, attivo)->isEnabled(), attivo);
    for (const char* spento : {"cmdComuNasc", "cmdStatoEstero"})
        QVERIFY2(!pulsante(f, spento)->isEnabled(), spento);
    for (const char* spento : {"txtLegNome", "txtcomleg", "txtProvLeg", "txtGGLeg", "txtContIBAN", "txtCodCC",
                               "txtDomPrece", "txtAnnoDirettiva"})
        QVERIFY2(!casella(f, spento)->isEnabled(), spento);
    for (const char* spento : {"cmbCorrispondenza", "cmbAEco", "cmbDomProv"})
        QVERIFY2(!lista(f, spento)->isEnabled(), spento);
    QVERIFY(!spunta(f, "ChkATS")->isEnabled());
    QVERIFY(!controllo<QPlainTextEdit>(f, "txtDenomi")->isEnabled());

    // Drops the notice shown at opening, so that the empty list checked below speaks for the exit
    // alone.
    DialoghiScriptati::pulisci();
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestOperator::associazioneTemporanea_data()
{
    QTest::addColumn<bool>("conMembri");
    // Zero can mean "no question" because vbYes and vbNo are both non-zero.
    QTest::addColumn<int>("risposta");  // 0: no question
    QTest::addColumn<qint64>("membriRimasti");
    QTest::addColumn<bool>("spuntata");
    QTest::newRow("senza membri") << false << 0 << qint64(0) << false;
    QTest::newRow("membri, Sì") << true << vbYes << qint64(0) << false;
    QTest::newRow("membri, No") << true << vbNo << qint64(2) << true;
}

// The box is never shown; its rule runs when code changes it. Only this application's
// members go.
void TestOperator::associazioneTemporanea()
{
    QFETCH(bool, conMembri);
    QFETCH(int, risposta);
    QFETCH(qint64, membriRimasti);
    QFETCH(bool, spuntata);
    prepara(*a_, {{"ATS", 1}});
    if (conMembri)
        inserisciMembriATS();
    // Opened before the window and left open, to see whether a cursor already in use follows the
    // deletion instead of keeping the rows it first read.
    Recordset& membriAperti = DE().rs("QryATSAtt");
    membriAperti.Open();
    Operator& f = apri();
    QVERIFY(spunta(f, "ChkATS")->isChecked());
    QVERIFY(!spunta(f, "ChkATS")->isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    if (risposta)
        DialoghiScriptati::accoda(risposta);
    // Changing the box from code is enough to run its rule; no click is needed, and the question
    // is answered before setChecked() returns.
    spunta(f, "ChkATS")->setChecked(false);
    QCOMPARE(DialoghiScriptati::mostrate().size(), risposta ? 1 : 0);
    if (risposta) {
        const Finestra domanda = DialoghiScriptati::ultima();
        QCOMPARE(domanda.testo,
                 QStringLiteral("Per questa domanda era stata compilata la sezione 1.1.5. (Sezione  - Ombrisa)\n"
                                "Confermando l'operazione le Componenti ATS precedentemente specificate \n"
                                "verranno rimosse. Procedere con la cancellazione?"));
        QCOMPARE(domanda.titolo, QStringLiteral("Associaz. Temporanea di scopo."));
        QCOMPARE(domanda.stile, vbYesNo);
        QCOMPARE(membri(901), qint64(1));
    }
    QCOMPARE(membri(NumDoma), membriRimasti);
    // This cursor is not limited to one application, so the single row of 901 is counted too: Sì
    // leaves 0 + 1 = 1, No leaves 2 + 1 = 3. Without members the table is empty and the count is
    // 0.
    QCOMPARE(membriAperti.RecordCount(), conMembri ? membriRimasti + 1 : 0);
    // After No the tick is put back, so the box goes on agreeing with the members still stored.
    QCOMPARE(spunta(f, "ChkATS")->isChecked(), spuntata);
}

// A stand-in section 1.4 moves the shared cursor to another row with a filter of its
// own and closes it: section 1.1 is back on its row, with its filter, and saves it.
void TestOperator::sedeLegaleRiportaSullaRiga()
{
    prepara(*a_);
    // A second application with its own name, so that a save landing on the wrong row would be
    // seen at the end of the test.
    inserisciDomanda({{"Domanda", 5}, {"LegNome", "ALTRO"}}, 950);
    bool aperta = false;
    // The lambda keeps a reference to aperta, so it may be called only while this test runs;
    // cleanup() takes it away.
    RegistraSezioneSedeLegale([&aperta](QWidget* genitore) {
        aperta = genitore != nullptr;
        Recordset& rs = DE().rs("QryDomande");
        rs.setFilter("GrupOpe = ?", {"D"});
        rs.MoveLast();
        rs.Close();
    });
    Operator& f = apri();
    pulsante(f, "cmdSedeLeg")->click();
    QVERIFY(aperta);
    Recordset& rs = DE().rs("QryDomande");
    QVERIFY(rs.aperto());
    // One row means that the window's own filter is back: the table holds two applications at this
    // point.
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Value("NumDoma").toInt(), NumDoma);
    QCOMPARE(casella(f, "txtLegNome")->text(), QStringLiteral("ROSSI MARIO"));

    // A right position is not enough: the save must also go to this row and leave application 950
    // alone.
    casella(f, "txtLegNome")->setText("BIANCHI LUCA");
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(domanda()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
    QCOMPARE(domanda(950)["LegNome"].toString(), QStringLiteral("ALTRO"));
}

void TestOperator::sedeLegaleNonDisponibile()
{
    // Relies on no section 1.4 handler being registered, which cleanup() guarantees after each
    // test.
    prepara(*a_);
    Operator& f = apri();
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSedeLeg")->click();
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Funzione non disponibile in questa versione del programma."));
    QCOMPARE(DE().rs("QryDomande").Value("NumDoma").toInt(), NumDoma);
}

void TestOperator::aiuto()
{
    prepara(*a_);
    Operator& f = apri();
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdAiuto")->click();
    const Finestra senzaFile{"MsgBox", "File di Aiuto non presente", "Aiuto", vbInformation};
    QCOMPARE(DialoghiScriptati::ultima(), senzaFile);

    // An empty file is enough, since the scripted dialogs record the call and show no page. F1 is
    // sent to a text box to prove that the key works from a control inside the window.
    Stato::FileAiuto = a_->percorso("QZ41VMK.html");
    QFile(Stato::FileAiuto).open(QIODevice::WriteOnly);
    QTest::keyClick(casella(f, "txtLegNome"), Qt::Key_F1);
    QCOMPARE(DialoghiScriptati::ultima().tipo, QStringLiteral("MostraGuida"));
    QCOMPARE(DialoghiScriptati::ultima().stile, 17000);
}

// The window run modally, as the menu runs it: F1 shows the help above it; back in the
// window, a change, then "Esci": the question opens above the help with the keys, and
// "Annulla" leaves the window with the help above it and usable again.
void TestOperator::domandaDiUscitaSopraLAiuto()
{
    prepara(*a_);
    Stato::FileAiuto = a_->percorso("QZ41VMK.html");
    scriviGuidaLunga(Stato::FileAiuto, {17000});
    // Real boxes are needed here, because the test looks at how windows stack and which one takes
    // the keys; the scripted ones never appear on screen.
    DialoghiScriptati::disattiva();
    // Both lists start out as failures and are replaced only by the step that really runs. If the
    // window or the question never appears, the test fails with the name of the step that was
    // missed.
    QStringList ostacoli = {QStringLiteral("la finestra non si è aperta")};
    QStringList ostacoliDopo = ostacoli;
    // Registered before exec(), which does not return until the window closes; all the steps run
    // from inside its event loop.
    quandoAppare<Operator>([&](Operator& f) {
        QTest::keyClick(casella(f, "txtLegNome"), Qt::Key_F1);
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            return;
        // One more letter makes the box differ from the row, without which "Esci" would close the
        // window and ask nothing.
        QTest::keyClicks(casella(f, "txtLegNome"), "X");
        ostacoli = {QStringLiteral("\"Esci\" non ha chiesto di salvare")};
        // Again set up before the click, because click() returns only after the message box has
        // been answered.
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            ostacoli = ostacoliSopraLaGuida(box);
            pulsanteDellaScatola(box, QStringLiteral("Annulla"))->click();
        });
        pulsante(f, "cmdEsci")->click();
        ostacoliDopo = ostacoliAllaGuida(f);
        // Ends the modal loop directly, so that the pending change does not bring up the question
        // a second time.
        f.done(QDialog::Rejected);
    });
    Operator f;
    f.exec();
    // Scripted dialogs are restored before the checks, because a failing QVERIFY2 returns at once
    // and would leave them off for the tests that follow.
    DialoghiScriptati::attiva();
    FinestraGuida::istanza()->hide();
    QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    QVERIFY2(ostacoliDopo.isEmpty(), qPrintable(ostacoliDopo.join(u'\n')));
}

// The menu's section 1.1 button opens the window modally.
void TestOperator::dalMenu()
{
    prepara(*a_);
    SalvaVarINI();
    RegistraFinestreSoggettoProponente();
    Main menu;
    menu.Form_Load();
    menu.Form_Activate();
    // Forgets any box the menu showed while starting, so that the last check concerns section 1.1
    // only.
    DialoghiScriptati::pulisci();
    bool mostrata = false;
    // The click on the menu button blocks while the modal window is open, so the code that
    // inspects and closes it must be waiting beforehand.
    quandoAppare<Operator>([&mostrata](Operator& f) {
        mostrata = f.isModal();
        pulsante(f, "cmdEsci")->click();
    });
    controllo<QAbstractButton>(menu, "cmdOpe")->click();
    QVERIFY(mostrata);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    RegistraFinestraMenu(PulsanteMenu::cmdOpe, {});
}

QTEST_MAIN(TestOperator)
#include "tst_operator.moc"
