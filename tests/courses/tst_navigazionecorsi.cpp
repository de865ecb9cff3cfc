// The moves between the seat's courses: the four buttons with their double steps, the
// course stored before it is left, the pick-list "Vai al Corso", a chosen course
// deleted meanwhile, and a printed application, whose moves write nothing.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "EleCorsi.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Stato.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest>

namespace {

// The order here is the order navigazione() returns, and QStringList comparison is sensitive to
// order, so the lists the tests expect must follow it.
const char* const Navigazione[] = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};

// Collects the names of the enabled buttons out of the five. On the first of three courses the
// answer is cmdNext, cmdLast, cmdVai.
QStringList navigazione(Corsi& f)
{
    QStringList nomi;
    for (const char* nome : Navigazione)
        if (pulsante(f, nome)->isEnabled())
            nomi << nome;
    return nomi;
}

// The form shows course `codice`, as after a move to it.
void portaSu(Corsi& f, const QString& codice)
{
    // A reference to the form's own recordset: the moves below shift the cursor the form works
    // with.
    Recordset& rs = f.rsQryCorsi();
    rs.MoveFirst();
    // On a code that is not found, QVERIFY marks the test failed but leaves just this helper; the
    // caller carries on.
    QVERIFY(rs.Find("Corso", "=", codice));
    // The cursor was moved without going through a button, so the controls and then the navigation
    // buttons have to be refreshed explicitly.
    f.AggControl();
    f.AggNavigazione();
}

// Stores courses 0001, 0002 and so on up to `corsi`. The tests call it before the form opens.
void inserisciCorsi(FixtureCorsi& fx, int corsi)
{
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(codiceCorso(i));
}

// The caller owns the form. Each test declares its fixture first, so the form is destroyed before
// the fixture it was opened from.
std::unique_ptr<Corsi> aperto(FixtureCorsi& fx, const QString& su)
{
    auto f = fx.apri();
    portaSu(*f, su);
    return f;
}

// Snapshot of a whole table. Sorting on the first four columns keeps two snapshots comparable row
// by row; the table must have at least four columns, and its name goes into the SQL as it is.
QList<QVariantList> righe(const QString& tabella)
{
    return CorsiDB().Seleziona("SELECT * FROM " + tabella + " ORDER BY 1, 2, 3, 4").righe;
}

// The ways out of the pick-list: the confirm button, a double click on a row, and the button that
// leaves the course as it was.
enum class Scelta { Conferma, DoppioClic, Annulla };

// A double click on an item, as the window system delivers it to the list: a click,
// then a press that comes as a double click.
void doppioClic(QListWidget& lista, int riga)
{
    // visualItemRect() answers in viewport coordinates, which is why the events below go to the
    // viewport and not to the list itself.
    const QPointF punto = lista.visualItemRect(lista.item(riga)).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // On a release the left button is the one that changed but is no longer held, hence
        // NoButton as the state; a press or double click reports it as held.
        QMouseEvent evento(tipo, punto, lista.viewport()->mapToGlobal(punto), Qt::LeftButton,
                           tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lista.viewport(), &evento);
    }
}

} // namespace

// Lets the enum travel through the QVariant columns of addColumn and QFETCH. The macro specialises
// a template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Scelta)

class TestNavigazioneCorsi : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void spostamenti_data();
    void spostamenti();
    void spostamentoRiscriveIlCorso();
    void corsoNonValidoNonSiLascia();
    void elencoDeiCorsi_data();
    void elencoDeiCorsi();
    void corsoSceltoEliminatoNelFrattempo();
    void domandaStampataNonScrive();
};

// Qt Test runs this after each test function and each data row, failed ones included. The printed
// flag and the scripted dialogs are shared state that would otherwise leak into the next run.
void TestNavigazioneCorsi::cleanup()
{
    Stato::DomandaStampataCorrente = false;
    DialoghiScriptati::pulisci();
}

void TestNavigazioneCorsi::spostamenti_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("arrivo");
    QTest::addColumn<QStringList>("accesi");

    const QStringList tutti = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};
    const QStringList primo = {"cmdNext", "cmdLast", "cmdVai"};
    const QStringList ultimo = {"cmdFirst", "cmdPrevious", "cmdVai"};
    QTest::newRow("previous to the first") << 3 << "0002" << "cmdPrevious" << "0001" << primo;
    QTest::newRow("next to the last") << 3 << "0002" << "cmdNext" << "0003" << ultimo;
    // Five courses are needed here: with three, a single step from 0002 lands on one end or the
    // other, and the state with all five buttons enabled would go untested.
    QTest::newRow("next to the middle") << 5 << "0002" << "cmdNext" << "0003" << tutti;
    QTest::newRow("previous to the middle") << 5 << "0004" << "cmdPrevious" << "0003" << tutti;
    QTest::newRow("first") << 3 << "0003" << "cmdFirst" << "0001" << primo;
    QTest::newRow("last") << 3 << "0001" << "cmdLast" << "0003" << ultimo;
}

void TestNavigazioneCorsi::spostamenti()
{
    QFETCH(int, corsi);
    QFETCH(QString, da);
    QFETCH(QString, comando);
    QFETCH(QString, arrivo);
    QFETCH(QStringList, accesi);
    FixtureCorsi fx;
    inserisciCorsi(fx, corsi);
    // The course reached is the one course given a CorsiIter row, so the count of 1 checked at the
    // end fails if the grid still follows the course left.
    fx.inserisciIter(arrivo, 60, 40, 0);
    auto f = aperto(fx, da);

    pulsante(*f, qPrintable(comando))->click();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // The label, the global current course and the recordset cursor must all agree after a move.
    QCOMPARE(etichetta(*f, "lblCorso")->text(), arrivo);
    QCOMPARE(Stato::CorsoCorrente, arrivo);
    QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), arrivo);
    QCOMPARE(navigazione(*f), accesi);
    QCOMPARE(DE().rs("CorsiIter").RecordCount(), 1);  // the grid on the course reached
}

// An unchanged course is written again, with its answers; the course reached shows its own.
void TestNavigazioneCorsi::spostamentoRiscriveIlCorso()
{
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE UNO", 1, 1}});
    inserisciCorsi(fx, 2);
    fx.inserisciRisposta("0001", 1, true);
    fx.inserisciRisposta("0002", 1, false);
    auto f = aperto(fx, "0001");
    // The form has already read 0001, so these two statements change the database behind it.
    // Without them a rewritten row would look the same as one left alone.
    fx.ambiente.esegui("UPDATE CorsiProp SET DenCorso = 'SCRITTO ALTROVE' WHERE Corso = '0001'");
    fx.ambiente.esegui("DELETE FROM ValoriChk WHERE Corso = '0001'");

    pulsante(*f, "cmdNext")->click();

    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), QString("CORSO 0001"));
    QCOMPARE(fx.risposte("0001"), (QMap<int, bool>{{1, true}}));
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    // 0002 has the answer stored as false while 0001 has it true, so a tick left over from the
    // previous course would show here.
    QVERIFY(!spunta(*f, "ChkTipoC_0")->isChecked());
}

void TestNavigazioneCorsi::corsoNonValidoNonSiLascia()
{
    FixtureCorsi fx;
    inserisciCorsi(fx, 2);
    auto f = aperto(fx, "0001");
    box(*f, "txtDenCorso")->clear();

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdNext")->click(); });

    QCOMPARE(scatole, QStringList({"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"}));
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    // The cursor must stay put along with the label; otherwise the form would show one course
    // while the recordset stood on another.
    QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), QString("0001"));
    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), QString("CORSO 0001"));
}

void TestNavigazioneCorsi::elencoDeiCorsi_data()
{
    QTest::addColumn<Scelta>("scelta");
    // Zero-based row in the list: 0 is course 0001 and 1 is 0002, the course the form starts on.
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("arrivo");
    QTest::addColumn<bool>("memorizzato");  // the change to the course shown

    QTest::newRow("Conferma on another course") << Scelta::Conferma << 0 << "0001" << true;
    QTest::newRow("a double click on another course") << Scelta::DoppioClic << 0 << "0001" << true;
    // Choosing the course already shown is not a move, so the pending edit is not written.
    QTest::newRow("Conferma on the course shown") << Scelta::Conferma << 1 << "0002" << false;
    QTest::newRow("Annulla") << Scelta::Annulla << 0 << "0002" << false;
}

void TestNavigazioneCorsi::elencoDeiCorsi()
{
    QFETCH(Scelta, scelta);
    QFETCH(int, riga);
    QFETCH(QString, arrivo);
    QFETCH(bool, memorizzato);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", {{"DenCorso", "AAA"}});
    fx.inserisciCorso("0002", {{"DenCorso", "BBB"}});
    auto f = aperto(fx, "0002");
    box(*f, "txtDenCorso")->setText("BBB CAMBIATO");

    // Filled by the handler while the list is open and compared after the click. Their starting
    // values match no expectation, so a list that never appears fails the test.
    QStringList elencati;
    int selezionato = -1;
    quandoAppare<EleCorsi>([&](EleCorsi& elenco) {
        auto* corsi = c<QListWidget>(elenco, "lstAllCorsi");
        for (int i = 0; i < corsi->count(); ++i)
            elencati << corsi->item(i)->text();
        // Must be read before setCurrentRow() replaces the list's own initial selection.
        selezionato = corsi->currentRow();
        corsi->setCurrentRow(riga);
        switch (scelta) {
        case Scelta::Conferma: pulsante(elenco, "cmdSele2")->click(); break;
        case Scelta::DoppioClic: doppioClic(*corsi, riga); break;
        case Scelta::Annulla: pulsante(elenco, "cmdEsci2")->click(); break;
        }
        // The list is closed before QFAIL, which returns from the handler at once and would
        // otherwise leave it open.
        if (elenco.isVisible()) {
            elenco.reject();
            QFAIL("the pick-list is still open");
        }
    });
    pulsante(*f, "cmdVai")->click();

    // The second entry carries the stored title BBB, not the edit still pending in the form's box.
    QCOMPARE(elencati, QStringList({"0001 AAA", "0002 BBB"}));
    QCOMPARE(selezionato, 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), arrivo);
    // Leaving 0002 for 0001 stores BBB CAMBIATO; cancelling, or confirming 0002 itself, leaves BBB
    // in the table.
    QCOMPARE(fx.riga("0002").value("DenCorso").toString(), memorizzato ? QString("BBB CAMBIATO") : QString("BBB"));
    if (arrivo == "0001")
        QCOMPARE(navigazione(*f), QStringList({"cmdNext", "cmdLast", "cmdVai"}));
}

// The course chosen went after the list was read: the seat's first course is shown.
void TestNavigazioneCorsi::corsoSceltoEliminatoNelFrattempo()
{
    FixtureCorsi fx;
    inserisciCorsi(fx, 3);
    auto f = aperto(fx, "0002");
    quandoAppare<EleCorsi>([&](EleCorsi& elenco) {
        // Deleted from inside the handler, once the list has been filled, so row 2 still offers
        // 0003.
        fx.ambiente.esegui("DELETE FROM CorsiProp WHERE Corso = '0003'");  // another workstation
        c<QListWidget>(elenco, "lstAllCorsi")->setCurrentRow(2);
        pulsante(elenco, "cmdSele2")->click();
    });

    pulsante(*f, "cmdVai")->click();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // The form started on 0002, so 0001 tells the fallback to the first course apart from simply
    // staying put.
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), QString("0001"));
    QCOMPARE(navigazione(*f), QStringList({"cmdNext", "cmdLast", "cmdVai"}));
    // An enabled delete button shows that the form is on a real course and not in its no-course
    // state.
    QVERIFY(pulsante(*f, "cmdElimina")->isEnabled());
}

void TestNavigazioneCorsi::domandaStampataNonScrive()
{
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE UNO", 1, 1}});
    inserisciCorsi(fx, 2);
    fx.inserisciRisposta("0002", 1, true);
    // Set, with the answer to the notice queued, before the form opens, because the notice comes
    // up during opening.
    Stato::DomandaStampataCorrente = true;
    DialoghiScriptati::accoda(vbOK);  // the read-only notice
    auto f = aperto(fx, "0001");
    // setText() works on a disabled box too, so this plants a change that a write during the move
    // would carry into the table.
    box(*f, "txtDenCorso")->setText("CAMBIATO");
    const QList<QVariantList> corsi = righe("CorsiProp");
    const QList<QVariantList> risposte = righe("ValoriChk");
    // Drops the opening notice from the record, so the check after the click concerns the move
    // alone.
    DialoghiScriptati::pulisci();

    pulsante(*f, "cmdNext")->click();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    // Answers are still loaded for the course reached, even though nothing is written.
    QVERIFY(spunta(*f, "ChkTipoC_0")->isChecked());
    QCOMPARE(righe("CorsiProp"), corsi);
    QCOMPARE(righe("ValoriChk"), risposte);
    QVERIFY(!pulsante(*f, "cmdSalva")->isEnabled());
    QVERIFY(!box(*f, "txtDenCorso")->isEnabled());
}

QTEST_MAIN(TestNavigazioneCorsi)
#include "tst_navigazionecorsi.moc"
