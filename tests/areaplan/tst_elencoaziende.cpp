// The member operator picker: the registry by group and number, the group options,
// the searches from the row after the current one (typed text taken literally, not
// trimmed, Enter in the tax-code box for equality), group D and the members already
// held refused, the ways of closing, and the empty registry.
#include "FinestraAttiva.h"
#include "FinestraModale.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "frmElencoAziende.h"

#include <QItemSelectionModel>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

// Steps of a search, in order: the control acted on ("cmdCerca", "cmdCercaCod", or a
// box's name for Enter in it) and the box's text.
using Ricerche = QList<std::pair<QString, QString>>;
// Lets the list of steps travel through QVariant, which carries it from addColumn to QFETCH. The
// alias also keeps the comma of std::pair out of the macro's argument.
Q_DECLARE_METATYPE(Ricerche)

namespace {

// Compared whole in ricerche(), so the title and the icon of a failed search are checked along
// with its text.
const Finestra NessunoTrovato{"MsgBox", "Nessun Operatore trovato.", "Ricerca Operatore", vbExclamation};

QTableView* griglia(const QWidget& f)
{
    return controllo<QTableView>(f, "grdOper");
}

// "group number" of each row, and of the current one.
QStringList operatori(const QTableView* g)
{
    // Read from the model, not from the view, so a position in this list is also a row of the
    // model; scegli() relies on that.
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, 0).data().toString() + " " + g->model()->index(i, 1).data().toString();
    return r;
}

QString corrente(const QTableView* g)
{
    // Gives an empty string when no row is current. The siblings are taken by column, so the
    // result is the same whichever cell of the row is the current one.
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data().toString() + " " + i.siblingAtColumn(1).data().toString()
                       : QString();
}

// The match is on the whole text, so "B 12" is not taken for "B 1234". An operator not in the grid
// gives -1, which selectRow ignores, leaving the current row as it was.
void scegli(QTableView* g, const QString& operatore)
{
    g->selectRow(int(operatori(g).indexOf(operatore)));
}

// Both halves of the choice in one string: "A|10" for operator 10 of group A, "|0" for an empty
// group with operator "0".
QString consegnato()
{
    return Stato::GrupOpeATS + "|" + Stato::OperatoreATS;
}

} // namespace

class TestElencoAziende : public QObject {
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
    void doppioClic();
    void senzaRigaCorrente();
    void uscita_data();
    void uscita();
    void registroVuoto();

private:
    // Declared before the window so that it is destroyed after it, the same order cleanup()
    // follows.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmElencoAziende> f_;
};

void TestElencoAziende::init()
{
    // Runs before every row of every table, so each case starts from a newly prepared database.
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    // Twelve values at four to a row make three operators, added to the five from prepara(). Their
    // names and codes serve the searches: ROSSI at the start of one name and after a space in
    // another, one name holding "%", and one code with "2121" inside it.
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, CodFisc) VALUES (?, ?, ?, ?)",
           {"A", 11, "ROSSI FORMAZIONE", "11111111111", "B", 12, "STUDIO ROSSI", "12121212121", "C", 13, "50% SERVIZI",
            "13131313131"},
           4);
    // This state outlives the window: without the reset, the "2" set by a row of conferma() would
    // reach the tests after it.
    Stato::ComponenteATS.clear();
}

void TestElencoAziende::cleanup()
{
    // The window goes first, while the environment it was opened in still exists.
    f_.reset();
    a_.reset();
}

void TestElencoAziende::caricamento()
{
    f_ = mostra<frmElencoAziende>();
    QTableView* g = griglia(*f_);
    QCOMPARE(f_->windowTitle(), QStringLiteral("Elenco Operatori"));
    // The three operators inserted last appear among the others, A 11 right after A 10, so the
    // order comes from group and number and not from insertion.
    QCOMPARE(operatori(g), (QStringList{"A 10", "A 11", "B 12", "B 1234", "C 13", "C 20", "D 123", "D 300"}));
    QStringList intestazioni;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        intestazioni << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(intestazioni, (QStringList{"Gr", "Op", "Denominazione", "Tipo", "Codice Fiscale", "SL"}));
    QCOMPARE(g->model()->index(0, 5).data().toString(), QString());
    QVERIFY(opzione(*f_, "optTutti")->isChecked());
    // The name box has the focus from the start, so a name can be typed without a click.
    QCOMPARE(QApplication::focusWidget(), casella(*f_, "txtRicOper"));
}

// The grid follows the group chosen; "Tutti" shows the whole registry again; a group
// without operators leaves nothing to confirm and nothing to search: every search
// there does nothing and says nothing.
void TestElencoAziende::filtroPerGruppo()
{
    f_ = mostra<frmElencoAziende>();
    opzione(*f_, "optB")->setChecked(true);
    QCOMPARE(operatori(griglia(*f_)), (QStringList{"B 12", "B 1234"}));
    opzione(*f_, "optF")->setChecked(true);
    QCOMPARE(operatori(griglia(*f_)), QStringList());
    // With no rows at all Conferma is silent, unlike senzaRigaCorrente(), where rows exist but
    // none is current and a box asks for a choice.
    pulsante(*f_, "cmdConferma")->click();
    casella(*f_, "txtRicOper")->setText("ROSSI");
    pulsante(*f_, "cmdCerca")->click();
    QTest::keyClick(casella(*f_, "txtRicOper"), Qt::Key_Return);
    casella(*f_, "txtRicCod")->setText("111");
    pulsante(*f_, "cmdCercaCod")->click();
    QTest::keyClick(casella(*f_, "txtRicCod"), Qt::Key_Return);
    QVERIFY(f_->isVisible());
    // One check at the end covers the confirmation and all four searches, since a box shown by any
    // of them would be in this list.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
    opzione(*f_, "optTutti")->setChecked(true);
    QCOMPARE(operatori(griglia(*f_)).size(), 8);
}

void TestElencoAziende::ricerche_data()
{
    QTest::addColumn<Ricerche>("passi");
    QTest::addColumn<QString>("trovato");
    // Number of "not found" boxes expected over all the steps of the row, not just the last one.
    QTest::addColumn<int>("nonTrovati");
    // A 10 is current at load, so the first search for ROSSI starts at the row after it and stops
    // on A 11.
    QTest::newRow("nome: dalla riga dopo la corrente") << Ricerche{{"cmdCerca", "ROSSI"}} << "A 11" << 0;
    QTest::newRow("nome: la successiva") << Ricerche{{"cmdCerca", "ROSSI"}, {"cmdCerca", "ROSSI"}} << "B 12" << 0;
    // The third search starts after B 12 and does not wrap round to A 11: one box is shown and the
    // current row stays.
    QTest::newRow("nome: nessun'altra, la riga resta")
        << Ricerche{{"cmdCerca", "ROSSI"}, {"cmdCerca", "ROSSI"}, {"cmdCerca", "ROSSI"}} << "B 12" << 1;
    QTest::newRow("nome con Invio") << Ricerche{{"txtRicOper", "BETA"}} << "B 1234" << 0;
    // A 11 is passed over because its name begins with ROSSI, with no space before it; "STUDIO
    // ROSSI" does contain the space. With the text trimmed the search would stop on A 11.
    QTest::newRow("spazio iniziale non tolto") << Ricerche{{"cmdCerca", " ROSSI"}} << "B 12" << 0;
    QTest::newRow("apostrofo") << Ricerche{{"cmdCerca", "L'ARTE"}} << "C 20" << 0;
    QTest::newRow("% letterale") << Ricerche{{"cmdCerca", "%"}} << "C 13" << 0;
    // As a wildcard "_" would match any character and stop on A 11. Taken literally it is in no
    // name, hence the box and the unchanged row.
    QTest::newRow("_ letterale") << Ricerche{{"cmdCerca", "_"}} << "A 10" << 1;
    QTest::newRow("nome di soli spazi: nessuna ricerca") << Ricerche{{"cmdCerca", "   "}, {"txtRicOper", "  "}}
                                                         << "A 10" << 0;
    QTest::newRow("codice contenuto") << Ricerche{{"cmdCercaCod", "2121"}} << "B 12" << 0;
    // The two ways of searching differ on an empty code: the button does nothing, while Enter, in
    // the last row of this table, looks for an equal code and reports that there is none.
    QTest::newRow("codice vuoto col pulsante: nessuna ricerca") << Ricerche{{"cmdCercaCod", ""}} << "A 10" << 0;
    // The same "2121" that the button finds inside 12121212121 fails here, because Enter compares
    // the whole code.
    QTest::newRow("Invio: parte del codice non basta") << Ricerche{{"txtRicCod", "2121"}} << "A 10" << 1;
    QTest::newRow("Invio: codice intero") << Ricerche{{"txtRicCod", "13131313131"}} << "C 13" << 0;
    QTest::newRow("Invio con il codice vuoto") << Ricerche{{"txtRicCod", ""}} << "A 10" << 1;
}

void TestElencoAziende::ricerche()
{
    QFETCH(Ricerche, passi);
    QFETCH(QString, trovato);
    QFETCH(int, nonTrovati);
    f_ = mostra<frmElencoAziende>();
    // The answers are queued before the first step, as each box takes its answer while the click
    // or key press is still being handled.
    for (int i = 0; i < nonTrovati; ++i)
        DialoghiScriptati::accoda(vbOK);
    for (const auto& [controllo, testo] : passi) {
        // "Cod" occurs in "cmdCercaCod" and "txtRicCod" but not in "cmdCerca" or "txtRicOper", so
        // the control's name alone tells which box receives the text.
        const bool codice = controllo.contains("Cod");
        QLineEdit* box = casella(*f_, codice ? "txtRicCod" : "txtRicOper");
        box->setText(testo);
        if (controllo.startsWith("txt"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            pulsante(*f_, controllo)->click();
    }
    QCOMPARE(corrente(griglia(*f_)), trovato);
    // With a count of 0 the expected list is empty, so the same comparison also proves that a
    // successful or skipped search shows nothing.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(nonTrovati, NessunoTrovato));
}

void TestElencoAziende::conferma_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QString>("sede");
    // Location under which A 10 is entered as a member before the window opens; -1 enters no
    // member.
    QTest::addColumn<int>("membroSede");
    QTest::addColumn<QString>("rifiuto");
    QTest::addColumn<QString>("consegnato");
    const QString gruppoD = QStringLiteral("Nella composizione di una ATS non sono ammessi operatori di gruppo D.");
    const QString presente = QStringLiteral("L'operatore è già stato selezionato per la domanda in compilazione.");
    QTest::newRow("accettato, associazione vuota") << "optTutti" << "A 10" << "" << -1 << "" << "A|10";
    QTest::newRow("gruppo D da Tutti") << "optTutti" << "D 300" << "" << -1 << gruppoD << "|0";
    QTest::newRow("gruppo D dal suo filtro") << "optD" << "D 123" << "" << -1 << gruppoD << "|0";
    // An empty location is matched with a member stored under 0, so the operator is refused.
    QTest::newRow("già membro, sede vuota come 0") << "optTutti" << "A 10" << "" << 0 << presente << "|0";
    QTest::newRow("già membro con quella sede") << "optTutti" << "A 10" << "2" << 2 << presente << "|0";
    // The same operator is accepted when the locations differ, here 2 against 0: a member is
    // identified by group, number and location together.
    QTest::newRow("membro con un'altra sede") << "optTutti" << "A 10" << "2" << 0 << "" << "A|10";
}

// A refusal clears the choice and keeps the window; Annulla after it leaves "" and "0".
void TestElencoAziende::conferma()
{
    QFETCH(QString, gruppo);
    QFETCH(QString, operatore);
    QFETCH(QString, sede);
    QFETCH(int, membroSede);
    QFETCH(QString, rifiuto);
    QFETCH(QString, consegnato);
    // Entered before the window is shown, so the member is already held when the choice is made.
    if (membroSede >= 0)
        inserisciMembro("A", 10, membroSede);
    Stato::ComponenteATS = sede;
    f_ = mostra<frmElencoAziende>();
    opzione(*f_, gruppo)->setChecked(true);
    scegli(griglia(*f_), operatore);
    // Only a refusal shows a box; for an accepted operator no answer is queued.
    if (!rifiuto.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConferma")->click();
    // The fetched column has the same name as the helper and hides it, so the function is reached
    // through the global scope.
    QCOMPARE(::consegnato(), consegnato);
    // An accepted choice closes the window, a refused one leaves it open for another.
    QCOMPARE(f_->isVisible(), !rifiuto.isEmpty());
    if (rifiuto.isEmpty())
        return;
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", rifiuto, "Selezione operatore", vbCritical}}));
    pulsante(*f_, "cmdAnnulla")->click();
    QCOMPARE(::consegnato(), QStringLiteral("|0"));
}

void TestElencoAziende::doppioClic()
{
    f_ = mostra<frmElencoAziende>();
    QTableView* g = griglia(*f_);
    scegli(g, "C 20");
    // visualRect is in viewport coordinates, so both mouse events below go to the viewport and not
    // to the table.
    const QRect riga = g->visualRect(g->currentIndex());
    // The view treats a double click as one only on the item last pressed, so the row is clicked
    // first.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, riga.center());
    QVERIFY(!f_->isVisible());
    QCOMPARE(consegnato(), QStringLiteral("C|20"));
}

void TestElencoAziende::senzaRigaCorrente()
{
    f_ = mostra<frmElencoAziende>();
    // Drops the current index as well as the selection, while the grid keeps its rows.
    griglia(*f_)->selectionModel()->clear();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f_, "cmdConferma")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Selezionare un Operatore oppure Uscire", QString(), vbExclamation}}));
    QVERIFY(f_->isVisible());
}

void TestElencoAziende::uscita_data()
{
    QTest::addColumn<QString>("modo");
    QTest::newRow("Annulla") << "Annulla";
    QTest::newRow("chiusura") << "chiusura";
    QTest::newRow("Esc") << "Esc";
}

// Each way out leaves "" and "0", and the registry's cursor closed without its filter.
void TestElencoAziende::uscita()
{
    QFETCH(QString, modo);
    // Values other than the expected ones, so that "|0" at the end can only have been written on
    // the way out.
    Stato::GrupOpeATS = "A";
    Stato::OperatoreATS = "10";
    f_ = mostra<frmElencoAziende>();
    // Sets a filter, so that finding it empty afterwards means something.
    opzione(*f_, "optB")->setChecked(true);
    if (modo == QLatin1String("Annulla"))
        pulsante(*f_, "cmdAnnulla")->click();
    else if (modo == QLatin1String("chiusura"))
        f_->close();
    else
        QTest::keyClick(griglia(*f_), Qt::Key_Escape);
    QVERIFY(!f_->isVisible());
    QCOMPARE(consegnato(), QStringLiteral("|0"));
    // The recordset is fetched by name and belongs to the data environment, not to the window, so
    // a filter left on it would outlast the window.
    Recordset& rs = DE().rs("CorsiOper");
    QVERIFY(!rs.aperto());
    QCOMPARE(rs.Filter(), QString());
}

// Told at once, with an empty title; the window closes and hands nothing over.
void TestElencoAziende::registroVuoto()
{
    CorsiDB().Execute("DELETE FROM CorsiOper");
    // Markers that must survive: here the choice is not reset to "|0" as it is in uscita().
    Stato::GrupOpeATS = "X";
    Stato::OperatoreATS = "Y";
    DialoghiScriptati::accoda(vbOK);
    // Built directly instead of with mostra(), because this window closes by itself; the check
    // below waits for that while events are processed.
    frmElencoAziende f;
    f.show();
    QTRY_VERIFY(!f.isVisible());
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const Finestra box = DialoghiScriptati::ultima();
    // Only the opening of the message is fixed here; whatever follows it is not checked.
    QVERIFY(box.testo.startsWith("NESSUN OPERATORE DISPONIBILE in base dati.\nNessun Operatore selezionabile."));
    QCOMPARE(box.titolo, QString());
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(consegnato(), QStringLiteral("X|Y"));
}

// Provides main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestElencoAziende)
#include "tst_elencoaziende.moc"
