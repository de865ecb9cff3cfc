// The accredited seats of a plan and the members of the application's temporary
// association on the area-plan sheet: adding through the pickers, the order, the
// deletions, a seat's change refused or failing, the seat taken away, and the check of
// the association's structure on saving.
#include "FinestraModale.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "SelCompoATS.h"
#include "SelOpeATS.h"
#include "frmPianoArea.h"
#include "frmTabCompo.h"

#include <QTabWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

// Only the start of a database error box is compared, with startsWith; what follows the line break
// is left unchecked.
const QString ErroreBaseDati = QStringLiteral("Errore -2147467259\n");

// The stored members, one string a row with the columns joined by bars and a null shown as NULL,
// as in "A|10|0|0|NULL|ALFA FORMAZIONE". It reads the table and not the grid, so a test sees what
// was really saved; the ORDER BY makes the result independent of the order of insertion.
QStringList membri()
{
    return righe("SELECT GrupOpe, Operatore, Componente, Capofila, TipoErogazione, denominazione FROM CorsiOperAtt "
                 "ORDER BY GrupOpe, Operatore, Componente");
}

// The stored seats of both plans together, the plan first in each string, so a change to the wrong
// plan's seats shows up in the comparison.
QStringList sedi()
{
    return righe("SELECT TLR, GrupOpe, Operatore, Componente FROM SchedeTLR_SediAccreditate "
                 "ORDER BY TLR, GrupOpe, Operatore, Componente");
}

// Makes the row current from code, which works even on a hidden column: in grdSedi column 1 is one
// of the hidden four.
void scegliRiga(QTableView* g, int riga)
{
    g->setCurrentIndex(g->model()->index(riga, 1));
}

// The seat picker's row of that seat name, then Conferma; `poi` runs once it has closed.
void scegliSede(const QString& nome, std::function<void()> poi = {})
{
    // The handler is registered first and the caller then clicks the button that opens the picker,
    // so this function has returned by the time the handler runs. That is why the name and the
    // callback are captured by value.
    quandoAppare<frmTabCompo>([nome, poi](frmTabCompo& s) {
        QTableView* g = controllo<QTableView>(s, "GrdComu");
        // Column 4 holds the seat name. If no row matches, the current row stays as it was and
        // Conferma is pressed all the same, so a misspelt name surfaces only in the caller's
        // checks.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 4).data().toString() == nome)
                g->setCurrentIndex(g->model()->index(r, 0));
        // What runs after this click falls between the choice and the sheet's own insert, which is
        // where a test can slip in a competing row.
        pulsante(s, "cmdSele2")->click();
        if (poi)
            poi();
    });
}

void scegliOperatore(const QString& voce)
{
    quandoAppare<SelOpeATS>([voce](SelOpeATS& s) {
        QComboBox* c = controllo<QComboBox>(s, "cmbOpe");
        // findText compares the whole item exactly, double blanks included, as in "A  10  ALFA
        // FORMAZIONE". A text not found gives -1, which leaves the combo without a choice.
        c->setCurrentIndex(c->findText(voce));
        pulsante(s, "cmdConfer")->click();
    });
}

// The seat picker's choice: the seat of that code, the delivery type's item, the lead
// box; an empty code presses Annulla.
void scegliSedeMembro(const QString& codice, int tipo = 0, bool capofila = false)
{
    quandoAppare<SelCompoATS>([codice, tipo, capofila](SelCompoATS& s) {
        if (codice.isEmpty()) {
            pulsante(s, "cmdAnnul")->click();
            return;
        }
        QComboBox* c = controllo<QComboBox>(s, "cmbCompo");
        // The blank after the code keeps "1" from matching an item that starts with "10" or "123".
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(codice + " "))
                c->setCurrentIndex(i);
        // The type is given by its position in the combo and not by its letter: position 1 is the
        // one stored as N in sedeDelMembro.
        controllo<QComboBox>(s, "CmbTipoEroga")->setCurrentIndex(tipo);
        spunta(s, "chkCapofila")->setChecked(capofila);
        pulsante(s, "cmdConfer")->click();
    });
}

} // namespace

// Each test puts its rows in the database, opens the sheet with apri, queues the answers and
// picker choices, clicks, and then compares the tables, the grids and the log of boxes shown. Rows
// needed at loading must be inserted before apri; a trigger that makes a write fail is created
// after it, so that the opening is not disturbed.
class TestMembriATS : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sediAccreditate();
    void sedeGiaPresenteOErrore_data();
    void sedeGiaPresenteOErrore();
    void sedeNeiDuePiani();
    void grigliaVuota();
    void aggiuntaMembro();
    void sedeDelMembro();
    void sedeGiaUsata();
    void sedeNonSalvata();
    void rimozioneSede_data();
    void rimozioneSede();
    void rimozioneSenzaSede();
    void cancellazioneMembro();
    void struttura_data();
    void struttura();

private:
    frmPianoArea& apri(bool ats = false);

    // Declared before the sheet, so that it is also destroyed after it if cleanup has not already
    // emptied both.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmPianoArea> f_;
};

void TestMembriATS::init()
{
    // Qt Test runs init before every test function and every data row, so each starts from the
    // same prepared rows; the exact comparisons of whole tables rely on this.
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestMembriATS::cleanup()
{
    // The window goes before the environment it was opened in; the other order would leave a live
    // sheet over a database already torn down.
    f_.reset();
    a_.reset();
}

frmPianoArea& TestMembriATS::apri(bool ats)
{
    // Written before the sheet opens, so the flag is in place whether it is read at loading or on
    // saving. There is no WHERE, so every application in the table gets it.
    CorsiDB().Execute("UPDATE Domande SET ATS = ?", {ats ? 1 : 0});
    // The fixture owns the window; the reference handed back is valid until cleanup or another
    // call of apri.
    f_ = mostra<frmPianoArea>();
    return *f_;
}

// Added through the picker and shown in ascending seat code with the registry's data;
// the picker cancelled adds nothing; "Elimina sede" removes the selected seat at once.
void TestMembriATS::sediAccreditate()
{
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdSedi");
    // Added as D 123, A 10 and B 1234, they come back as A, B, D: the group letter ranks before
    // the number, or 123 would precede 1234.
    for (const char* nome : {"SEDE DI TREVISO", "ALFA SEDE LEGALE", "BETA SEDE"}) {
        scegliSede(nome);
        pulsante(f, "cmdAggiungi")->click();
    }
    quandoAppare<frmTabCompo>([](frmTabCompo& s) { pulsante(s, "cmdEsci2")->click(); });
    pulsante(f, "cmdAggiungi")->click();
    // The strings include the four columns checked as hidden just below, since celle returns them
    // too; the hidden ones carry the plan and the seat's key.
    QCOMPARE(celle(g), (QStringList{"900|0001|A|10|1|ALFA SEDE LEGALE|PIAZZA UNO|TREVISO",
                                    "900|0001|B|1234|1|BETA SEDE|VIA BETA|PADOVA",
                                    "900|0001|D|123|2|SEDE DI TREVISO|VIA VERDI 2|TREVISO"}));
    for (int c : {0, 1, 2, 3})
        QVERIFY(g->isColumnHidden(c));
    QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cod Componente"));

    // Row 1 is B 1234 in the order just checked, so A and D must be left.
    scegliRiga(g, 1);
    pulsante(f, "cmdCancella")->click();
    QCOMPARE(sedi(), (QStringList{"0001|A|10|1", "0001|D|123|2"}));
    QCOMPARE(g->model()->rowCount(), 2);
    // An empty log proves that neither the additions, nor the cancelled picker, nor the deletion
    // put up a box.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
}

void TestMembriATS::sedeGiaPresenteOErrore_data()
{
    QTest::addColumn<bool>("chiaveOccupata");
    QTest::newRow("chiave già presa") << true;
    QTest::newRow("altro errore") << false;
}

// The seat stored meanwhile by another workstation, or a failing insert: the box, and
// nothing stored by this window.
void TestMembriATS::sedeGiaPresenteOErrore()
{
    QFETCH(bool, chiaveOccupata);
    frmPianoArea& f = apri();
    // The trigger makes any insert of a seat fail for a reason other than a duplicate key, which
    // must lead to the other box.
    if (!chiaveOccupata)
        CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE INSERT ON SchedeTLR_SediAccreditate "
                          "BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The competing row is stored after the sheet has loaded its grid and the picker has closed,
    // so the clash can come to light only when the sheet stores the seat.
    scegliSede("BETA SEDE", [chiaveOccupata] {
        if (chiaveOccupata)
            inserisciSede(PrimoPiano, "B", 1234, 1);
    });
    // The answer is queued before the click, because the box comes up while the click is still
    // running.
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdAggiungi")->click();
    const Finestra box = DialoghiScriptati::ultima();
    if (chiaveOccupata) {
        QCOMPARE(box, (Finestra{"MsgBox", "Sede Accreditata già presente in elenco!", "Sedi accreditate", vbCritical}));
    } else {
        QVERIFY(box.testo.startsWith(ErroreBaseDati));
        QCOMPARE(box.titolo, QStringLiteral("Verifica Sede"));
        QCOMPARE(box.stile, vbCritical);
    }
    // The one row of the duplicate case is the test's own, stored by the callback; in the other
    // case the table stays empty.
    QCOMPARE(sedi(), chiaveOccupata ? QStringList{"0001|B|1234|1"} : QStringList());
    // The grid stays empty in both cases: after the refusal the other workstation's seat is in the
    // table but not shown.
    QCOMPARE(controllo<QTableView>(f, "grdSedi")->model()->rowCount(), 0);
}

void TestMembriATS::sedeNeiDuePiani()
{
    // Both plans need a filled sheet here. Opening an unfilled one wipes its lists, seats
    // included, and "0002" is refused while "0001" is not filled in.
    inserisciScheda(PrimoPiano, AreaProfessionale, "P", "X");
    inserisciScheda(SecondoPiano, AreaProfessionale, "P", "X");
    inserisciSede(PrimoPiano, "A", 10, 1);
    inserisciSede(SecondoPiano, "A", 10, 1);
    inserisciSede(SecondoPiano, "A", 10, 2);
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdSedi");
    QCOMPARE(g->model()->rowCount(), 1);
    controllo<QComboBox>(f, "cmbTLR")->setCurrentIndex(1);
    QCOMPARE(g->model()->rowCount(), 2);
    // No row has been chosen since the change of plan, so the first goes: seat 1 of "0002". The
    // identical A 10 seat 1 of "0001" must stay, which shows that the plan is part of the
    // deletion's condition.
    pulsante(f, "cmdCancella")->click();
    QCOMPARE(sedi(), (QStringList{"0001|A|10|1", "0002|A|10|2"}));
}

// With no rows every button of both grids does nothing and asks nothing.
void TestMembriATS::grigliaVuota()
{
    frmPianoArea& f = apri();
    controllo<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    // click() acts on an enabled button even when its tab is not the current one, so the seat
    // grid's button can be pressed from the members' tab.
    for (const char* nome : {"cmdCancella", "cmdCancellaEnte", "cmdSedeAccreditata", "cmdRimuoviSede"})
        pulsante(f, nome)->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
}

// A member added twice keeps one seat-0 row; a member with a seat gets one beside it.
void TestMembriATS::aggiuntaMembro()
{
    // The arguments are group, number, seat, lead mark and delivery type; the name column is left
    // null, unlike in the rows added through the picker.
    inserisciMembro("C", 20, 1, false, "F");
    frmPianoArea& f = apri();
    // A 10 is chosen twice and must end as one row without any message. C 20 already has seat 1,
    // which does not stop a second row with seat 0.
    for (const char* voce : {"A  10  ALFA FORMAZIONE", "A  10  ALFA FORMAZIONE", "C  20  L'ARTE DEL FARE"}) {
        scegliOperatore(voce);
        pulsante(f, "cmdAggiungiEnte")->click();
    }
    quandoAppare<SelOpeATS>([](SelOpeATS& s) { pulsante(s, "cmdAnnul")->click(); });
    pulsante(f, "cmdAggiungiEnte")->click();
    // Rows added by the sheet carry the member's name, the inserted one has NULL. The apostrophe
    // in L'ARTE DEL FARE also checks that such a name is stored whole.
    QCOMPARE(membri(), (QStringList{"A|10|0|0|NULL|ALFA FORMAZIONE", "C|20|0|0|NULL|L'ARTE DEL FARE",
                                    "C|20|1|0|F|NULL"}));
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
    QCOMPARE(celle(controllo<QTableView>(f, "grdATSAtt")).size(), 3);
}

// The applicant's row takes a seat, a type and the lead mark; the grid shows it first.
void TestMembriATS::sedeDelMembro()
{
    inserisciMembro("A", 10, 0);
    inserisciMembro("D", 123, 0);
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdATSAtt");
    // The grid opens by group and number, so D 123 is row 1 at this point; after the change it is
    // row 0, the row chosen further down.
    scegliRiga(g, 1);
    scegliSedeMembro("2", 1, true);
    pulsante(f, "cmdSedeAccreditata")->click();
    // Position 1 of the type combo is stored as N and the lead box as 1. The query keeps its own
    // order, so A still comes first here.
    QCOMPARE(membri(), (QStringList{"A|10|0|0|NULL|NULL", "D|123|2|1|N|NULL"}));
    // Seat 0 means no seat and appears as an empty cell, and the lead mark appears as x.
    QCOMPARE(celle(g), (QStringList{"900|D|123|ENTE DI PROVA|x|2|N", "900|A|10|ALFA FORMAZIONE|||"}));

    scegliRiga(g, 0);
    // Cancelling on a row that already has a seat must leave its seat, type and lead mark as they
    // were.
    scegliSedeMembro("");
    pulsante(f, "cmdSedeAccreditata")->click();
    QCOMPARE(membri(), (QStringList{"A|10|0|0|NULL|NULL", "D|123|2|1|N|NULL"}));
}

void TestMembriATS::sedeGiaUsata()
{
    // The same member has one row with seat 1 and one without a seat; giving seat 1 to the second
    // would make two rows with the same key.
    inserisciMembro("A", 10, 1, false, "F");
    inserisciMembro("A", 10, 0);
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdATSAtt");
    scegliRiga(g, 0);
    // Makes sure that the row without a seat is the one selected; on the other row the choice of
    // seat 1 would be no clash.
    QCOMPARE(g->currentIndex().siblingAtColumn(5).data().toString(), QString());
    scegliSedeMembro("1");
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSedeAccreditata")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Sede già presente, modifica annullata", "Verifica Sede", vbInformation}}));
    QCOMPARE(membri(), (QStringList{"A|10|0|0|NULL|NULL", "A|10|1|0|F|NULL"}));
}

void TestMembriATS::sedeNonSalvata()
{
    inserisciMembro("A", 10, 0);
    frmPianoArea& f = apri();
    // Only updates are made to fail, so this also shows that a seat is changed by updating the row
    // and not by deleting and inserting it.
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE UPDATE ON CorsiOperAtt BEGIN SELECT RAISE(ABORT, 'no'); END");
    scegliSedeMembro("2");
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSedeAccreditata")->click();
    const Finestra box = DialoghiScriptati::ultima();
    QVERIFY(box.testo.startsWith(ErroreBaseDati));
    QCOMPARE(box.titolo, QStringLiteral("Verifica Sede"));
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(membri(), QStringList{"A|10|0|0|NULL|NULL"});
}

void TestMembriATS::rimozioneSede_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<int>("operatore");
    QTest::addColumn<bool>("secondaSede");
    QTest::addColumn<QStringList>("attesi");
    // The row goes in without the lead mark and comes out with it: the applicant, D 123, becomes
    // the lead when its only seat is removed. The delivery type F stays.
    QTest::newRow("unica riga del richiedente: sede 0, capofila")
        << "D" << 123 << false << QStringList{"D|123|0|1|F|NULL"};
    QTest::newRow("unica riga di un altro: sede 0") << "A" << 10 << false << QStringList{"A|10|0|0|F|NULL"};
    // Here the member still has its seat 1 row, so the seat 2 row is deleted instead of being
    // reset to 0.
    QTest::newRow("una di due righe: eliminata") << "A" << 10 << true << QStringList{"A|10|1|0|N|NULL"};
}

void TestMembriATS::rimozioneSede()
{
    QFETCH(QString, gruppo);
    QFETCH(int, operatore);
    QFETCH(bool, secondaSede);
    QFETCH(QStringList, attesi);
    // Seat 2 is the one removed in every case; the optional second row has seat 1 and type N, so
    // the survivor can be told apart.
    inserisciMembro(gruppo, operatore, 2, false, "F");
    if (secondaSede)
        inserisciMembro(gruppo, operatore, 1, false, "N");
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdATSAtt");
    // The row is found by its seat in column 5, not by position, because the number of rows varies
    // with the case.
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 5).data().toString() == QLatin1String("2"))
            scegliRiga(g, r);
    const Finestra domanda{"MsgBox", "Confermando l'operazione la sede specificata verrà rimossa. Procedere?",
                           "Cancellazione sede accreditata.", vbYesNo};
    DialoghiScriptati::accoda(vbYes);
    pulsante(f, "cmdRimuoviSede")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{domanda});
    QCOMPARE(membri(), attesi);
}

// Only the selected row goes, after the question; No keeps it.
void TestMembriATS::rimozioneSenzaSede()
{
    // With seat 0 there is nothing to remove: a notice takes the place of the question and the row
    // stays.
    inserisciMembro("A", 10, 0);
    frmPianoArea& f = apri();
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdRimuoviSede")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Per la Componente ATS non è stata specificata la sede accreditata.",
                               TitoloProgramma(), vbOKOnly}}));
    QCOMPARE(membri(), QStringList{"A|10|0|0|NULL|NULL"});
}

void TestMembriATS::cancellazioneMembro()
{
    inserisciMembro("A", 10, 1, false, "F");
    inserisciMembro("A", 10, 2, false, "F");
    frmPianoArea& f = apri();
    QTableView* g = controllo<QTableView>(f, "grdATSAtt");
    // The grid opens in ascending seat order, so row 1 is the member's seat 2.
    scegliRiga(g, 1);
    const Finestra domanda{"MsgBox", "Confermi la cancellazione?", "Cancellazione", vbYesNo};
    // The answers are used in the order queued: No for the first click, Yes for the second.
    DialoghiScriptati::accoda(vbNo);
    DialoghiScriptati::accoda(vbYes);
    pulsante(f, "cmdCancellaEnte")->click();
    QCOMPARE(membri().size(), 2);
    // No row is chosen again, so the refused deletion must have left the selection where it was.
    pulsante(f, "cmdCancellaEnte")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{domanda, domanda}));
    // The member's other row remains: the deletion goes by seat as well as by member.
    QCOMPARE(membri(), QStringList{"A|10|1|0|F|NULL"});
}

// Each member is written as group, number, seat, lead mark and type. avvisi lists the warnings in
// the order they must appear, without the final saved message, and salvata tells whether the sheet
// is stored.
void TestMembriATS::struttura_data()
{
    QTest::addColumn<bool>("ats");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QStringList>("avvisi");
    QTest::addColumn<bool>("salvata");
    const QString uno = QStringLiteral("E' necessario indicare UNO e UNO SOLO soggetto Capofila");
    const QString altri = QStringLiteral("E' necessario indicare almeno un Ente oltre la Capofila");
    const QString sedi = QStringLiteral("Non è possibile indicare, per uno stesso soggetto, una sede accreditata e "
                                        "una no.");
    const QString erogazione = QStringLiteral("per ogni componente il R.T. deve essere indicata la tipologia di "
                                              "Erogazione .");
    const QString chiusura = QStringLiteral("Fino a quando la situazione non verrà corretta non sarà possibile "
                                            "stampare la domanda ");
    QTest::newRow("senza associazione né membri") << false << QStringList() << QStringList() << true;
    QTest::newRow("membri senza associazione")
        << false << QStringList{"A|10|0|0|F"}
        << QStringList{"Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di "
                       "Raggruppamento Temporaneo. Non possono essere presenti Soggetti formanti R.T  "}
        << false;
    QTest::newRow("associazione in regola") << true << QStringList{"D|123|2|1|F", "A|10|1|0|N"} << QStringList()
                                            << true;
    // Both lead rows belong to D 123, yet the warning is due: marked rows are counted, not
    // distinct members.
    QTest::newRow("due capofila") << true << QStringList{"D|123|2|1|F", "D|123|1|1|F", "A|10|1|0|N"}
                                  << QStringList{uno, chiusura} << true;
    QTest::newRow("solo la capofila") << true << QStringList{"D|123|2|1|F"} << QStringList{altri, chiusura} << true;
    // A 10 appears both with seat 1 and with seat 0, the mix that the warning forbids for one
    // member.
    QTest::newRow("sede e nessuna sede") << true << QStringList{"D|123|2|1|F", "A|10|1|0|N", "A|10|0|0|N"}
                                         << QStringList{sedi, chiusura} << true;
    // The bar at the end matters: split keeps the empty last part, so c[4] exists and holds an
    // empty type.
    QTest::newRow("erogazione mancante") << true << QStringList{"D|123|2|1|F", "A|10|1|0|"}
                                         << QStringList{erogazione, chiusura} << true;
    // An empty association breaks two rules at once, and both warnings come before the single
    // closing one.
    QTest::newRow("nessun membro") << true << QStringList() << QStringList{uno, altri, chiusura} << true;
}

// A valid sheet saved: an association's faults only warn and the sheet is stored; members
// without an association stop the save on the members' tab.
void TestMembriATS::struttura()
{
    QFETCH(bool, ats);
    QFETCH(QStringList, righe);
    QFETCH(QStringList, avvisi);
    QFETCH(bool, salvata);
    for (const QString& r : righe) {
        const QStringList c = r.split('|');
        inserisciMembro(c[0], c[1].toInt(), c[2].toInt(), c[3] == "1", c[4]);
    }
    frmPianoArea& f = apri(ats);
    // A name, a kind and a description are enough for a sheet that saves, so any box beyond the
    // final message comes from the members.
    casella(f, "txtDenTLR")->setText("PIANO");
    opzione(f, "optProfessionale")->setChecked(true);
    QTest::keyClicks(controllo<QWidget>(f, "txtProfessionale"), "X");
    // One answer more than the warnings, for the final saved message: with three warnings four are
    // queued. When the save is refused the extra one is left over.
    for (qsizetype i = 0; i <= avvisi.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    QStringList mostrati;
    for (const Finestra& box : DialoghiScriptati::mostrate())
        mostrati << box.testo;
    if (salvata)
        avvisi << "Salvataggio della scheda T.L.R. effettuato.";
    QCOMPARE(mostrati, avvisi);
    // Opening the sheet already stores an empty row with area 0, so a plain count could not tell a
    // save from a refusal; area 3 is there only once the sheet is saved.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR WHERE COD_AREA = 3"), salvata ? 1 : 0);
    QCOMPARE(controllo<QTabWidget>(f, "SSTab1")->currentIndex(), salvata ? 0 : 1);
    // Drops the answer left unused when the save is refused.
    DialoghiScriptati::pulisci();
}

QTEST_MAIN(TestMembriATS)
#include "tst_membriats.moc"
