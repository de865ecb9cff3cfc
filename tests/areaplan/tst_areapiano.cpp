// The area part of the area-plan sheet: the switch between kinds (the question, Yes
// deleting the old kind's data in one transaction, No choosing it again), the panels,
// the lists of municipalities and sectors with their pickers, removal, both plans, the
// full-text box, and the description held to 255 characters.
#include "AreaPiano.h"
#include "FinestraModale.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "TabAEco.h"
#include "frmPianoArea.h"
#include "frmTerritoriale.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

const QColor Chiaro(224, 224, 224);
const QColor Scuro(128, 128, 128);

// The whole box a change of kind must raise. `area` names the kind whose data would be lost, not
// the one being chosen.
Finestra domandaCambio(const QString& area)
{
    return {"MsgBox",
            "Il cambio di area comporterà la perdita dei dati precedentemente inseriti sull'area " + area
                + ".\nSi desidera continuare?",
            "Cambio area", vbYesNo + vbExclamation};
}

QListWidget* elenco(const QObject& f, const QString& nome)
{
    return controllo<QListWidget>(f, nome);
}

// The panels' colours in a fixed order: territorial, sectoral, professional. Anything other than
// the light grey counts as "scuro", so "chiaro scuro scuro" means that only the territorial panel
// is lit.
QString colori(const QObject& f)
{
    QStringList c;
    for (const char* nome : {"panTerritoriale", "panSettoriale", "panProfessionale"})
        c << (controllo<QWidget>(f, nome)->palette().color(QPalette::Window) == Chiaro ? "chiaro" : "scuro");
    return c.join(' ');
}

// Picks the row of the picker's grid that shows `testo` in its column, then Conferma.
template <class Selettore>
void scegliNelSelettore(const QString& griglia, int colonna, const QString& testo)
{
    // Only prepares the action, so it must be called before the click that opens the picker. The
    // lambda copies its values because it runs after this function has returned.
    quandoAppare<Selettore>([griglia, colonna, testo](Selettore& s) {
        QTableView* g = controllo<QTableView>(s, griglia);
        // There is no stop at the first match: with equal texts the last row wins, and with no
        // match the picker confirms the row it already stood on.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, colonna).data().toString() == testo)
                g->setCurrentIndex(g->model()->index(r, colonna));
        pulsante(s, "cmdSele2")->click();
    });
}

// Makes the row current and selected, so the result does not depend on the list's selection mode.
// The row must exist, as item() gives a null pointer otherwise.
void scegli(QListWidget* l, int riga)
{
    l->setCurrentRow(riga);
    l->item(riga)->setSelected(true);
}

} // namespace

class TestAreaPiano : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void senzaDati_data();
    void senzaDati();
    void cambioArea_data();
    void cambioArea();
    void descrizioneSalvata();
    void cambioInUnaTransazione();
    void comuni();
    void settori();
    void rimozioneSenzaScelta();
    void stessoComuneNeiDuePiani();
    void mostraENascondi();
    void testoCompleto();
    void descrizioneLimitata();

private:
    // Opens the sheet on the data present at that moment: rows it should show from the start have
    // to be inserted before the call.
    frmPianoArea& apri();

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmPianoArea> f_;
};

void TestAreaPiano::init()
{
    a_ = std::make_unique<Ambiente>();
    // Leaves the application without any plan; a test that needs a stored one adds it with
    // inserisciScheda().
    prepara(*a_);
}

void TestAreaPiano::cleanup()
{
    // The sheet is destroyed while the database it works on is still there.
    f_.reset();
    a_.reset();
}

frmPianoArea& TestAreaPiano::apri()
{
    f_ = mostra<frmPianoArea>();
    return *f_;
}

void TestAreaPiano::senzaDati_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("colori");
    // The controls that must be visible; the others among the five tested must be hidden, so a
    // panel left over from another kind fails too.
    QTest::addColumn<QStringList>("visibili");
    QTest::newRow("territoriale") << "optTerritoriale" << "chiaro scuro scuro" << QStringList{"cmdComu"};
    QTest::newRow("settoriale") << "optSettoriale" << "scuro chiaro scuro" << QStringList{"cmdsett"};
    QTest::newRow("professionale") << "optProfessionale" << "scuro scuro chiaro"
                                   << QStringList{"txtProfessionale", "txtProfessionaleIstruzioni", "ombraTxt"};
}

// A plan without data: any kind is shown at once, without a question.
void TestAreaPiano::senzaDati()
{
    QFETCH(QString, area);
    QFETCH(QString, colori);
    QFETCH(QStringList, visibili);
    frmPianoArea& f = apri();
    // The local variable fetched above hides the helper of the same name, hence the leading ::.
    // With no kind chosen all the panels are dark.
    QCOMPARE(::colori(f), QStringLiteral("scuro scuro scuro"));
    opzione(f, area)->setChecked(true);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
    QCOMPARE(::colori(f), colori);
    for (const char* nome : {"cmdComu", "cmdsett", "txtProfessionale", "txtProfessionaleIstruzioni", "ombraTxt"})
        QCOMPARE(controllo<QWidget>(f, nome)->isVisible(), visibili.contains(QLatin1String(nome)));
    if (area == QLatin1String("optProfessionale"))
        QCOMPARE(QApplication::focusWidget(), controllo<QWidget>(f, "txtProfessionale"));
}

void TestAreaPiano::cambioArea_data()
{
    QTest::addColumn<QString>("scelta");
    // The button to press on the question, or -1 when no question is expected and no reply must be
    // queued.
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QString>("opzioneFinale");
    QTest::addColumn<qint64>("comuni");
    QTest::addColumn<QString>("colori");
    QTest::newRow("Si: i comuni vanno") << "optSettoriale" << vbYes << "optSettoriale" << qint64(0)
                                        << "scuro chiaro scuro";
    // "No" goes back to the kind that owns the data, Territoriale, and not to Professionale, which
    // was the option checked just before.
    QTest::newRow("No: di nuovo territoriale") << "optSettoriale" << vbNo << "optTerritoriale" << qint64(2)
                                               << "chiaro scuro scuro";
    QTest::newRow("la stessa area: nessuna domanda") << "optTerritoriale" << -1 << "optTerritoriale" << qint64(2)
                                                     << "chiaro scuro scuro";
}

// Municipalities entered, then another kind: the question names "Territoriale".
void TestAreaPiano::cambioArea()
{
    QFETCH(QString, scelta);
    QFETCH(int, risposta);
    QFETCH(QString, opzioneFinale);
    QFETCH(qint64, comuni);
    QFETCH(QString, colori);
    frmPianoArea& f = apri();
    // Starting from a kind without data makes even the third case a real change of option, yet one
    // that raises no question because the data already belong to the kind chosen.
    opzione(f, "optProfessionale")->setChecked(true);
    // Written straight to the database with the sheet already open: the question still has to
    // appear, so the sheet must look at the stored rows when the kind changes and not rely on what
    // it read at opening.
    inserisciComuni(PrimoPiano, {"L407", "H829"});
    if (risposta >= 0)
        DialoghiScriptati::accoda(risposta);
    opzione(f, scelta)->setChecked(true);
    QCOMPARE(DialoghiScriptati::mostrate(),
             risposta >= 0 ? QList<Finestra>{domandaCambio("Territoriale")} : QList<Finestra>());
    QVERIFY(opzione(f, opzioneFinale)->isChecked());
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni"), comuni);
    QCOMPARE(elenco(f, "lstTerritoriale")->count(), int(comuni));
    QCOMPARE(::colori(f), colori);
    // The test inserted no sheet row, so this one comes from the window. Its kind stays 0 in every
    // case, because choosing an option does not store it.
    QCOMPARE(righe("SELECT COD_AREA FROM SchedeTLR"), QStringList{"0"});
}

// A stored description counts as data of its kind; Yes empties it in the row.
void TestAreaPiano::descrizioneSalvata()
{
    inserisciScheda(PrimoPiano, AreaProfessionale, "P", "SALDATORE");
    frmPianoArea& f = apri();
    DialoghiScriptati::accoda(vbYes);
    opzione(f, "optTerritoriale")->setChecked(true);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{domandaCambio("Professionale")});
    // The description is emptied at once, while the kind remains the stored 3: the switch deletes
    // the old data but does not write the new kind.
    QCOMPARE(righe("SELECT COD_AREA, Professionale_Descr FROM SchedeTLR"), QStringList{"3|"});
    QCOMPARE(controllo<QPlainTextEdit>(f, "txtProfessionale")->toPlainText(), QString());
    QVERIFY(!controllo<QWidget>(f, "txtProfessionale")->isVisible());
}

void TestAreaPiano::cambioInUnaTransazione()
{
    // Data of all three kinds, so that the deletion has to touch both child tables and the sheet
    // row. No window is opened; the functions are called directly.
    inserisciScheda(PrimoPiano, AreaProfessionale, "P", "SALDATORE");
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciSettori(PrimoPiano, {7, "P"});
    Stato::TLRCorrente = PrimoPiano;
    const DatiArea dati = DatiPresenti(PrimoPiano);
    QVERIFY(dati.territoriale && dati.settoriale && dati.professionale);
    // The trigger makes any update of SchedeTLR fail, and so stops the deletion at the step that
    // empties the description.
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE UPDATE ON SchedeTLR BEGIN SELECT RAISE(ABORT, 'no'); END");
    QVERIFY_THROWS_EXCEPTION(ErroreVB, CancellaDatiArea(PrimoPiano, dati));
    // One row in each table must survive. Deletions committed on their own, before the failing
    // update, would bring the sum below 2.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni") + conta("SELECT COUNT(*) FROM SchedeTLR_ATECO"), 2);
}

// Added through the picker, listed by name with their codes beside; one removed.
void TestAreaPiano::comuni()
{
    frmPianoArea& f = apri();
    opzione(f, "optTerritoriale")->setChecked(true);
    // Chosen out of order on purpose of the check below: the list has to come out by name whatever
    // the order of entry.
    for (const char* nome : {"TREVISO", "ASOLO", "SANT'ANNA"}) {
        scegliNelSelettore<frmTerritoriale>("GrdComu", 1, nome);
        pulsante(f, "cmdAggCom")->click();
    }
    QCOMPARE(voci(elenco(f, "lstTerritoriale")),
             (QStringList{"A471 - ASOLO - TV", "I103 - SANT'ANNA - TV", "L407 - TREVISO - TV"}));
    // The two lists are paired by position, row 1 of one being row 1 of the other. A list of codes
    // that sorted itself could break the pairing.
    QCOMPARE(voci(elenco(f, "lstIDCom")), (QStringList{"A471", "I103", "L407"}));
    QVERIFY(!elenco(f, "lstIDCom")->isSortingEnabled());

    scegli(elenco(f, "lstTerritoriale"), 1);
    pulsante(f, "cmdEliminaCom")->click();
    QCOMPARE(righe("SELECT CodComune FROM SchedeTLR_Comuni ORDER BY CodComune"), (QStringList{"A471", "L407"}));
    QCOMPARE(voci(elenco(f, "lstTerritoriale")), (QStringList{"A471 - ASOLO - TV", "L407 - TREVISO - TV"}));
}

// Added through the picker, listed by group code: an identifier under 10 with two
// blanks before it; a null of the view shows as "".
void TestAreaPiano::settori()
{
    // Neither description nor section is given, so both reach the view as null.
    CorsiDB().Execute("INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO) VALUES (3, '00.0', NULL)");
    frmPianoArea& f = apri();
    opzione(f, "optSettoriale")->setChecked(true);
    for (const char* id : {"7", "12", "3"}) {
        scegliNelSelettore<TabAEco>("GrdAEco", 0, id);
        pulsante(f, "cmdAggSett")->click();
    }
    QCOMPARE(voci(elenco(f, "lstSettoriale")),
             (QStringList{"  3 - 00.0 ()   ", "12 - 01.1 (A)   COLTIVAZIONI AGRICOLE",
                          "  7 - 85.5 (P)   ALTRI SERVIZI DI ISTRUZIONE"}));
    // The order follows the group codes 00.0, 01.1 and 85.5. Sorted as text, the identifiers would
    // be 12, 3, 7 and no longer match the lines beside them.
    QCOMPARE(voci(elenco(f, "lstIDSett")), (QStringList{"3", "12", "7"}));
    // The missing section is stored as an empty text: a null would read "3|NULL".
    QCOMPARE(righe("SELECT ID_ATECO, COD_SEZIONE FROM SchedeTLR_ATECO ORDER BY ID_ATECO"),
             (QStringList{"3|", "7|P", "12|A"}));

    // Row 2 is identifier 7, the last by group code though the first one added.
    scegli(elenco(f, "lstSettoriale"), 2);
    pulsante(f, "cmdCancSett")->click();
    QCOMPARE(voci(elenco(f, "lstIDSett")), (QStringList{"3", "12"}));
}

void TestAreaPiano::rimozioneSenzaScelta()
{
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciSettori(PrimoPiano, {7, "P"});
    frmPianoArea& f = apri();
    pulsante(f, "cmdEliminaCom")->click();
    pulsante(f, "cmdCancSett")->click();
    // One municipality and one sector were stored and both remain: with nothing selected the
    // buttons delete nothing and say nothing.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni") + conta("SELECT COUNT(*) FROM SchedeTLR_ATECO"), 2);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
}

// One plan's removal leaves the other plan's row of the same municipality.
void TestAreaPiano::stessoComuneNeiDuePiani()
{
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciScheda(SecondoPiano, AreaTerritoriale);
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciComuni(SecondoPiano, {"L407"});
    frmPianoArea& f = apri();
    // Switches to the second plan before the row is chosen, since the list shows the
    // municipalities of the current plan only.
    controllo<QComboBox>(f, "cmbTLR")->setCurrentIndex(1);
    scegli(elenco(f, "lstTerritoriale"), 0);
    pulsante(f, "cmdEliminaCom")->click();
    // The remaining row is the first plan's, so the deletion goes by plan as well as by
    // municipality.
    QCOMPARE(righe("SELECT TLR, CodComune FROM SchedeTLR_Comuni"), QStringList{"0001|L407"});
}

// The lists' buttons show and hide their frame; a click on the seats' frame or a
// change of tab closes them.
void TestAreaPiano::mostraENascondi()
{
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    frmPianoArea& f = apri();
    QPushButton* mostraComuni = pulsante(f, "cmdComu");
    QGroupBox* comuni = controllo<QGroupBox>(f, "frmTerr");
    mostraComuni->click();
    QVERIFY(comuni->isVisible());
    QCOMPARE(mostraComuni->text(), QStringLiteral("Nascondi elenco"));
    mostraComuni->click();
    QVERIFY(!comuni->isVisible());
    QCOMPARE(mostraComuni->text(), QStringLiteral("Visualizza elenco"));

    // Opened again, since the click on the seats' frame can only be tested on a visible list; the
    // button's text must go back together with it.
    mostraComuni->click();
    QTest::mouseClick(controllo<QWidget>(f, "Frame2"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!comuni->isVisible());
    QCOMPARE(mostraComuni->text(), QStringLiteral("Visualizza elenco"));
}

// The selected line in full; with none selected, an empty box. "X" closes it.
void TestAreaPiano::testoCompleto()
{
    inserisciScheda(PrimoPiano, AreaSettoriale);
    inserisciSettori(PrimoPiano, {7, "P"});
    frmPianoArea& f = apri();
    pulsante(f, "cmdsett")->click();
    // Lets pending layout and paint events run, so that the positions used by the mouse below are
    // the final ones.
    QCoreApplication::processEvents();
    // Item views receive the mouse on their viewport, and visualItemRect() gives positions in its
    // coordinates.
    QWidget* lista = elenco(f, "lstSettoriale")->viewport();
    QPlainTextEdit* testo = controllo<QPlainTextEdit>(f, "txtDesc");
    // The point lies below the only line, so the double click selects nothing.
    QTest::mouseDClick(lista, Qt::LeftButton, {}, QPoint(2, 200));
    QVERIFY(controllo<QWidget>(f, "frmDesc")->isVisible());
    QCOMPARE(testo->toPlainText(), QString());

    QListWidget* settori = elenco(f, "lstSettoriale");
    const QPoint riga = settori->visualItemRect(settori->item(0)).center();
    // The single click selects the line first, because the box shows the selected line.
    QTest::mouseClick(lista, Qt::LeftButton, {}, riga);
    QTest::mouseDClick(lista, Qt::LeftButton, {}, riga);
    QCOMPARE(testo->toPlainText(), QStringLiteral("  7 - 85.5 (P)   ALTRI SERVIZI DI ISTRUZIONE"));
    QTest::mouseClick(controllo<QWidget>(f, "lblChiudi"), Qt::LeftButton);
    QVERIFY(!controllo<QWidget>(f, "frmDesc")->isVisible());
}

// Typed in capitals; neither typing nor pasting goes beyond 255 characters.
void TestAreaPiano::descrizioneLimitata()
{
    frmPianoArea& f = apri();
    opzione(f, "optProfessionale")->setChecked(true);
    QPlainTextEdit* d = controllo<QPlainTextEdit>(f, "txtProfessionale");
    QTest::keyClicks(d, QString(250, 'a'));
    QCOMPARE(d->toPlainText(), QString(250, 'A'));
    // Seven more letters after 250: five fit, up to 255, and g and h are dropped.
    QTest::keyClicks(d, "bcdefgh");
    QCOMPARE(d->toPlainText(), QString(250, 'A') + "BCDEF");
    // With the box full and the cursor at the start, a paste that inserted first and cut
    // afterwards would lose the end of the text. It must change nothing.
    d->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText("incollato");
    QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d->toPlainText(), QString(250, 'A') + "BCDEF");
    d->clear();
    // Pasted into an empty box, 300 characters are cut to the first 255 and turned into capitals
    // like typed ones.
    QApplication::clipboard()->setText(QString(300, 'z'));
    QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d->toPlainText(), QString(255, 'Z'));
}

QTEST_MAIN(TestAreaPiano)
#include "tst_areapiano.moc"
