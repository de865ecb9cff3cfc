// The rules a course passes before it is stored, each with its message, title, page
// and control, and the comparison of the iter hours with the duration.
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

namespace {

using Modifiche = QList<QPair<QString, QVariant>>;

// Builds the line that descrivi() is expected to give for one message box: kind, title, text and
// style number joined by "|". With the default style, box("Verifica dati", "X") gives
// "MsgBox|Verifica dati|X|16". The title is compared letter by letter, so "Verifica dati" and
// "Verifica Dati" are different expectations.
QString box(const QString& titolo, const QString& testo, int stile = vbCritical)
{
    return "MsgBox|" + titolo + "|" + testo + "|" + QString::number(stile);
}

// The message of the txt11A1 box itself, told by its own title from the one VerifCorso gives for
// the same limit. Rows that type 14 expect it first, ahead of the message of the rule.
const QString ParametroA = box("Preventivo spesa di Corso", "Il Parametro A non può superare il valore di 13,30.");

} // namespace

// Two data-driven tests of Corsi::VerifCorso on a form holding one stored course. Qt Test runs
// each test once per row of the slot with the same name plus "_data", so the names must stay
// paired and the columns must match the QFETCH calls in name and type.
class TestVerificaCorso : public QObject {
    Q_OBJECT
private slots:
    void regole_data();
    void regole();
    void oreIter_data();
    void oreIter();
};

// Each row changes a course that otherwise passes and lists the boxes expected, in order, then the
// page left showing and the control left with the focus. A row whose name starts with a number
// expects a refusal; the others expect the course to pass. An empty focus name means the focus is
// not checked.
void TestVerificaCorso::regole_data()
{
    QTest::addColumn<Modifiche>("modifiche");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("fuoco");

    const QString VD = "Verifica dati";
    // Page 2 is where regole() puts the form before validating, so on a passing row it means that
    // VerifCorso did not change page.
    QTest::newRow("valid") << Modifiche{} << QStringList() << 2 << QString();
    QTest::newRow("1 presence required") << Modifiche{{"chkIF_1", true}}
                                         << QStringList{box(VD, "Inserire la Presenza obbligatoria")} << 0
                                         << "txtPresenza";
    QTest::newRow("2 title") << Modifiche{{"txtDenCorso", ""}}
                             << QStringList{box(VD, "Inserire la DENOMINAZIONE del corso")} << 0 << "txtDenCorso";
    QTest::newRow("6 target group") << Modifiche{{"cmbDest", ""}} << QStringList{box(VD, "Inserire i DESTINATARI")}
                                    << 0 << "cmbDest";
    QTest::newRow("8 area") << Modifiche{{"cmbArea", ""}}
                            << QStringList{box(VD, "Inserire l'Area di riferimento.")} << 1 << "cmbArea";
    // Only the area is changed, yet the sub-area is what is reported missing: the old sub-area
    // does not survive the choice of another area.
    QTest::newRow("9 sub-area lost with a new area")
        << Modifiche{{"cmbArea", "2  AREA DUE"}} << QStringList{box(VD, "Inserire la sottoArea di riferimento.")} << 1
        << "cmbSottoArea";
    QTest::newRow("10 certification") << Modifiche{{"cmbCert", ""}}
                                      << QStringList{box(VD, "Inserire la CERTIFICAZIONE")} << 1 << "cmbCert";
    QTest::newRow("11 presence 0") << Modifiche{{"chkIF_1", true}, {"txtPresenza", "0"}}
                                   << QStringList{box(VD, "Inserire la presenza minima obbligatoria")} << 0
                                   << "txtPresenza";
    // A duration of 40 is acceptable in itself, so the refusal can only come from 50 hours of
    // presence being more than 40.
    QTest::newRow("12 presence above duration")
        << Modifiche{{"chkIF_1", true}, {"txtPresenza", "50"}, {"txtDurataOre", "40"}}
        << QStringList{box(VD, "Le ore di presenza minima obbligatoria non possono superare le ore di durata del corso")}
        << 0 << "txtPresenza";
    // Ten hours would be refused by the 30 to 200 range, but pass here with chkIF_1 ticked. The
    // FaD row with 10 hours and the rows built on one hour depend on this too.
    QTest::newRow("constraints: duration 10, presence 8") << Modifiche{{"chkIF_1", true}, {"txtPresenza", "8"},
                                                                      {"txtDurataOre", "10"}}
                                                           << QStringList() << 2 << QString();
    // Decimals are read as whole numbers, a half going to the even one: 0,5 becomes 0 and counts
    // as missing, while 1,5 becomes 2 and passes. Text that is no number, such as a lone comma, is
    // refused with the same message.
    QTest::newRow("13 trainees 0,5 read 0") << Modifiche{{"txtNumAll", "0,5"}}
                                            << QStringList{box(VD, "Inserire gli ALLIEVI PREVISTI")} << 1 << "txtNumAll";
    QTest::newRow("13 a comma alone") << Modifiche{{"txtNumAll", ","}}
                                      << QStringList{box(VD, "Inserire gli ALLIEVI PREVISTI")} << 1 << "txtNumAll";
    QTest::newRow("13 two commas") << Modifiche{{"txtNumAll", ",,"}}
                                   << QStringList{box(VD, "Inserire gli ALLIEVI PREVISTI")} << 1 << "txtNumAll";
    QTest::newRow("trainees 1,5 read 2") << Modifiche{{"txtNumAll", "1,5"}} << QStringList() << 2 << QString();
    QTest::newRow("14 duration 0") << Modifiche{{"txtDurataOre", "0"}}
                                   << QStringList{box("Verifica Dati", "Indicare la DURATA in ore del corso")} << 1
                                   << "txtDurataOre";
    QTest::newRow("14 duration a comma") << Modifiche{{"txtDurataOre", ","}}
                                         << QStringList{box("Verifica Dati", "Indicare la DURATA in ore del corso")}
                                         << 1 << "txtDurataOre";
    // Both ends of the range belong to it: 29 and 201 are refused, 30 and 200 pass.
    const QString durata = box("Verifica Dati", "La DURATA in ore del corso deve essere compresa tra 30 e 200");
    QTest::newRow("15 duration 29") << Modifiche{{"txtDurataOre", "29"}} << QStringList{durata} << 1 << "txtDurataOre";
    QTest::newRow("15 duration 201") << Modifiche{{"txtDurataOre", "201"}} << QStringList{durata} << 1
                                     << "txtDurataOre";
    QTest::newRow("duration 30") << Modifiche{{"txtDurataOre", "30"}} << QStringList() << 2 << QString();
    QTest::newRow("duration 200") << Modifiche{{"txtDurataOre", "200"}} << QStringList() << 2 << QString();
    // Two rules are broken at once. After the message of the box, only the missing estimate is
    // reported, which fixes that rule as coming before the limit on Parametro A.
    QTest::newRow("16 no estimate, even with Parametro A 14")
        << Modifiche{{"txt11C1", "0"}, {"txt11A1", "14"}}
        << QStringList{ParametroA, box(VD, "Occorre indicare il preventivo di spesa del corso.")} << 2 << "txt11A1";
    QTest::newRow("17 Parametro A 14") << Modifiche{{"txt11A1", "14"}}
                                       << QStringList{ParametroA, box(VD, "Il Parametro A non può superare il valore di "
                                                                          "13,30.")}
                                       << 2 << "txt11A1";
    // A lower value is not refused but replaced: regole() expects 13,30 in the box after every
    // passing row, this one included.
    QTest::newRow("Parametro A 12 becomes 13,30") << Modifiche{{"txt11A1", "12"}} << QStringList() << 2 << QString();
    // The course lasts 100 hours, so 20% is 20 and 19 falls short by one.
    QTest::newRow("18 hours 19 of 100")
        << Modifiche{{"txt11Ore", "19"}}
        << QStringList{box(VD, "Le ore di formazione frontale devono costituire almeno il 20% della durata totale del "
                               "corso e non possono essere meno di 6.")}
        << 2 << "txt11Ore";
    // Twenty hours satisfy the 20% minimum, so validation gets as far as the next check, where
    // they differ from the hours declared in the costs.
    QTest::newRow("20 hours 20 of 100")
        << Modifiche{{"txt11Ore", "20"}}
        << QStringList{box(VD, "Non può essere inserito un numero di ore diverso da quanto dichiarato nella spesa.")}
        << 2 << "txt11Ore";
    // Exactly half is allowed: 20 of 40 passes, while 21 of 40 and 6 of 10 are refused.
    const QString fad = box(VD, "Le ore di FaD devono costituire al massimo il 50% della durata totale del corso.");
    QTest::newRow("19 FaD 6 of 10") << Modifiche{{"chkIF_1", true}, {"txtPresenza", "8"}, {"txtDurataOre", "10"},
                                                 {"txtDurataOreFaD", "6"}}
                                    << QStringList{fad} << 1 << QString();
    QTest::newRow("FaD 20 of 40") << Modifiche{{"txtDurataOre", "40"}, {"txtDurataOreFaD", "20"}} << QStringList()
                                  << 2 << QString();
    QTest::newRow("19 FaD 21 of 40") << Modifiche{{"txtDurataOre", "40"}, {"txtDurataOreFaD", "21"}}
                                     << QStringList{fad} << 1 << QString();
    QTest::newRow("FaD 0,4 not tested") << Modifiche{{"txtDurataOre", "40"}, {"txtDurataOreFaD", "0,4"}}
                                        << QStringList() << 2 << QString();
    QTest::newRow("21 trainees differ")
        << Modifiche{{"txt11C1", "10"}}
        << QStringList{box(VD, "Non può essere inserito un numero di allievi diverso da quello complessivo dichiarato "
                               "nella spesa.")}
        << 2 << "txt11C1";
    // Travel cost and number of travellers must be given together; this row and the next leave out
    // one each. These boxes carry the program's title and no icon, hence vbOKOnly in place of the
    // default style.
    QTest::newRow("22 travel without travellers")
        << Modifiche{{"txtSpesa1_10euro", "100"}}
        << QStringList{box(TitoloProgramma(),
                           "E' stato indicato il valore per le spese di trasferta.\r\nDeve essere inserito anche il "
                           "numero di allievi interessati.",
                           vbOKOnly)}
        << 2 << QString();
    QTest::newRow("23 travellers without travel")
        << Modifiche{{"txtSpesa1_10NumAll", "2"}}
        << QStringList{box(TitoloProgramma(),
                           "E' stato indicato il numero di allievi interessati.\r\nDeve essere inserito anche il "
                           "valore per le spese di trasferta.",
                           vbOKOnly)}
        << 2 << QString();
    QTest::newRow("24 more travellers than trainees")
        << Modifiche{{"txtSpesa1_10euro", "100"}, {"txtSpesa1_10NumAll", "13"}}
        << QStringList{box(VD, "Il numero di allievi indicato per le trasferte non deve essere maggiore del numero di "
                               "allievi indicato nelle spese.")}
        << 2 << QString();
    // One trainee for one hour at 13,30 makes a training total of 13,30, small enough to test the
    // travel limit at its edge. The single traveller does not exceed the single trainee, so the
    // earlier travel rules are met.
    const Modifiche unOra{{"chkIF_1", true}, {"txtPresenza", "1"}, {"txtDurataOre", "1"}, {"txtNumAll", "1"},
                          {"txtSpesa1_10NumAll", "1"}};
    QTest::newRow("25 travel 14 against 13,30")
        << (Modifiche(unOra) << QPair<QString, QVariant>{"txtSpesa1_10euro", "14"})
        << QStringList{box(VD, "La spesa complessiva per la trasferta non può superare il totale spesa formazione.")}
        << 2 << QString();
    // The amounts are compared after rounding to whole euros: 13,40 and 13,30 both give 13, so
    // travel is not greater. The 14 of the row above is greater than 13 and is refused.
    QTest::newRow("travel 13,40 against 13,30 rounds equal")
        << (Modifiche(unOra) << QPair<QString, QVariant>{"txtSpesa1_10euro", "13,40"}) << QStringList() << 2
        << QString();
}

// Opens the form on a stored course, applies the changes of the row and validates once, then
// checks the boxes, the result, the page and the focus.
void TestVerificaCorso::regole()
{
    QFETCH(Modifiche, modifiche);
    QFETCH(QStringList, scatole);
    QFETCH(int, pagina);
    QFETCH(QString, fuoco);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    rendiAttivo(*f);
    // One OK is queued for each box expected, before the changes are made, because a box can also
    // come from a control and not only from VerifCorso.
    for (int i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    schede(*f)->setCurrentIndex(2);
    // The focus starts on a button that no row expects, so a row that names a control cannot pass
    // just because the focus was there already.
    pulsante(*f, "cmdAiuto")->setFocus();
    // The changes are a list and not a map, so they are applied in the order written, for instance
    // chkIF_1 before txtPresenza.
    for (const auto& [nome, valore] : modifiche)
        imposta(*f, nome, valore);
    schede(*f)->setCurrentIndex(2);  // the page each case is reported on, when it is another

    const bool esito = f->VerifCorso();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(esito, scatole.isEmpty());
    QCOMPARE(schede(*f)->currentIndex(), pagina);
    if (!fuoco.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
    // The leading :: selects the global function that finds a line edit on the form, not this
    // file's box(), which builds a string.
    QLineEdit* parametroA = ::box(*f, "txt11A1");
    // Passing leaves 13,30 in the box, whatever was there. After a refusal a typed 14 must still
    // be there for the user to correct.
    if (esito)
        QCOMPARE(parametroA->text(), QString("13,30"));
    else if (modifiche.contains({"txt11A1", "14"}))
        QCOMPARE(parametroA->text(), QString("14"));
    parametroA->setText("0");  // so that leaving the box shows no message when the form closes
}

// Each iter row holds three hour figures, the last being FaD. An empty avviso means that no box is
// expected, and risposta 0 that no answer is queued.
void TestVerificaCorso::oreIter_data()
{
    QTest::addColumn<QList<QVariantList>>("iter");
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<QString>("avviso");
    QTest::addColumn<int>("risposta");

    const QString W1 = "ATTENZIONE: le ore di teoria, di pratica e di FAD indicate in Sez. 3.4 - Iter formativi del corso "
                       "non corrisponde alla durata annuale indicata per il corso. Correggere la situazione ? "
                       "(cliccando su NO il corso verrà salvato comunque senza correzione)";
    const QString W2 = "ATTENZIONE: le ore di FAD indicate in Sez. 3.4 - Iter formativi del corso non corrisponde al "
                       "numero di ore indicato in sez. 3.1 - Formazione a Distanza. Correggere la situazione ? "
                       "(cliccando su NO il corso verrà salvato comunque senza correzione)";
    // Without iter rows nothing is compared, although their total of 0 differs from the duration.
    QTest::newRow("no rows") << QList<QVariantList>() << false << QString() << 0;
    // Hours are summed over all the rows with nulls as 0: 60 + 40 makes the 100 of the course.
    QTest::newRow("hours as the duration, an empty hour counting 0")
        << QList<QVariantList>{{60, QVariant(), 0}, {40, 0, QVariant()}} << false << QString() << 0;
    // 60 + 30 + 0 is 90 against a duration of 100.
    QTest::newRow("W1, Yes corrects") << QList<QVariantList>{{60, 30, 0}} << false << W1 << vbYes;
    QTest::newRow("W1, No stores") << QList<QVariantList>{{60, 30, 0}} << false << W1 << vbNo;
    // The total is right, 60 + 30 + 10 = 100, so only the 10 hours of FaD differ from those
    // declared for the course.
    QTest::newRow("W2, Yes corrects") << QList<QVariantList>{{60, 30, 10}} << false << W2 << vbYes;
    QTest::newRow("W2, No stores") << QList<QVariantList>{{60, 30, 10}} << false << W2 << vbNo;
    // The total is 90 and the FaD hours differ too, but one question is asked: answering No to the
    // first does not lead to the second.
    QTest::newRow("both differ: W1 only") << QList<QVariantList>{{60, 20, 10}} << false << W1 << vbNo;
    QTest::newRow("final application: no comparison") << QList<QVariantList>{{60, 20, 10}} << true << QString() << 0;
}

void TestVerificaCorso::oreIter()
{
    QFETCH(QList<QVariantList>, iter);
    QFETCH(bool, stampata);
    QFETCH(QString, avviso);
    QFETCH(int, risposta);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    for (const QVariantList& ore : iter)
        fx.inserisciIter("0001", ore.at(0), ore.at(1), ore.at(2));
    auto f = fx.apri();
    // Set once the form is open, so that opening it runs as for an application not yet final and
    // only the validation sees the flag.
    Stato::DomandaStampataCorrente = stampata;
    if (risposta)
        DialoghiScriptati::accoda(risposta);

    const bool esito = f->VerifCorso();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             avviso.isEmpty() ? QStringList() : QStringList{box("Verifica Dati", avviso, vbYesNo + vbExclamation)});
    // Only Yes, the wish to correct, stops the store. No lets the course through, as does a row
    // without a question.
    QCOMPARE(esito, risposta != vbYes);
    // The iter page is switched off: the page shown stays.
    QVERIFY(!schede(*f)->isTabVisible(SchedaRighe));
    QCOMPARE(schede(*f)->currentIndex(), 0);
    // The page has to be brought forward by hand; the grid must then show each iter row inserted,
    // which proves that the hours compared were really loaded.
    portaAvanti(*f, SchedaRighe);
    QCOMPARE(c<QTableView>(*f, "GrdIter")->model()->rowCount(), iter.size());
}

// Supplies main() with the QApplication the widgets need. The .moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestVerificaCorso)
#include "tst_verificacorso.moc"
