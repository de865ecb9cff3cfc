// The picker of promoting and supporting subjects: the registry in group-then-number
// order, the group options, the searches from the row after the current one with the
// typed text taken literally, and what Conferma, a double click, Annulla and the close
// box hand over to the section window.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Sezione11Prova.h"
#include "SoggettiProva.h"
#include "frmElencoOperatori.h"
#include "frmSoggettiPromotori.h"

#include <QHeaderView>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;
using namespace SoggettiProva;

// Steps of a search, in order: the control acted on ("cmdCerca", "cmdCercaCod", or a
// box's name for Enter in it) and the box's text.
using Ricerche = QList<std::pair<QString, QString>>;
// QTest::addColumn and QFETCH carry the steps inside a QVariant, so the type has to be known to
// Qt's meta-type system; the alias is needed as well, because the comma in the pair would split
// the macro's argument.
Q_DECLARE_METATYPE(Ricerche)

namespace {

// Written the way righeGriglia joins its default two columns. The six entries mirror the rows of
// inserisciRegistro, so a row added or renumbered there has to be changed here too.
const QStringList TuttoIlRegistro = {"A 1", "B 2", "D 3", "D 4", "D 5", "F 6"};
const Finestra NessunoTrovato{"MsgBox", "Nessun Operatore trovato.", "Ricerca Operatore", vbExclamation};

// The grid is looked up again at each call, so no test keeps a pointer beyond the window's life.
QTableView* griglia(const QWidget& f)
{
    return controllo<QTableView>(f, "grdOper");
}

// selectRow() also moves the current index, which is what rigaCorrente reads. A text that the grid
// does not show gives -1 and selects nothing, so the row must be one that passes the group chosen
// at that moment.
void scegliRiga(const QWidget& f, const QString& riga)
{
    griglia(f)->selectRow(int(righeGriglia(*griglia(f)).indexOf(riga)));
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so no row sees a
// choice, a filter or a hand-over left by another.
class TestElencoOperatori : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void caricamento();
    void filtroPerGruppo();
    void ricerche_data();
    void ricerche();
    void conferma_data();
    void conferma();
    void giaSelezionato();
    void senzaRighe();
    void uscitaSenzaScelta_data();
    void uscitaSenzaScelta();
    void registroVuoto();
    void erroreDelFiltro();

private:
    frmElencoOperatori& apri();

    // Declared in order of dependence: the picker is built on a reference to the section window,
    // and members are destroyed in reverse order.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmSoggettiPromotori> sezione_;
    std::unique_ptr<frmElencoOperatori> f_;
};

void TestElencoOperatori::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    inserisciRegistro();
}

// Also runs after a failed check, which leaves the test early with the window still open. The
// picker goes before the section window it refers to, and the Ambiente goes last.
void TestElencoOperatori::cleanup()
{
    f_.reset();
    sezione_.reset();
    a_.reset();
}

// The section window is created only to receive the hand-over and is never shown. The picker opens
// with show(), not modally, so the test can go on to drive it. A failed activation ends the
// program, since QVERIFY cannot be used in a function that returns a value.
frmElencoOperatori& TestElencoOperatori::apri()
{
    sezione_ = std::make_unique<frmSoggettiPromotori>();
    f_ = std::make_unique<frmElencoOperatori>(*sezione_);
    f_->show();
    if (!QTest::qWaitForWindowActive(f_.get()))
        qFatal("la finestra non si attiva");
    return *f_;
}

// "Tutti" chosen, the whole registry by group and number, the first row current; the
// legal-seat column empty where the registry has none.
void TestElencoOperatori::caricamento()
{
    frmElencoOperatori& f = apri();
    QVERIFY(!f.ChiudiSubito());
    QVERIFY(opzione(f, "optTutti")->isChecked());
    QCOMPARE(righeGriglia(*griglia(f)), TuttoIlRegistro);
    QCOMPARE(rigaCorrente(*griglia(f)), QStringLiteral("A 1"));
    QStringList intestazioni;
    for (int c = 0; c < griglia(f)->model()->columnCount(); ++c)
        intestazioni << griglia(f)->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(intestazioni, (QStringList{"Gr", "Op", "Denominazione", "Tipo", "Codice Fiscale", "SL"}));
    // Row 0 is A 1, the one subject that inserisciRegistro gives seat 9; row 1 is B 2, whose seat
    // was never set and must show as an empty text, not as 0.
    QCOMPARE(griglia(f)->model()->index(0, 5).data().toString(), QStringLiteral("9"));
    QCOMPARE(griglia(f)->model()->index(1, 5).data().toString(), QString());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestElencoOperatori::filtroPerGruppo()
{
    frmElencoOperatori& f = apri();
    opzione(f, "optD")->click();
    QCOMPARE(righeGriglia(*griglia(f)), (QStringList{"D 3", "D 4", "D 5"}));
    QCOMPARE(rigaCorrente(*griglia(f)), QStringLiteral("D 3"));
    // No subject of the registry is in group C, so the grid has to empty itself and then recover
    // all six rows.
    opzione(f, "optC")->click();
    QVERIFY(righeGriglia(*griglia(f)).isEmpty());
    opzione(f, "optTutti")->click();
    QCOMPARE(righeGriglia(*griglia(f)), TuttoIlRegistro);
}

void TestElencoOperatori::ricerche_data()
{
    QTest::addColumn<QString>("partenza");  // the row made current first
    QTest::addColumn<Ricerche>("ricerche");
    QTest::addColumn<QStringList>("righe");  // the current row after each step
    QTest::addColumn<int>("nonTrovati");

    // Lower-case text with an apostrophe has to reach "L'ARTE DEL FARE", by the button and by
    // Enter alike.
    QTest::newRow("apostrofo, Cerca") << "A 1" << Ricerche{{"cmdCerca", "l'arte"}} << QStringList{"B 2"} << 0;
    QTest::newRow("apostrofo, Invio") << "A 1" << Ricerche{{"txtRicOper", "L'ARTE"}} << QStringList{"B 2"} << 0;
    // If "_" stood for one arbitrary character, the search would stop at D 3, because "DELTAXUNO"
    // contains "AXU"; only D 4 holds a real "A_U".
    QTest::newRow("_ letterale") << "A 1" << Ricerche{{"cmdCerca", "A_U"}} << QStringList{"D 4"} << 0;
    // From A 1 the first search reaches D 5 and the second F 6; the third finds nothing below,
    // shows the box and stays on F 6.
    QTest::newRow("la seguente, poi nessuna")
        << "A 1" << Ricerche{{"cmdCerca", "ROSSI"}, {"cmdCerca", "ROSSI"}, {"cmdCerca", "ROSSI"}}
        << QStringList{"D 5", "F 6", "F 6"} << 1;
    // The only "ALFA" is on A 1, above the starting row, so the search must miss instead of
    // wrapping round to the top.
    QTest::newRow("dopo la riga corrente, senza ricominciare")
        << "B 2" << Ricerche{{"cmdCerca", "ALFA"}} << QStringList{"B 2"} << 1;
    // F 6 itself contains "ROSSI", yet the search starts after it and so must miss.
    QTest::newRow("dall'ultima riga") << "F 6" << Ricerche{{"txtRicOper", "ROSSI"}} << QStringList{"F 6"} << 1;
    // A blank name is ignored: no move and no box, whichever way the search is started.
    QTest::newRow("nome di soli spazi")
        << "A 1" << Ricerche{{"cmdCerca", "   "}, {"txtRicOper", "   "}} << QStringList{"A 1", "A 1"} << 0;
    QTest::newRow("parte del codice, Cerca") << "A 1" << Ricerche{{"cmdCercaCod", "2222"}} << QStringList{"B 2"} << 0;
    // Enter compares the whole code where the button accepts a part of it: "2222" reaches B 2 with
    // the button in the row above and misses here.
    QTest::newRow("parte del codice, Invio") << "A 1" << Ricerche{{"txtRicCod", "2222"}} << QStringList{"A 1"} << 1;
    QTest::newRow("codice intero, Invio") << "A 1" << Ricerche{{"txtRicCod", "44444444444"}} << QStringList{"D 4"}
                                          << 0;
    // With Enter an empty code is a value to look for, and D 5 is the row that has it; with the
    // button, in the next row, it is ignored.
    QTest::newRow("codice vuoto, Invio") << "A 1" << Ricerche{{"txtRicCod", ""}} << QStringList{"D 5"} << 0;
    QTest::newRow("codice vuoto, Cerca") << "A 1" << Ricerche{{"cmdCercaCod", ""}} << QStringList{"A 1"} << 0;
}

// A search moves the grid and the cursor together; a failed one leaves both on the row
// they were on.
void TestElencoOperatori::ricerche()
{
    QFETCH(QString, partenza);
    QFETCH(Ricerche, ricerche);
    QFETCH(QStringList, righe);
    QFETCH(int, nonTrovati);
    frmElencoOperatori& f = apri();
    scegliRiga(f, partenza);
    // The answers are queued before the steps, because a box is answered while the click or the
    // key press is still running.
    for (int i = 0; i < nonTrovati; ++i)
        DialoghiScriptati::accoda(vbOK);
    QStringList correnti;
    for (const auto& [controlloUsato, testo] : ricerche) {
        // Each box serves two controls, its button and Enter in the box itself, so the control's
        // name decides which box gets the text.
        const bool codice = controlloUsato == "cmdCercaCod" || controlloUsato == "txtRicCod";
        QLineEdit* box = casella(f, codice ? "txtRicCod" : "txtRicOper");
        box->setText(testo);
        if (controlloUsato.startsWith("cmd"))
            pulsante(f, controlloUsato)->click();
        else
            QTest::keyClick(box, Qt::Key_Return);
        correnti << rigaCorrente(*griglia(f));
        // Compared at each step, so that a step which parts the cursor from the grid fails there
        // and is not hidden by the next one.
        QCOMPARE(DE().rs("PromotoriSostenitori_Oper").Value("GrupOpe").toString() + " "
                     + DE().rs("PromotoriSostenitori_Oper").Value("Operatore").toString(),
                 correnti.last());
    }
    QCOMPARE(correnti, righe);
    // Repeats the box once per expected miss; with 0 the list is empty, and the same line then
    // requires that no box appeared.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(nonTrovati, NessunoTrovato));
}

void TestElencoOperatori::conferma_data()
{
    QTest::addColumn<bool>("doppioClic");
    QTest::newRow("Conferma") << false;
    QTest::newRow("doppio clic") << true;
}

// The current row's group and number handed over, and the window closed; the cursor
// is closed with it.
void TestElencoOperatori::conferma()
{
    QFETCH(bool, doppioClic);
    // The application already has A 1, which must not stop the choice of F 6.
    inserisciSoggetto(NumDoma, "A", 1);
    frmElencoOperatori& f = apri();
    // Group F leaves a single row, which becomes current without being selected by the test.
    opzione(f, "optF")->click();
    if (doppioClic) {
        QTableView* g = griglia(f);
        // visualRect() gives viewport coordinates, so the events go to the viewport. The single
        // click comes first because the view reports a double click only on the cell that was
        // pressed before it.
        const QRect cella = g->visualRect(g->model()->index(0, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    } else {
        pulsante(f, "cmdConferma")->click();
    }
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(sezione_->GrupOpeToAdd, QStringLiteral("F"));
    QCOMPARE(sezione_->OperatoreToAdd, 6);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!DE().rs("PromotoriSostenitori_Oper").aperto());
}

// A subject the application has: the box, the hand-over emptied, the window open; a
// later Annulla hands nothing over.
void TestElencoOperatori::giaSelezionato()
{
    // A 1 belongs to application 901 alone, so the second confirmation has to pass; a check that
    // ignored the application's number would refuse it.
    inserisciDomanda({{"Domanda", 5}}, 901);
    inserisciSoggetto(NumDoma, "B", 2);
    inserisciSoggetto(901, "A", 1);
    frmElencoOperatori& f = apri();
    scegliRiga(f, "B 2");
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "L'operatore è già stata selezionato per la domanda in compilazione.",
                               "Selezione operatore", vbCritical}}));
    QVERIFY(f.isVisible());
    QCOMPARE(sezione_->GrupOpeToAdd, QString());
    QCOMPARE(sezione_->OperatoreToAdd, 0);

    scegliRiga(f, "A 1");
    pulsante(f, "cmdConferma")->click();
    QCOMPARE(sezione_->GrupOpeToAdd, QStringLiteral("A"));
}

// An empty group: nothing to confirm, and the searches find nothing.
void TestElencoOperatori::senzaRighe()
{
    frmElencoOperatori& f = apri();
    opzione(f, "optC")->click();
    // Two answers, one for the confirmation without a row and one for the search that finds
    // nothing.
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    // "ALFA" is in the registry, under group A; the miss shows that the search stays within the
    // chosen group.
    casella(f, "txtRicOper")->setText("ALFA");
    pulsante(f, "cmdCerca")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Selezionare un Operatore oppure Uscire", "", vbExclamation}, NessunoTrovato}));
    QVERIFY(f.isVisible());
    QCOMPARE(sezione_->GrupOpeToAdd, QString());
}

void TestElencoOperatori::uscitaSenzaScelta_data()
{
    QTest::addColumn<bool>("conAnnulla");
    QTest::newRow("Annulla") << true;
    QTest::newRow("chiusura della finestra") << false;
}

// What an earlier choice left in the hand-over goes.
void TestElencoOperatori::uscitaSenzaScelta()
{
    QFETCH(bool, conAnnulla);
    frmElencoOperatori& f = apri();
    // Set after the window has opened, so it is the exit that must empty the values; registroVuoto
    // sets them before and so covers the constructor.
    sezione_->GrupOpeToAdd = "A";
    sezione_->OperatoreToAdd = 1;
    if (conAnnulla)
        pulsante(f, "cmdAnnulla")->click();
    else
        f.close();
    QVERIFY(!f.isVisible());
    QCOMPARE(sezione_->GrupOpeToAdd, QString());
    QCOMPARE(sezione_->OperatoreToAdd, 0);
    QVERIFY(!DE().rs("PromotoriSostenitori_Oper").aperto());
}

void TestElencoOperatori::registroVuoto()
{
    CorsiDB().Execute("DELETE FROM PromotoriSostenitori_Oper");
    sezione_ = std::make_unique<frmSoggettiPromotori>();
    sezione_->GrupOpeToAdd = "A";
    sezione_->OperatoreToAdd = 1;
    // The box appears inside the constructor, so its answer is queued first. The picker is a local
    // object, never shown, and is destroyed before cleanup releases the section window.
    DialoghiScriptati::accoda(vbOK);
    frmElencoOperatori f(*sezione_);
    QVERIFY(f.ChiudiSubito());
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "NESSUNA AZIENDA DISPONIBILE in base dati.\r\nNessun Operatore selezionabile. E' "
                               "necessario uscire dalla compilazione della Sezione 2 BIS ed acquisire una o più aziende "
                               "committenti con la funzione AGGIORNA BASE DATI dalla schermata principale.",
                               "Soggetti Promotori/Attuatori", vbCritical}}));
    QCOMPARE(sezione_->GrupOpeToAdd, QString());
    QCOMPARE(sezione_->OperatoreToAdd, 0);
    QVERIFY(!DE().rs("PromotoriSostenitori_Oper").aperto());
}

// A database error of a group filter: the error under the window's title, once, and
// the window stays open with the list it had.
void TestElencoOperatori::erroreDelFiltro()
{
    frmElencoOperatori& f = apri();
    // The grid is already filled when the table goes, so the next query fails while the old rows
    // can still be compared.
    CorsiDB().Execute("DROP TABLE PromotoriSostenitori_Oper");
    DialoghiScriptati::accoda(vbOK);
    opzione(f, "optD")->click();
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    // The count is checked before first() is called, which needs a list that is not empty.
    QCOMPARE(mostrate.size(), 1);
    QVERIFY2(mostrate.first().testo.startsWith("Errore "), qPrintable(mostrate.first().testo));
    QCOMPARE(mostrate.first().titolo, QStringLiteral("Elenco Operatori"));
    QCOMPARE(mostrate.first().stile, vbCritical);
    QVERIFY(f.isVisible());
    QCOMPARE(righeGriglia(*griglia(f)), TuttoIlRegistro);
}

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestElencoOperatori)
#include "tst_elencooperatori.moc"
