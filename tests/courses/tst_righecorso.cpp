// The iter and tools grids' row commands: rows added, changed and deleted through their
// boxes, how the typed answers are stored, a course being entered stored before its
// first row, rows that another workstation deleted meanwhile, a failed write, and a
// write that meets the database held by another workstation.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "RigheIterStrumenti.h"
#include "ScatoleAccesso.h"
#include "ScritturaAltrui.h"

#include <QTableView>
#include <QtTest>

#include <optional>

namespace {

// Gives the same "kind|title|text|style" line that descrivi makes of a shown box, so whole
// sequences can be compared as string lists. The style is the sum of its flags, and a different
// button set or icon fails the comparison.
QString box(const QString& titolo, const QString& testo, int stile)
{
    return "MsgBox|" + titolo + "|" + testo + "|" + QString::number(stile);
}

// Input boxes carry no style, hence the fixed 0.
QString input(const QString& titolo, const QString& testo)
{
    return "InputBox|" + titolo + "|" + testo + "|0";
}

const QString IC = "Iter Corso";
const QString SC = "Strumenti del Corso";
const QString DescrizioneIter = input(IC, "Immetti descrizione iter formativo (75 caratteri)");
// A change asks with its own wording, so the expected lists can tell a change from an addition.
const QString ModificaIter = input(IC, "Immetti descrizione iter fomativo (75 caratteri)");
// The hours are asked for in this order, which is also the order of the three numbers in the
// answers and in the stored rows.
const QStringList OreIter = {input(IC, "Immetti numero ore di teoria (4 cifre)"),
                             input(IC, "Immetti numero ore di pratica (4 cifre)"),
                             input(IC, "Immetti numero ore di FAD (4 cifre)")};
const QString DescrizioneStrumento = input(SC, "Immetti descrizione strumento utilizzato (85 caratteri)");
const QString Quantita = input(SC, "Immetti quantità (4 cifre)");

// seguito is the end of the sentence, which differs between adding a row and changing one;
// lunghezza is 75 for the iter and 85 for the tools.
QString troncare(const QString& titolo, int lunghezza, const QString& seguito)
{
    return box(titolo,
               QString("Sono stati immessi più di %1 caratteri. Troncare la descrizione? Scegliendo NO l'attuale %2")
                   .arg(lunghezza)
                   .arg(seguito),
               vbYesNo);
}

const QString Reinserire = box("Accesso concorrente",
                               "Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                               "operatore.\nReinserire il record?",
                               vbYesNo + vbExclamation);
// The blank at the end belongs to the message: the texts are compared character by character.
const QString GiaEliminato = box("Accesso concorrente",
                                 "Il record che si è deciso di eliminare è già stato cancellato da un'altra "
                                 "postazione. ",
                                 vbExclamation);

// The form with the grids' page brought forward.
std::unique_ptr<Corsi> apriSuRighe(FixtureCorsi& fx)
{
    auto f = fx.apri();
    portaAvanti(*f, SchedaRighe);
    return f;
}

// Course 0001 with three iter rows and two tools rows, in this Progre order.
std::unique_ptr<Corsi> corsoConRighe(FixtureCorsi& fx, const QString& secondoArgomento = "PRATICA")
{
    // The rows are written before the form opens, so that it reads them as stored data.
    // secondoArgomento replaces just the middle iter row, for the test of the quoted text. The
    // fractions 2.5 and 0.5 show that decimals survive.
    fx.inserisciCorso("0001");
    for (const QVariantList& r :
         QList<QVariantList>{{"TEORIA", 10, 20, 0}, {secondoArgomento, 1, 2.5, 3}, {"FAD", 4, 5, 6}})
        fx.ambiente.esegui("INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, GrupOpe, Operatore, "
                           "Argomento, Ore_Teo, Ore_Pra, Ore_FAD) VALUES (1, '0001', 7, '0001', 'D', 1203, ?, ?, ?, ?)",
                           r);
    fx.inserisciStrumento("0001", "PC", 1);
    fx.inserisciStrumento("0001", "PROIETTORE", 0.5);
    return apriSuRighe(fx);
}

// A course's rows in Progre order, "description|numbers...".
QStringList righe(const QString& griglia, const QString& corso = "0001")
{
    // The rows come from the database and not from the grid, so a test can tell what was stored
    // from what is shown.
    const QString sql = griglia == "GrdIter"
        ? "SELECT Argomento, Ore_Teo, Ore_Pra, Ore_FAD FROM CorsiIter WHERE Corso = ? ORDER BY Progre"
        : "SELECT Descrizione, Quant FROM CorsiStrum WHERE Corso = ? ORDER BY Progre";
    QStringList testi;
    for (const QVariantList& r : CorsiDB().Seleziona(sql, {corso}).righe) {
        QStringList campi;
        // Whole numbers appear without decimals: 20 reads "20" and 2.5 reads "2.5", always with a
        // point.
        for (const QVariant& v : r)
            campi << v.toString();
        testi << campi.join("|");
    }
    return testi;
}

QTableView* grigliaDi(Corsi& f, const QString& nome)
{
    return c<QTableView>(f, qPrintable(nome));
}

void scegliRiga(Corsi& f, const QString& griglia, int riga)
{
    QTableView* g = grigliaDi(f, griglia);
    // The current cell decides which row the change and delete buttons work on. When there is
    // none, they ask the user to choose a row, as nessunaRiga shows.
    g->setCurrentIndex(g->model()->index(riga, 6));
}

QString suffissoPulsante(const QString& griglia)
{
    // The tools buttons end in Stru while their grid is called GrdStrum, so the suffix cannot be
    // cut from the grid's name.
    return griglia == "GrdIter" ? "Iter" : "Stru";
}

void premi(Corsi& f, const QString& comando, const QString& griglia)
{
    pulsante(f, qPrintable(comando + suffissoPulsante(griglia)))->click();
}

// Another workstation deletes the second row of the grid.
void eliminaAltrove(FixtureCorsi& fx, const QString& griglia)
{
    // The row is found by its description, so this works on the texts that corsoConRighe writes by
    // default. The open form is not told: its grid goes on showing the row.
    fx.ambiente.esegui(griglia == "GrdIter" ? "DELETE FROM CorsiIter WHERE Argomento = 'PRATICA'"
                                            : "DELETE FROM CorsiStrum WHERE Descrizione = 'PROIETTORE'");
}

// The rows stored after a command, the same rows shown, and the grid's current row.
void confrontaGriglia(Corsi& f, const QString& griglia, const QStringList& dopo, int corrente)
{
    // A QCOMPARE that fails in a helper leaves the helper and not the test, so the tests call this
    // as their last step.
    QCOMPARE(righe(griglia), dopo);
    QTableView* g = grigliaDi(f, griglia);
    // The stored rows and the count in the grid are both checked, since a command could write
    // correctly and leave the old rows on screen.
    QCOMPARE(g->model()->rowCount(), dopo.size());
    QCOMPARE(g->currentIndex().row(), corrente);
}

// Answers are used up in the order of the boxes. Texts answer the input boxes, an empty one
// standing for Cancel, and the vb constants answer the message boxes.
void accoda(const QVariantList& risposte)
{
    for (const QVariant& r : risposte)
        DialoghiScriptati::accoda(r);
}

// Both are longer than their limit, 80 against 75 and 90 against 85, and lower case, so the stored
// text shows the cut and the capitals together.
const QString Ottanta = QString(80, 'a');
const QString Novanta = QString(90, 'b');

} // namespace

// Most tests have one shape: open a course, queue the answers, press a button, then compare the
// boxes shown, the rows stored and the grid. The answers are queued first because click() returns
// after the whole dialogue has ended.
class TestRigheCorso : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void righeDelCorsoMostrato();
    void conversioni_data();
    void conversioni();
    void valoriProposti_data();
    void valoriProposti();
    void aggiungi_data();
    void aggiungi();
    void aggiungiInInserimento();
    void modifica_data();
    void modifica();
    void nessunaRiga_data();
    void nessunaRiga();
    void elimina_data();
    void elimina();
    void erroreInScrittura_data();
    void erroreInScrittura();
    void baseDatiOccupata_data();
    void baseDatiOccupata();
};

// QtTest runs this after every test function and every data row. The script of the dialogs is
// shared by the whole process, so answers left over from one row would otherwise be given to the
// next.
void TestRigheCorso::cleanup()
{
    DialoghiScriptati::pulisci();
}

// The grids follow the course shown whether or not their page was ever brought forward.
void TestRigheCorso::righeDelCorsoMostrato()
{
    // The two courses have different numbers of rows, 1 iter and 1 tool against 2 and 0, so a grid
    // left on the wrong course shows in its count.
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    fx.inserisciIter("0001", 100, 0, 0);
    fx.inserisciStrumento("0001", "PC", 1);
    fx.inserisciCorso("0002");
    fx.inserisciIter("0002", 60, 0, 0);
    fx.inserisciIter("0002", 40, 0, 0);
    auto f = fx.apri();
    // The course changes before the grids' page has been in front, and changes back further down
    // while it is. The grids must follow in both cases.
    pulsante(*f, "cmdNext")->click();
    portaAvanti(*f, SchedaRighe);
    QCOMPARE(grigliaDi(*f, "GrdIter")->model()->rowCount(), 2);
    QCOMPARE(grigliaDi(*f, "GrdStrum")->model()->rowCount(), 0);
    pulsante(*f, "cmdPrevious")->click();
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(grigliaDi(*f, "GrdIter")->model()->rowCount(), 1);
    QCOMPARE(grigliaDi(*f, "GrdStrum")->model()->rowCount(), 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// What a typed description and hour become, through "Aggiungi riga" of the iter grid.
void TestRigheCorso::conversioni_data()
{
    // ore is typed as the first of the three hours; memorizzate is the number expected in Ore_Teo.
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("ore");
    QTest::addColumn<QString>("argomento");
    QTest::addColumn<double>("memorizzate");

    QTest::newRow("trimmed, upper case") << "  storia  " << "12" << "STORIA" << 12.0;
    // 70 letters and 10 more make 80, so the cut at 75 keeps the 70 and ABCDE.
    QTest::newRow("80 characters: the first 75") << QString("x").repeated(70) + "abcdefghij" << "1"
                                                 << QString("X").repeated(70) + "ABCDE" << 1.0;
    QTest::newRow("four digits kept") << "a" << "12345" << "A" << 1234.0;
    // The number is read up to the first character that cannot belong to it, and a comma is one:
    // 1,5 is stored as 1. Just the point gives decimals, as the next row shows.
    QTest::newRow("a comma ends the number") << "a" << "1,5" << "A" << 1.0;
    QTest::newRow("a full stop is the decimal point") << "a" << "2.5" << "A" << 2.5;
    // The text is cut to four characters before it is read: 12.75 becomes 12.7, not a rounded
    // 12.8.
    QTest::newRow("four characters, point included") << "a" << "12.75" << "A" << 12.7;
    QTest::newRow("letters") << "a" << "abc" << "A" << 0.0;
    QTest::newRow("a leading minus") << "a" << "-3" << "A" << -3.0;
    QTest::newRow("blanks around") << "a" << "  7  " << "A" << 7.0;
    // Blanks do not end the number the way a comma does; they are skipped, so 1 5 is read as 15.
    QTest::newRow("blanks among the digits") << "a" << "1 5" << "A" << 15.0;
    QTest::newRow("an exponent") << "a" << "1E2" << "A" << 100.0;
    QTest::newRow("Cancel: 0") << "a" << "" << "A" << 0.0;
}

void TestRigheCorso::conversioni()
{
    QFETCH(QString, descrizione);
    QFETCH(QString, ore);
    QFETCH(QString, argomento);
    QFETCH(double, memorizzate);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = apriSuRighe(fx);
    DialoghiScriptati::accoda(descrizione);
    // Just the 80 character row meets the truncation question. In the others this extra answer
    // would go to the first hour box and shift all those after it.
    if (descrizione.trimmed().size() > 75)
        DialoghiScriptati::accoda(vbYes);
    // The other two hours are left empty, which stores 0; one of them is checked below.
    accoda({ore, "", ""});

    premi(*f, "cmdIns", "GrdIter");

    // The course starts without iter rows, so the query needs no condition and must find exactly
    // one.
    const RisultatoQuery r = CorsiDB().Seleziona("SELECT Argomento, Ore_Teo, Ore_Pra, Ore_FAD FROM CorsiIter");
    QCOMPARE(r.righe.size(), 1);
    QCOMPARE(r.righe.first().at(0).toString(), argomento);
    QCOMPARE(r.righe.first().at(1).toDouble(), memorizzate);
    QCOMPARE(r.righe.first().at(2).toDouble(), 0.0);
    // An empty queue proves that as many boxes were shown as there were answers.
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
}

// A change offers the stored numbers so that accepting them keeps them.
void TestRigheCorso::valoriProposti_data()
{
    // The offered text has to use the point: 2.5 offered as "2,5" would be read back as 2, and a
    // row confirmed without changes would lose its decimals.
    QTest::addColumn<QVariant>("memorizzato");
    QTest::addColumn<QString>("proposto");

    QTest::newRow("decimal") << QVariant(2.5) << "2.5";
    QTest::newRow("whole") << QVariant(100.0) << "100";
    QTest::newRow("negative") << QVariant(-1.5) << "-1.5";
    QTest::newRow("zero") << QVariant(0.0) << "0";
    QTest::newRow("null") << QVariant() << "";
}

void TestRigheCorso::valoriProposti()
{
    QFETCH(QVariant, memorizzato);
    QFETCH(QString, proposto);
    QCOMPARE(TestoNumeroRiga(memorizzato), proposto);
    // A null is offered as an empty box, and an empty answer counts as 0. It does not come back as
    // null, so it is left out of the round trip.
    if (!memorizzato.isNull())
        QCOMPARE(NumeroRiga(proposto), memorizzato.toDouble());
}

// finestre lists the boxes in the order they appear. aggiunte holds just the new rows and is empty
// when the command gives up.
void TestRigheCorso::aggiungi_data()
{
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<QVariantList>("risposte");
    QTest::addColumn<QStringList>("finestre");
    QTest::addColumn<QStringList>("aggiunte");

    const QString TroncareIter = troncare(IC, 75, "inserimento verrà annullato");
    QTest::newRow("iter: a row") << "GrdIter" << QVariantList{"storia", "1", "2", "3"}
                                 << QStringList{DescrizioneIter} + OreIter << QStringList{"STORIA|1|2|3"};
    // At the hours, Cancel cannot be told from an empty answer: it stores 0 and the questions go
    // on. Giving up is possible at the description.
    QTest::newRow("iter: Cancel at each hour stores 0")
        << "GrdIter" << QVariantList{"storia", "", "", ""} << QStringList{DescrizioneIter} + OreIter
        << QStringList{"STORIA|0|0|0"};
    QTest::newRow("iter: 80 characters, Yes truncates")
        << "GrdIter" << QVariantList{Ottanta, vbYes, "1", "1", "1"}
        << QStringList{DescrizioneIter, TroncareIter} + OreIter << QStringList{QString(75, 'A') + "|1|1|1"};
    QTest::newRow("iter: 80 characters, No adds nothing")
        << "GrdIter" << QVariantList{Ottanta, vbNo} << QStringList{DescrizioneIter, TroncareIter} << QStringList();
    // Exactly 75 characters are within the limit, so the question does not appear.
    QTest::newRow("iter: 75 characters, no question")
        << "GrdIter" << QVariantList{QString(75, 'c'), "1", "1", "1"} << QStringList{DescrizioneIter} + OreIter
        << QStringList{QString(75, 'C') + "|1|1|1"};
    QTest::newRow("iter: Cancel at the description") << "GrdIter" << QVariantList{""}
                                                     << QStringList{DescrizioneIter} << QStringList();
    // Blanks are not Cancel. The answer is tested for being empty before it is trimmed, so three
    // blanks pass and are stored as an empty topic.
    QTest::newRow("iter: blanks alone, an empty topic")
        << "GrdIter" << QVariantList{"   ", "1", "2", "3"} << QStringList{DescrizioneIter} + OreIter
        << QStringList{"|1|2|3"};
    QTest::newRow("tools: a row") << "GrdStrum" << QVariantList{"monitor 24 pollici", "2"}
                                  << QStringList{DescrizioneStrumento, Quantita} << QStringList{"MONITOR 24 POLLICI|2"};
    QTest::newRow("tools: 90 characters, Yes truncates to 85")
        << "GrdStrum" << QVariantList{Novanta, vbYes, "1"}
        << QStringList{DescrizioneStrumento, troncare(SC, 85, "inserimento verrà annullato"), Quantita}
        << QStringList{QString(85, 'B') + "|1"};
    // The quantity differs from the iter hours: an empty answer here abandons the row instead of
    // storing 0.
    QTest::newRow("tools: Cancel at the quantity adds nothing, silently")
        << "GrdStrum" << QVariantList{"monitor", ""} << QStringList{DescrizioneStrumento, Quantita} << QStringList();
}

// A new row comes last and is the grid's current row.
void TestRigheCorso::aggiungi()
{
    QFETCH(QString, griglia);
    QFETCH(QVariantList, risposte);
    QFETCH(QStringList, finestre);
    QFETCH(QStringList, aggiunte);
    FixtureCorsi fx;
    auto f = corsoConRighe(fx);
    const QStringList prima = righe(griglia);
    // Starting on the first row makes the last check tell the cases apart: an abandoned addition
    // leaves the grid on row 0.
    scegliRiga(*f, griglia, 0);
    accoda(risposte);

    premi(*f, "cmdIns", griglia);

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), finestre);
    // Rows count from 0, so the new last row has the index of the old row count: 3 for the iter, 2
    // for the tools.
    confrontaGriglia(*f, griglia, prima + aggiunte, aggiunte.isEmpty() ? 0 : prima.size());
}

// "Aggiungi riga" on a course being entered stores it first; one that breaks a rule
// shows its message and nothing else.
void TestRigheCorso::aggiungiInInserimento()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = apriSuRighe(fx);
    pulsante(*f, "cmdInserisci")->click();
    QVERIFY(f->InInserimento);

    // Clears what was shown while the insertion was started, so that the next comparison sees just
    // the boxes of the row command.
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    premi(*f, "cmdIns", "GrdIter");
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList{box("Verifica dati", "Inserire la DENOMINAZIONE del corso", vbCritical)});
    QVERIFY(f->InInserimento);
    // The course was not stored either: CorsiProp still holds just 0001, and no description was
    // asked for.
    QCOMPARE(FixtureCorsi::conta("SELECT COUNT(*) FROM CorsiProp"), 1);

    compilaCorsoValido(*f);
    mostraPreventivo(*f);
    DialoghiScriptati::pulisci();
    // The first answer closes the message that the course was inserted; the row's own questions
    // come after it.
    accoda({vbOK, "argomento", "1", "2", "3"});
    premi(*f, "cmdIns", "GrdIter");
    const QString inserito = box("Inserimento Corso", "VERIFICHE OK\r\nCorso inserito", vbInformation);
    const QStringList attese = QStringList{inserito, DescrizioneIter} + OreIter;
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), attese);
    QVERIFY(!f->InInserimento);
    // Storing the course gives it the number after 0001.
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    const RisultatoQuery r = CorsiDB().Seleziona(
        "SELECT NumDoma, TLR, SedeInteressata, Corso, GrupOpe, Operatore, Argomento FROM CorsiIter");
    QCOMPARE(r.righe.size(), 1);
    // The row must carry that new number in Corso. Its key is therefore taken after the course is
    // stored, or the row would not belong to the course it was typed for.
    QCOMPARE(r.righe.first(), (QVariantList{1, "0001", 7, "0002", "D", 1203, "ARGOMENTO"}));
    QCOMPARE(grigliaDi(*f, "GrdIter")->model()->rowCount(), 1);
}

// dopo is the complete content of the grid after the command, and corrente the index of its
// current row.
void TestRigheCorso::modifica_data()
{
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<bool>("altrove");  // another workstation deletes the row first
    QTest::addColumn<QVariantList>("risposte");
    QTest::addColumn<QStringList>("finestre");
    QTest::addColumn<QStringList>("dopo");
    QTest::addColumn<int>("corrente");

    const QStringList Invariate = {"TEORIA|10|20|0", "PRATICA|1|2.5|3", "FAD|4|5|6"};
    // The changed row keeps its place in the Progre order and stays current. The empty second
    // answer stores 0 and does not keep the old 2.5.
    QTest::newRow("iter: rewritten, Cancel at an hour stores 0")
        << "GrdIter" << false << QVariantList{"laboratorio", "7", "", "1.5"} << QStringList{ModificaIter} + OreIter
        << QStringList{"TEORIA|10|20|0", "LABORATORIO|7|0|1.5", "FAD|4|5|6"} << 1;
    QTest::newRow("iter: Cancel at the description changes nothing")
        << "GrdIter" << false << QVariantList{""} << QStringList{ModificaIter} << Invariate << 1;
    QTest::newRow("iter: 80 characters, No changes nothing")
        << "GrdIter" << false << QVariantList{Ottanta, vbNo}
        << QStringList{ModificaIter, troncare(IC, 75, "modifica verrà annullata")} << Invariate << 1;
    QTest::newRow("tools: rewritten") << "GrdStrum" << false << QVariantList{"lavagna", "3"}
                                      << QStringList{DescrizioneStrumento, Quantita} << QStringList{"PC|1", "LAVAGNA|3"}
                                      << 1;
    QTest::newRow("tools: Cancel at the quantity changes nothing")
        << "GrdStrum" << false << QVariantList{"lavagna", ""} << QStringList{DescrizioneStrumento, Quantita}
        << QStringList{"PC|1", "PROIETTORE|0.5"} << 1;
    // A row stored again is a new one: it goes to the end, here index 2, and holds all the values
    // just typed. The last vbOK closes the confirmation.
    QTest::newRow("iter, deleted elsewhere, Yes: every value typed, last")
        << "GrdIter" << true << QVariantList{"nuovo", "5", "6", "7", vbYes, vbOK}
        << QStringList{ModificaIter} + OreIter
               + QStringList{Reinserire, box("Accesso concorrente", "Iter reinserito.", vbInformation)}
        << QStringList{"TEORIA|10|20|0", "FAD|4|5|6", "NUOVO|5|6|7"} << 2;
    // Declining drops the typed values. The grid is read again without the lost row and stands on
    // its first one.
    QTest::newRow("iter, deleted elsewhere, No: the course read again")
        << "GrdIter" << true << QVariantList{"nuovo", "5", "6", "7", vbNo}
        << QStringList{ModificaIter} + OreIter + QStringList{Reinserire} << QStringList{"TEORIA|10|20|0", "FAD|4|5|6"}
        << 0;
    // The lost row was the last of the two, so the one stored again has index 1 as before.
    QTest::newRow("tools, deleted elsewhere, Yes")
        << "GrdStrum" << true << QVariantList{"lavagna", "3", vbYes, vbOK}
        << QStringList{DescrizioneStrumento, Quantita, Reinserire,
                       box("Accesso concorrente", "Strumento reinserito.", vbInformation)}
        << QStringList{"PC|1", "LAVAGNA|3"} << 1;
}

// The second row is changed.
void TestRigheCorso::modifica()
{
    QFETCH(QString, griglia);
    QFETCH(bool, altrove);
    QFETCH(QVariantList, risposte);
    QFETCH(QStringList, finestre);
    QFETCH(QStringList, dopo);
    QFETCH(int, corrente);
    FixtureCorsi fx;
    auto f = corsoConRighe(fx);
    // The row is chosen while it still exists and deleted afterwards. The form then holds a row
    // that is gone, and it finds out when it writes.
    scegliRiga(*f, griglia, 1);
    if (altrove)
        eliminaAltrove(fx, griglia);
    accoda(risposte);

    premi(*f, "cmdMod", griglia);

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), finestre);
    confrontaGriglia(*f, griglia, dopo, corrente);
}

// An empty grid and a grid with rows but none chosen give different messages, so the two cases are
// kept apart by conRighe.
void TestRigheCorso::nessunaRiga_data()
{
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("conRighe");  // rows, none of them chosen
    QTest::addColumn<QString>("finestra");

    QTest::newRow("iter, change, empty") << "GrdIter" << "cmdMod" << false
                                         << box("Modifica Iter", "Nessuna riga da modificare!", vbCritical);
    QTest::newRow("iter, delete, empty") << "GrdIter" << "cmdCanc" << false
                                         << box("Elimina Iter", "Nessuna riga da eliminare!", vbCritical);
    QTest::newRow("tools, change, empty") << "GrdStrum" << "cmdMod" << false
                                          << box("Modifica Strumento", "Nessuna riga da modificare!", vbCritical);
    QTest::newRow("tools, delete, empty") << "GrdStrum" << "cmdCanc" << false
                                          << box("Elimina Strumento", "Nessuna riga da eliminare!", vbCritical);
    QTest::newRow("iter, change, none chosen")
        << "GrdIter" << "cmdMod" << true << box("Modifica Iter", "Selezionare la riga da modificare", vbCritical);
    QTest::newRow("tools, delete, none chosen")
        << "GrdStrum" << "cmdCanc" << true << box("Elimina Strumento", "Selezionare la riga da eliminare", vbCritical);
}

void TestRigheCorso::nessunaRiga()
{
    QFETCH(QString, griglia);
    QFETCH(QString, comando);
    QFETCH(bool, conRighe);
    QFETCH(QString, finestra);
    FixtureCorsi fx;
    std::unique_ptr<Corsi> f;
    if (conRighe) {
        f = corsoConRighe(fx);
        // The grid has to be left without a current cell by hand, because reading rows makes the
        // first one current.
        grigliaDi(*f, griglia)->selectionModel()->clearCurrentIndex();
    } else {
        fx.inserisciCorso("0001");
        f = apriSuRighe(fx);
    }
    const QStringList prima = righe(griglia);
    DialoghiScriptati::accoda(vbOK);

    premi(*f, comando, griglia);

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList{finestra});
    // Neither case may touch the stored rows; for the empty grid both lists are empty.
    QCOMPARE(righe(griglia), prima);
}

void TestRigheCorso::elimina_data()
{
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<QString>("argomento");  // the second iter row's, the one chosen
    QTest::addColumn<bool>("altrove");       // another workstation deletes the row first
    QTest::addColumn<QVariantList>("risposte");
    QTest::addColumn<QStringList>("finestre");
    QTest::addColumn<QStringList>("dopo");

    const QString ConfermaIter = "Iter dei corsi";
    QTest::newRow("iter: Yes deletes")
        << "GrdIter" << "PRATICA" << false << QVariantList{vbYes}
        << QStringList{box(ConfermaIter, "Confermi cancellazione di \r\nPRATICA...", vbInformation + vbYesNo)}
        << QStringList{"TEORIA|10|20|0", "FAD|4|5|6"};
    QTest::newRow("iter: No keeps")
        << "GrdIter" << "PRATICA" << false << QVariantList{vbNo}
        << QStringList{box(ConfermaIter, "Confermi cancellazione di \r\nPRATICA...", vbInformation + vbYesNo)}
        << QStringList{"TEORIA|10|20|0", "PRATICA|1|2.5|3", "FAD|4|5|6"};
    // The quoted part ends after SEI: the words up to there, blanks included, make exactly 30
    // characters. The three dots follow shorter texts too, as in PRATICA...
    QTest::newRow("iter: the first 30 characters quoted")
        << "GrdIter" << "UNO DUE TRE QUATTRO CINQUE SEI SETTE OTTO" << false << QVariantList{vbNo}
        << QStringList{box(ConfermaIter, "Confermi cancellazione di \r\nUNO DUE TRE QUATTRO CINQUE SEI...",
                           vbInformation + vbYesNo)}
        << QStringList{"TEORIA|10|20|0", "UNO DUE TRE QUATTRO CINQUE SEI SETTE OTTO|1|2.5|3", "FAD|4|5|6"};
    // argomento plays no part for the tools, whose second row is PROIETTORE. This question also
    // has no blank before its line break, unlike the iter one.
    QTest::newRow("tools: Yes deletes")
        << "GrdStrum" << "PRATICA" << false << QVariantList{vbYes}
        << QStringList{box("Strumenti dei corsi", "Confermi cancellazione di\r\nPROIETTORE...",
                           vbInformation + vbYesNo)}
        << QStringList{"PC|1"};
    // The loss is noticed after the user has confirmed, so the warning comes second. The result is
    // the same as for a normal deletion.
    QTest::newRow("iter: already deleted elsewhere, the warning")
        << "GrdIter" << "PRATICA" << true << QVariantList{vbYes, vbOK}
        << QStringList{box(ConfermaIter, "Confermi cancellazione di \r\nPRATICA...", vbInformation + vbYesNo),
                       GiaEliminato}
        << QStringList{"TEORIA|10|20|0", "FAD|4|5|6"};
}

// The second row is deleted; the grid is read again, its first row current.
void TestRigheCorso::elimina()
{
    QFETCH(QString, griglia);
    QFETCH(QString, argomento);
    QFETCH(bool, altrove);
    QFETCH(QVariantList, risposte);
    QFETCH(QStringList, finestre);
    QFETCH(QStringList, dopo);
    FixtureCorsi fx;
    auto f = corsoConRighe(fx, argomento);
    scegliRiga(*f, griglia, 1);
    if (altrove)
        eliminaAltrove(fx, griglia);
    accoda(risposte);

    premi(*f, "cmdCanc", griglia);

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), finestre);
    // Yes reads the grid again and puts it on its first row, even when the row was already gone.
    // No leaves the chosen row current.
    confrontaGriglia(*f, griglia, dopo, risposte.first() == vbYes ? 0 : 1);
}

void TestRigheCorso::erroreInScrittura_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("Retry asks again from the description") << int(vbRetry);
    QTest::newRow("Cancel closes the form") << int(vbCancel);
}

// A write that the database refuses: nothing of it stays.
void TestRigheCorso::erroreInScrittura()
{
    QFETCH(int, risposta);
    FixtureCorsi fx;
    auto f = corsoConRighe(fx);
    // The trigger makes the insertion of one topic fail and lets the others through. It tests for
    // capitals because the description is converted before it is stored: guasto arrives as GUASTO.
    // Being temporary, it belongs to the connection and not to the database.
    fx.ambiente.esegui("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiIter WHEN NEW.Argomento = 'GUASTO' "
                       "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    const QStringList prima = righe("GrdIter");
    // The fifth answer is for the error box, which appears after the four questions, when the row
    // is written.
    accoda({"guasto", "1", "1", "1", risposta});
    if (risposta == vbRetry)
        accoda({"buono", "1", "2", "3"});

    premi(*f, "cmdIns", "GrdIter");

    const QList<DialoghiScriptati::Finestra> mostrate = DialoghiScriptati::mostrate();
    // Four questions and the error box make 5; Retry adds four more questions and makes 9.
    QCOMPARE(mostrate.size(), risposta == vbRetry ? 9 : 5);
    QCOMPARE(mostrate.at(4).titolo, QString("InsNewIter - Accesso concorrente"));
    QCOMPARE(mostrate.at(4).stile, vbRetryCancel + vbExclamation);
    if (risposta == vbRetry) {
        // Retry does not write the same values again: all four are asked for anew, and the row
        // stored is the one of the second round.
        QCOMPARE(descrivi(mostrate.mid(5)), QStringList{DescrizioneIter} + OreIter);
        QCOMPARE(righe("GrdIter"), prima + QStringList{"BUONO|1|2|3"});
        // After Retry the form goes on working with its courses still open.
        QVERIFY(f->rsQryCorsi().aperto());
    } else {
        QCOMPARE(righe("GrdIter"), prima);
        // Cancel closes both the rows and the list of courses and drops the filter. The form
        // object can still be examined, because f owns it after its window has closed.
        QVERIFY(!DE().rs("CorsiIter").aperto());
        QVERIFY(!f->rsQryCorsi().aperto());
        QVERIFY(f->rsQryCorsi().Filter().isEmpty());
    }
}

// dopo is what the second attempt must store; after the first one the rows must be as they were.
void TestRigheCorso::baseDatiOccupata_data()
{
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("altrove");  // the row was deleted elsewhere and is stored again
    QTest::addColumn<QVariantList>("risposte");
    QTest::addColumn<QStringList>("dopo");

    QTest::newRow("iter: a row added") << "GrdIter" << "cmdIns" << false << QVariantList{"nuova", "1", "2", "3"}
                                       << QStringList{"TEORIA|10|20|0", "PRATICA|1|2.5|3", "FAD|4|5|6", "NUOVA|1|2|3"};
    QTest::newRow("tools: a row changed") << "GrdStrum" << "cmdMod" << false << QVariantList{"lavagna", "3"}
                                          << QStringList{"PC|1", "LAVAGNA|3"};
    QTest::newRow("iter: a row deleted elsewhere, stored again")
        << "GrdIter" << "cmdMod" << true << QVariantList{"nuovo", "5", "6", "7"}
        << QStringList{"TEORIA|10|20|0", "FAD|4|5|6", "NUOVO|5|6|7"};
}

// A row command while another workstation holds the database for writing: Cancel on its
// box keeps the form with the title typed there and writes nothing; once the lock is
// free the same command stores the row.
void TestRigheCorso::baseDatiOccupata()
{
    QFETCH(QString, griglia);
    QFETCH(QString, comando);
    QFETCH(bool, altrove);
    QFETCH(QVariantList, risposte);
    QFETCH(QStringList, dopo);
    FixtureCorsi fx;
    // A second writer needs a database that both sides can open, so it is opened before the course
    // and its rows are written.
    fx.ambiente.apriDBCondiviso();
    auto f = corsoConRighe(fx);
    rendiAttivo(*f);
    // This title is typed and not saved. It serves as the mark that the form was neither closed
    // nor read again.
    box(*f, "txtDenCorso")->setText("TITOLO DI QUESTA POSTAZIONE");
    scegliRiga(*f, griglia, 1);
    if (altrove)
        eliminaAltrove(fx, griglia);
    const QStringList prima = righe(griglia);
    // The lock is taken when the object is built. The optional lets each case choose that moment,
    // and it is released before the form and the fixture are destroyed.
    std::optional<ScritturaAltrui> altra;
    accoda(risposte);
    // The lock starts as Yes is answered. The form has by then found that the row is gone, so the
    // write that meets the lock is the new insertion. Taken earlier, it would stop the command
    // before that question.
    if (altrove)
        DialoghiScriptati::accoda(vbYes, [&altra] { altra.emplace(); });
    else
        altra.emplace();
    // This answers the box about the busy database, the last one of the first attempt. It has to
    // be queued after the row's answers.
    DialoghiScriptati::accoda(vbCancel);
    premi(*f, comando, griglia);

    QVERIFY2(BoxBaseDatiOccupata(DialoghiScriptati::ultima()), qPrintable(DialoghiScriptati::ultima().testo));
    // No answer is left, so the command stopped at that box and did not try again by itself.
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QVERIFY(f->isVisible());
    QVERIFY(f->rsQryCorsi().aperto());
    QCOMPARE(box(*f, "txtDenCorso")->text(), QString("TITOLO DI QUESTA POSTAZIONE"));
    // The typed title is still just on screen: the stored course has its old one.
    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), QString("CORSO 0001"));
    QCOMPARE(righe(griglia), prima);

    // The command is repeated without choosing a row again, so the choice made before the first
    // attempt must have survived Cancel.
    altra->rilascia();
    DialoghiScriptati::pulisci();
    accoda(risposte);
    // The row stored again brings its question and its confirmation this time; the other two cases
    // end without a box.
    if (altrove)
        accoda({vbYes, vbOK});
    premi(*f, comando, griglia);
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(righe(griglia), dopo);
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TestRigheCorso)
#include "tst_righecorso.moc"
