// The pickers of an area plan's lists (municipality, economic activity, accredited
// seat), as one table: what each lists and in which order, the begins-with search from
// the first row, the hand-over, the refusal of a row the plan being edited lists
// already (and its acceptance for the other plan), Annulla with every way of closing,
// an empty list, and the listed cursor left closed and unfiltered.
#include "FinestraAttiva.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "TabAEco.h"
#include "frmTabCompo.h"
#include "frmTerritoriale.h"

#include <QLabel>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

// Unscoped, yet cast to int in the data tables, whose columns are declared as int.
enum Selettore { Comuni, Attivita, Sedi };

// What sets one picker apart for the tests: how to open it, the name of its grid and the cursor it
// lists from.
struct Descrizione {
    std::function<std::unique_ptr<QDialog>()> apri;
    QString griglia;
    QString cursore;
};

// Nothing is opened here: the window appears only when apri is called, so asking for a grid or
// cursor name has no effect on it. Any value other than the first two gives the seats.
Descrizione descrizione(int s)
{
    switch (s) {
    case Comuni: return {[] { return mostra<frmTerritoriale>(); }, "GrdComu", "QryComuniProv"};
    case Attivita: return {[] { return mostra<TabAEco>(); }, "GrdAEco", "DB_T_ATECO_2007"};
    default: return {[] { return mostra<frmTabCompo>(); }, "GrdComu", "CorsiCompo"};
    }
}

QTableView* griglia(const QDialog& f, int s)
{
    return controllo<QTableView>(f, descrizione(s).griglia);
}

// The text in the given column of the current row, or an empty text when the grid has no current
// row.
QString cella(const QTableView* g, int colonna)
{
    return g->currentIndex().isValid() ? g->currentIndex().siblingAtColumn(colonna).data().toString() : QString();
}

// A whole column from top to bottom as the grid shows it, so comparing it checks content and order
// together.
QStringList colonna(const QTableView* g, int c)
{
    QStringList v;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        v << g->model()->index(r, c).data().toString();
    return v;
}

// Reads only the first headings asked for; further columns of the grid are not compared.
QStringList intestazioni(const QTableView* g, int quante)
{
    QStringList t;
    for (int c = 0; c < quante; ++c)
        t << g->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Makes the row with this text current. The index is set in column 0 even when another column is
// searched; without a match the current row stays, and with several the last one wins.
void vaiA(QTableView* g, int colonnaCercata, const QString& testo)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, colonnaCercata).data().toString() == testo)
            g->setCurrentIndex(g->model()->index(r, 0));
}

// What a picker has handed over, one text.
QString consegnato()
{
    const Stato::Comune& c = Stato::ComuneScelto;
    const Stato::SedeAccreditata& s = Stato::SedeAccreditataScelta;
    // Ten fields, so nine bars: 0 to 3 the municipality, 4 and 5 the activity, 6 to 8 the seat, 9
    // the course filter. Nothing handed over is "|||||||||", and activity 12 of section A is
    // "||||12|A||||".
    return QStringList{c.Codice, c.Denominazione, c.SigProv, c.Cap, Stato::AttivitaScelta.ID_ATECO,
                       Stato::AttivitaScelta.COD_SEZIONE, s.GrupOpe, s.Operatore, s.Componente, Stato::FiltroCorsi}
        .join('|');
}

// Fills every field with a mark, so that a field emptied by a picker can be told from one it left
// alone.
void riempiConsegna()
{
    Stato::ComuneScelto = {"X", "X", "X", "X"};
    Stato::AttivitaScelta = {"X", "X"};
    Stato::SedeAccreditataScelta = {"X", "X", "X"};
    Stato::FiltroCorsi = "X";
}

} // namespace

// The same tests run over the three pickers: a data row names the picker, descrizione() opens it
// and names its grid, and consegnato() shows what it left in the shared state. The controls for
// searching, confirming and cancelling have the same names in all three, which is what lets one
// test body serve them.
class TestSelettoriArea : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void elenco_data();
    void elenco();
    void ricerca_data();
    void ricerca();
    void conferma_data();
    void conferma();
    void doppioClic();
    void annulla_data();
    void annulla();
    void elencoVuoto_data();
    void elencoVuoto();

private:
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<QDialog> f_;
};

// The first plan lists one row of each kind: municipality L407, activity 7 of section P and seat
// A, 10, 2. These are the rows conferma() expects to be refused. The second plan has no lists, so
// the same rows are accepted there.
void TestSelettoriArea::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciScheda(SecondoPiano, AreaTerritoriale);
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciSettori(PrimoPiano, {7, "P"});
    inserisciSede(PrimoPiano, "A", 10, 2);
    // The pickers check for duplicates against the current plan; conferma() replaces this value
    // before opening.
    Stato::TLRCorrente = PrimoPiano;
}

void TestSelettoriArea::cleanup()
{
    // The window goes before the environment it was opened in.
    f_.reset();
    a_.reset();
}

void TestSelettoriArea::elenco_data()
{
    QTest::addColumn<int>("selettore");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("intestazioni");
    QTest::addColumn<int>("colonnaNome");
    QTest::addColumn<QStringList>("nomi");
    // Code 4 limits the list to its own area. SAN ZENONE comes before SANT'ANNA because a blank
    // sorts before a letter.
    QTest::newRow("comuni dell'area 4, per nome")
        << int(Comuni) << "4" << "Area Territoriale - Elenco dei comuni Valdessani"
        << QStringList{"Cod. Istat", "Denominazione", "CAP", "Prov"} << 1
        << QStringList{"ASOLO", "SAN ZENONE", "SANT'ANNA", "TREVISO"};
    // Code 1 has no area, so the limit falls away and ABANO and PADOVA join the four
    // municipalities above.
    QTest::newRow("un codice senza area: tutti i comuni")
        << int(Comuni) << "1" << "Area Territoriale - Elenco dei comuni Valdessani"
        << QStringList{"Cod. Istat", "Denominazione", "CAP", "Prov"} << 1
        << QStringList{"ABANO", "ASOLO", "PADOVA", "SAN ZENONE", "SANT'ANNA", "TREVISO"};
    // 85.5 comes first, ahead of 01.1: the list is not sorted by code.
    QTest::newRow("attività, nell'ordine della tabella")
        << int(Attivita) << "4" << "Elenco Attività Economiche" << QStringList{"ID", "GRUPPO", "Descrizione", "Sezione"}
        << 1 << QStringList{"85.5", "01.1", "01.2", "01.3", "01.4", "01.5"};
    // The order follows the operator and the seat, not the name: ALFA SEDE LEGALE stands before
    // ALFA DUE.
    QTest::newRow("sedi, per operatore e sede")
        << int(Sedi) << "4" << "Elenco Sedi" << QStringList{"Gruppo", "Codice", "Componente", "TipoCompo", "Denominazione"}
        << 4
        << QStringList{"ALFA SEDE LEGALE", "ALFA DUE", "BETA SEDE", "CIVETTA", "SEDE CENTRALE DELL'ENTE DI PROVA",
                       "SEDE DI TREVISO", "DELTA SEDE"};
}

void TestSelettoriArea::elenco()
{
    QFETCH(int, selettore);
    QFETCH(QString, provincia);
    QFETCH(QString, titolo);
    QFETCH(QStringList, intestazioni);
    QFETCH(int, colonnaNome);
    QFETCH(QStringList, nomi);
    // Set before opening, so that the picker finds it when it builds its list.
    Stato::ProvCodice = provincia;
    f_ = descrizione(selettore).apri();
    QTableView* g = griglia(*f_, selettore);
    QCOMPARE(f_->windowTitle(), titolo);
    // The fetched variable hides the helper of the same name; the leading colons reach the
    // function.
    QCOMPARE(::intestazioni(g, int(intestazioni.size())), intestazioni);
    QCOMPARE(colonna(g, colonnaNome), nomi);
    // The picker opens with its first row current, so confirming at once would take that row.
    QCOMPARE(g->currentIndex().row(), 0);
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestSelettoriArea::ricerca_data()
{
    QTest::addColumn<int>("selettore");
    QTest::addColumn<QStringList>("ricerche");
    QTest::addColumn<int>("colonnaNome");
    QTest::addColumn<QString>("trovato");
    QTest::addColumn<QString>("avviso");
    QTest::addColumn<QString>("titoloAvviso");
    // Both SAN ZENONE and SANT'ANNA begin with the text; the first in list order is taken,
    // whatever the case typed.
    QTest::newRow("comune, lettere minuscole") << int(Comuni) << QStringList{"san"} << 1 << "SAN ZENONE" << "" << "";
    // "TRE" goes to TREVISO, the last row. "S" then finds SAN ZENONE above it, which a search
    // going on from the current row would miss.
    QTest::newRow("comune, ancora dal primo") << int(Comuni) << QStringList{"TRE", "S"} << 1 << "SAN ZENONE" << ""
                                              << "";
    // The apostrophe is also the quote mark of SQL texts, so it must reach the search as a plain
    // character.
    QTest::newRow("comune con apostrofo") << int(Comuni) << QStringList{"SANT'"} << 1 << "SANT'ANNA" << "" << "";
    // The first search finds TREVISO without a box; the second fails, warns once and leaves that
    // row current.
    QTest::newRow("comune: nessuno, la riga resta") << int(Comuni) << QStringList{"TRE", "ZZ"} << 1 << "TREVISO"
                                                    << "Nessun comune trovato" << "Ricerca comune";
    // Taken as a wildcard, the sign would match every name; here it finds nothing and the first
    // row stays.
    QTest::newRow("comune: % letterale") << int(Comuni) << QStringList{"%"} << 1 << "ASOLO" << "Nessun comune trovato"
                                         << "Ricerca comune";
    // Activities are searched by description, column 2, not by the group shown in column 1.
    QTest::newRow("attività") << int(Attivita) << QStringList{"ripro"} << 2 << "RIPRODUZIONE DELLE PIANTE" << "" << "";
    QTest::newRow("attività: nessuna") << int(Attivita) << QStringList{"ZZ"} << 2 << "ALTRI SERVIZI DI ISTRUZIONE"
                                       << "Nessuna descrizione trovata" << "Ricerca Attività Economica";
    QTest::newRow("sede") << int(Sedi) << QStringList{"DELTA"} << 4 << "DELTA SEDE" << "" << "";
    // The underscore, which stands for any one character in an SQL LIKE, is literal as well.
    QTest::newRow("sede: nessuna") << int(Sedi) << QStringList{"_"} << 4 << "ALFA SEDE LEGALE"
                                   << "Nessun componente trovato" << "Ricerca componente";
}

void TestSelettoriArea::ricerca()
{
    QFETCH(int, selettore);
    QFETCH(QStringList, ricerche);
    QFETCH(int, colonnaNome);
    QFETCH(QString, trovato);
    QFETCH(QString, avviso);
    QFETCH(QString, titoloAvviso);
    f_ = descrizione(selettore).apri();
    // No row expects more than one box, even with two searches, so one answer is enough.
    if (!avviso.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    // The searches run one after the other in the same window, each starting from the row the last
    // one left current.
    for (const QString& testo : ricerche) {
        casella(*f_, "txtRicComu")->setText(testo);
        pulsante(*f_, "cmdCerca2")->click();
    }
    QCOMPARE(cella(griglia(*f_, selettore), colonnaNome), trovato);
    // The whole list of boxes is compared, so a search that finds its row must show none.
    QCOMPARE(DialoghiScriptati::mostrate(),
             (avviso.isEmpty() ? QList<Finestra>() : QList<Finestra>{{"MsgBox", avviso, titoloAvviso, vbExclamation}}));
}

// For each picker three cases: a row the plan does not list, one it lists already, and that same
// row while the other plan is being edited. "atteso" is the text of consegnato(), all empty after
// a refusal.
void TestSelettoriArea::conferma_data()
{
    QTest::addColumn<int>("selettore");
    QTest::addColumn<QString>("piano");
    QTest::addColumn<int>("colonnaCercata");
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QString>("rifiuto");
    QTest::addColumn<QString>("titoloRifiuto");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("comune") << int(Comuni) << PrimoPiano << 0 << "H829" << "" << ""
                            << "H829|SAN ZENONE|TV|31020||||||";
    QTest::newRow("comune già nel piano") << int(Comuni) << PrimoPiano << 0 << "L407" << "Comune già presente in elenco!"
                                          << "Area Territoriale" << "|||||||||";
    QTest::newRow("comune dell'altro piano") << int(Comuni) << SecondoPiano << 0 << "L407" << "" << ""
                                             << "L407|TREVISO|TV|31100||||||";
    QTest::newRow("attività") << int(Attivita) << PrimoPiano << 0 << "12" << "" << "" << "||||12|A||||";
    QTest::newRow("attività già nel piano") << int(Attivita) << PrimoPiano << 0 << "7" << "Attività già presente in elenco!"
                                            << "Area Settoriale" << "|||||||||";
    QTest::newRow("attività dell'altro piano") << int(Attivita) << SecondoPiano << 0 << "7" << "" << ""
                                               << "||||7|P||||";
    // A seat hands over its three key values and also a filter built from them, with the group in
    // quotes and the numbers bare.
    QTest::newRow("sede") << int(Sedi) << PrimoPiano << 4 << "BETA SEDE" << "" << ""
                          << "||||||B|1234|1|GrupOpe='B' And Operatore=1234 And Componente=1";
    // ALFA DUE is the seat A, 10, 2 that init() stored for the first plan.
    QTest::newRow("sede già nel piano") << int(Sedi) << PrimoPiano << 4 << "ALFA DUE"
                                        << "Sede Accreditata già presente in elenco!" << "Sedi accreditate"
                                        << "|||||||||";
    QTest::newRow("sede dell'altro piano") << int(Sedi) << SecondoPiano << 4 << "ALFA DUE" << "" << ""
                                           << "||||||A|10|2|GrupOpe='A' And Operatore=10 And Componente=2";
}

// A refusal leaves the picker open on the same row with nothing handed over; Annulla
// after it hands nothing over either.
void TestSelettoriArea::conferma()
{
    QFETCH(int, selettore);
    QFETCH(QString, piano);
    QFETCH(int, colonnaCercata);
    QFETCH(QString, riga);
    QFETCH(QString, rifiuto);
    QFETCH(QString, titoloRifiuto);
    QFETCH(QString, atteso);
    // Before opening, so that the picker works for the plan of the data row from the start.
    Stato::TLRCorrente = piano;
    f_ = descrizione(selettore).apri();
    QTableView* g = griglia(*f_, selettore);
    vaiA(g, colonnaCercata, riga);
    if (!rifiuto.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdSele2")->click();
    QCOMPARE(consegnato(), atteso);
    // The window closes on an accepted row and stays on a refused one.
    QCOMPARE(f_->isVisible(), !rifiuto.isEmpty());
    if (rifiuto.isEmpty())
        return;
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", rifiuto, titoloRifiuto, vbCritical}}));
    // The refused row is still current, so the user can go on from there.
    QCOMPARE(cella(g, colonnaCercata), riga);
    pulsante(*f_, "cmdEsci2")->click();
    QVERIFY(!f_->isVisible());
    QCOMPARE(consegnato(), atteso);
}

// The pick gesture of the grid: a double click is Conferma, refusal included.
void TestSelettoriArea::doppioClic()
{
    f_ = descrizione(Comuni).apri();
    QTableView* g = griglia(*f_, Comuni);
    const auto doppioClicSu = [g](const QString& codice) {
        vaiA(g, 0, codice);
        // visualRect gives viewport coordinates, so the clicks below are sent to the viewport and
        // not to the grid.
        const QPoint punto = g->visualRect(g->currentIndex()).center();
        // A real double click begins with a single one, and the view reports a double click only
        // on the item pressed before it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    };
    // Only the first double click raises a box; the second one is accepted and needs no answer.
    DialoghiScriptati::accoda(vbOK);
    doppioClicSu("L407");
    QCOMPARE(DialoghiScriptati::ultima().testo, QStringLiteral("Comune già presente in elenco!"));
    QVERIFY(f_->isVisible());
    // The refusal left the window open, so the second gesture goes to the same grid.
    doppioClicSu("A471");
    QVERIFY(!f_->isVisible());
    QCOMPARE(Stato::ComuneScelto.Codice, QStringLiteral("A471"));
}

// "restante" is what stays of the marks set by riempiConsegna(): a picker empties its own fields
// and leaves those of the others.
void TestSelettoriArea::annulla_data()
{
    QTest::addColumn<int>("selettore");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("restante");
    for (const char* modo : {"Annulla", "chiusura", "Esc"}) {
        QTest::addRow("comune, %s", modo) << int(Comuni) << modo << "||||X|X|X|X|X|X";
        // Of the two activity fields only the code is emptied; the section keeps its mark.
        QTest::addRow("attività, %s", modo) << int(Attivita) << modo << "X|X|X|X||X|X|X|X|X";
        // The course filter goes together with the three seat fields, being part of the same
        // hand-over.
        QTest::addRow("sede, %s", modo) << int(Sedi) << modo << "X|X|X|X|X|X||||";
    }
}

// Each way of closing empties the picker's own hand-over and closes the listed cursor,
// its filter cleared.
void TestSelettoriArea::annulla()
{
    QFETCH(int, selettore);
    QFETCH(QString, modo);
    QFETCH(QString, restante);
    // Before opening, so the marks are in place whether the picker clears its fields on opening or
    // on closing.
    riempiConsegna();
    f_ = descrizione(selettore).apri();
    if (modo == QLatin1String("Annulla"))
        pulsante(*f_, "cmdEsci2")->click();
    else if (modo == QLatin1String("chiusura"))
        f_->close();
    else
        QTest::keyClick(griglia(*f_, selettore), Qt::Key_Escape);
    QVERIFY(!f_->isVisible());
    QCOMPARE(consegnato(), restante);
    // Looked up again by name after the window is gone: the cursor is shared and outlives the
    // picker, so a filter left on it would reach its next user.
    Recordset& rs = DE().rs(descrizione(selettore).cursore);
    QVERIFY(!rs.aperto());
    QCOMPARE(rs.Filter(), QString());
}

// The tables are those the pickers list from; each picker has its own text for a confirmation
// without a row.
void TestSelettoriArea::elencoVuoto_data()
{
    QTest::addColumn<int>("selettore");
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("comuni") << int(Comuni) << "Comuni" << "Selezionare un comune oppure Uscire";
    QTest::newRow("attività") << int(Attivita) << "DB_T_ATECO_2007" << "Selezionare un'attività oppure uscire";
    QTest::newRow("sedi") << int(Sedi) << "CorsiCompo" << "Selezionare un componente oppure Uscire";
}

void TestSelettoriArea::elencoVuoto()
{
    QFETCH(int, selettore);
    QFETCH(QString, tabella);
    QFETCH(QString, messaggio);
    // Emptied before opening, so that the grid starts without a current row. A table name cannot
    // be bound as a parameter, hence the joined text.
    CorsiDB().Execute("DELETE FROM " + tabella);
    f_ = descrizione(selettore).apri();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdSele2")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", messaggio, QString(), vbExclamation}}));
    // Confirming without a row is only a warning: the window stays open and can still be left by
    // its own button.
    QVERIFY(f_->isVisible());
}

QTEST_MAIN(TestSelettoriArea)
#include "tst_selettoriarea.moc"
