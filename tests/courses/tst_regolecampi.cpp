// The input rules of the course's fields and the spending estimate: what typing,
// entering and leaving a box, and ticking a box set off.
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QApplication>
#include <QtTest>

namespace {

// The form on a seat without courses (cleared), shown and active, so that its boxes
// take the focus and the keys.
std::unique_ptr<Corsi> moduloAttivo(FixtureCorsi& fx)
{
    // The callers declare fx before the form, so the form is destroyed first and never outlives
    // the fixture it was opened from.
    auto f = fx.apri();
    // No course is loaded here, so the boxes are enabled by hand before the window is activated: a
    // disabled box would take neither focus nor keys.
    f->AbilitaControlli(true);
    rendiAttivo(*f);
    return f;
}

// Empties a box and types into it, as the user would.
void digita(QLineEdit* casella, const QString& tasti)
{
    // The text goes in as one key event per character, so the rules run on every intermediate
    // text: "1000" passes through 1, 10 and 100 before it is grouped. Keys typed into a disabled
    // box are lost, which presenzaSeguitaIlVincolo relies on.
    casella->setFocus();
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, tasti);
}

} // namespace

// The tests of typing and focus use moduloAttivo and real key events. The others open the form
// with fx.apri() and set texts, ticks or pages directly, because their rules depend on the new
// value and not on how it was entered.
class TestRegoleCampi : public QObject {
    Q_OBJECT
private slots:
    void digitazioneDurata_data();
    void digitazioneDurata();
    void fuocoDelleCaselleNumeriche();
    void presenzaSeguitaIlVincolo();
    void domandeSiNo_data();
    void domandeSiNo();
    void totaliDelPreventivo_data();
    void totaliDelPreventivo();
    void limiteDelParametroA_data();
    void limiteDelParametroA();
    void paginaDelPreventivoFissaIlParametroA_data();
    void paginaDelPreventivoFissaIlParametroA();
};

// testo is what the typed box holds in the end. copia names a second box that mirrors it on the
// estimate, and copiata is the text expected there.
void TestRegoleCampi::digitazioneDurata_data()
{
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("copia");
    QTest::addColumn<QString>("copiata");

    QTest::newRow("1000 grouped") << "txtDurataOre" << "1000" << "1.000" << "txt11Ore" << "1.000";
    // The grouping point counts among the five characters: 1.234 already fills the box, so the
    // keys 5 and 6 are dropped.
    QTest::newRow("five characters at most") << "txtDurataOre" << "123456" << "1.234" << "txt11Ore" << "1.234";
    QTest::newRow("a comma vanishes") << "txtDurataOre" << "12," << "12" << "txt11Ore" << "12";
    QTest::newRow("a point becomes a comma and vanishes") << "txtDurataOre" << "12." << "12" << "txt11Ore" << "12";
    // Trainees follow other rules than hours: the comma stays, and in the next row 1234 gets no
    // grouping point.
    QTest::newRow("trainees keep a comma") << "txtNumAll" << "12,5" << "12,5" << "txt11C1" << "12,5";
    QTest::newRow("four trainee digits") << "txtNumAll" << "12345" << "1234" << "txt11C1" << "1234";
}

void TestRegoleCampi::digitazioneDurata()
{
    QFETCH(QString, casella);
    QFETCH(QString, tasti);
    QFETCH(QString, testo);
    QFETCH(QString, copia);
    QFETCH(QString, copiata);
    FixtureCorsi fx;
    auto f = moduloAttivo(fx);
    QLineEdit* b = f->findChild<QLineEdit*>(casella);

    digita(b, tasti);

    QCOMPARE(b->text(), testo);
    // Grouping rewrites the text while the user is still typing. The cursor has to end after the
    // last character, or the next digit would land in the middle of the number.
    QCOMPARE(b->cursorPosition(), int(testo.size()));
    QCOMPARE(f->findChild<QLineEdit*>(copia)->text(), copiata);
    // Keys that break a rule are dropped or corrected silently, with no message box.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestRegoleCampi::fuocoDelleCaselleNumeriche()
{
    FixtureCorsi fx;
    auto f = moduloAttivo(fx);
    // Both boxes start at 0 on the cleared form, so one loop covers them; the box name is passed
    // to QVERIFY2 to tell which one failed.
    for (const char* nome : {"txtDurataOre", "txtNumAll"}) {
        QLineEdit* b = box(*f, nome);
        QCOMPARE(b->text(), QString("0"));
        b->setFocus();
        QVERIFY2(b->text().isEmpty(), nome);  // entering a zero empties it for typing
        // Leaving a box needs another widget to take the focus. The button is focused, not
        // clicked, so its command does not run.
        pulsante(*f, "cmdAiuto")->setFocus();
        QCOMPARE(b->text(), QString("0"));  // leaving it empty puts 0 back
    }
}

void TestRegoleCampi::presenzaSeguitaIlVincolo()
{
    FixtureCorsi fx;
    auto f = moduloAttivo(fx);
    QLineEdit* presenza = box(*f, "txtPresenza");
    QCheckBox* vincolo = spunta(*f, "chkIF_1");

    digita(presenza, "12");
    QCOMPARE(presenza->text(), QString());  // no key reaches it without the constraint
    vincolo->setChecked(true);
    QVERIFY(presenza->isEnabled());
    digita(presenza, "12");
    QCOMPARE(presenza->text(), QString("12"));
    // These keys are added to the 12 already there. The resulting 12a is not a number, and the
    // whole text goes, not just the letter.
    QTest::keyClicks(presenza, "a");
    QCOMPARE(presenza->text(), QString());  // no longer a number
    digita(presenza, "1234");
    QCOMPARE(presenza->text(), QString("1.234"));

    // Unticking erases the value as well as locking the box, and ticking again below does not
    // bring the old 1.234 back.
    vincolo->setChecked(false);
    QCOMPARE(presenza->text(), QString());
    digita(presenza, "12");
    QCOMPARE(presenza->text(), QString());  // no key reaches it without the constraint
    vincolo->setChecked(true);
    QCOMPARE(presenza->text(), QString());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestRegoleCampi::domandeSiNo_data()
{
    QTest::addColumn<QStringList>("spuntati");  // ticked in this order
    QTest::addColumn<QString>("attesi");        // GISI, GINO, SLSI, SLNO
    QTest::addColumn<bool>("messaggio");

    QTest::newRow("SI unticks NO") << QStringList{"chkGINO", "chkGISI"} << "1000" << false;
    QTest::newRow("NO unticks SI") << QStringList{"chkGISI", "chkGINO"} << "0100" << false;
    // The refused tick is the later one: chkSLSI was there first and stays, chkGISI is taken back,
    // hence 0010. The next row reverses the order and gets 1000.
    QTest::newRow("one SI only") << QStringList{"chkSLSI", "chkGISI"} << "0010" << true;
    QTest::newRow("SI of both questions from the other side") << QStringList{"chkGISI", "chkSLSI"} << "1000" << true;
}

void TestRegoleCampi::domandeSiNo()
{
    QFETCH(QStringList, spuntati);
    QFETCH(QString, attesi);
    QFETCH(bool, messaggio);
    FixtureCorsi fx;
    auto f = fx.apri();
    // The box opens while setChecked is still running, so its answer has to be queued before the
    // ticks.
    if (messaggio)
        DialoghiScriptati::accoda(vbOK);

    for (const QString& nome : spuntati)
        f->findChild<QCheckBox*>(nome)->setChecked(true);

    QString stato;
    // The digits follow the order given beside the attesi column; changing this list means
    // changing the expected strings too.
    for (const char* nome : {"chkGISI", "chkGINO", "chkSLSI", "chkSLNO"})
        stato += spunta(*f, nome)->isChecked() ? '1' : '0';
    QCOMPARE(stato, attesi);
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             messaggio ? QStringList{"MsgBox|Intervento|L'intervento può essere relativo solo o alla \nGestione o "
                                     "Innovazione in campo ambientale \n o alla \n Sicurezza sul lavoro|16"}
                       : QStringList());
}

void TestRegoleCampi::totaliDelPreventivo_data()
{
    QTest::addColumn<QString>("durata");
    QTest::addColumn<QString>("allievi");
    QTest::addColumn<QString>("trasferta");
    QTest::addColumn<QString>("ore");
    QTest::addColumn<QString>("formazione");
    QTest::addColumn<QString>("totale");

    // The training cost is Parametro A x hours x trainees: 13,30 x 1200 x 12 = 191.520,00.
    QTest::newRow("1200 hours, 12 trainees") << "1200" << "12" << "0" << "1.200" << "191.520,00" << "191.520,00";
    // A half trainee is rounded to the even number: 12,5 gives 12 and 13,30 x 100 x 12 =
    // 15.960,00, while 13,5 in the next row gives 14 and 18.620,00.
    QTest::newRow("12,5 trainees count 12") << "100" << "12,5" << "0" << "100" << "15.960,00" << "15.960,00";
    QTest::newRow("13,5 trainees count 14") << "100" << "13,5" << "0" << "100" << "18.620,00" << "18.620,00";
    QTest::newRow("1,,2 trainees count 0") << "100" << "1,,2" << "0" << "100" << "0,00" << "0,00";
    QTest::newRow("no trainees") << "100" << "" << "0" << "100" << "0,00" << "0,00";
    QTest::newRow("no duration") << "" << "12" << "0" << "" << "0,00" << "0,00";
    // Travel is added to the grand total and not to the training cost, so the two labels differ
    // here: 0,00 and 100,00.
    QTest::newRow("travel alone") << "0" << "0" << "100" << "0" << "0,00" << "100,00";
    QTest::newRow("travel not a number") << "100" << "12" << "x" << "100" << "15.960,00" << "15.960,00";
}

void TestRegoleCampi::totaliDelPreventivo()
{
    QFETCH(QString, durata);
    QFETCH(QString, allievi);
    QFETCH(QString, trasferta);
    QFETCH(QString, ore);
    QFETCH(QString, formazione);
    QFETCH(QString, totale);
    FixtureCorsi fx;
    auto f = fx.apri();
    // Without this call txt11A1 would still hold the 0,00 of a newly opened form, and the training
    // cost would be 0 in every row.
    f->ImpostaParametroA();

    box(*f, "txtDurataOre")->setText(durata);
    box(*f, "txtNumAll")->setText(allievi);
    box(*f, "txtSpesa1_10euro")->setText(trasferta);

    QCOMPARE(box(*f, "txt11A1")->text(), QString("13,30"));
    QCOMPARE(box(*f, "txt11Ore")->text(), ore);
    // The copy keeps the text as entered even when the calculation uses another number: 12,5 is
    // shown although 12 is counted.
    QCOMPARE(box(*f, "txt11C1")->text(), allievi);
    QCOMPARE(etichetta(*f, "lbl11Tot")->text(), formazione);
    QCOMPARE(etichetta(*f, "lblTot")->text(), totale);
    // The travel box itself is rewritten with two decimals, and text that is not a number, such as
    // x, becomes 0,00.
    QCOMPARE(box(*f, "txtSpesa1_10euro")->text(), trasferta == "100" ? QString("100,00") : QString("0,00"));
}

void TestRegoleCampi::limiteDelParametroA_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("rifiutato");

    // The limit is inclusive: 13,30 itself is accepted and one cent more raises the message.
    QTest::newRow("13,30 passes") << "13,30" << false;
    QTest::newRow("13,31 refused") << "13,31" << true;
}

void TestRegoleCampi::limiteDelParametroA()
{
    QFETCH(QString, valore);
    QFETCH(bool, rifiutato);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    box(*f, "txt11Ore")->setText("10");  // a total that only a new Parametro A recomputes
    if (rifiutato)
        DialoghiScriptati::accoda(vbOK);

    box(*f, "txt11A1")->setText(valore);

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             rifiutato ? QStringList{"MsgBox|Preventivo spesa di Corso|Il Parametro A non può superare il valore di "
                                     "13,30.|16"}
                       : QStringList());
    // A refusal does not restore the old figure: the box keeps 13,31 for the user to correct, and
    // just the recalculation is skipped.
    QCOMPARE(box(*f, "txt11A1")->text(), valore);
    // 13,30 x 10 x 12: a refused 13,31 leaves the total as it was.
    QCOMPARE(etichetta(*f, "lbl11Tot")->text(), QString("1.596,00"));
}

void TestRegoleCampi::paginaDelPreventivoFissaIlParametroA_data()
{
    QTest::addColumn<bool>("stampata");
    QTest::newRow("editable application") << false;
    QTest::newRow("final application") << true;
}

void TestRegoleCampi::paginaDelPreventivoFissaIlParametroA()
{
    QFETCH(bool, stampata);
    FixtureCorsi fx;
    auto f = fx.apri();
    QCOMPARE(box(*f, "txt11A1")->text(), QString("0,00"));
    // The flag is global state that is consulted when the page is turned, so it is set after
    // opening the form and before the tab changes.
    Stato::DomandaStampataCorrente = stampata;

    schede(*f)->setCurrentIndex(2);

    // Turning to the estimate fills in 13,30 while the application can still be edited; a final
    // one keeps the 0,00 it had.
    QCOMPARE(box(*f, "txt11A1")->text(), stampata ? QString("0,00") : QString("13,30"));
}

QTEST_MAIN(TestRegoleCampi)
#include "tst_regolecampi.moc"
