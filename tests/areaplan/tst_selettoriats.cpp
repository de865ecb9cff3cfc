// The pickers of the association's members and their seats: the territorial-area rule
// (the applicant's legal seat counting wherever it lies), the refusals, the seat list's
// columns, the preselections, the lead box, the delivery types offered and kept, and
// what each way of closing hands back.
#include "FinestraAttiva.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SelCompoATS.h"
#include "SelOpeATS.h"

#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

// Joins what the seat picker hands back into one string, seat|type|lead, so a single comparison
// covers all three: seat 2 with type F as lead gives "2|F|x", and the last part is empty when the
// member is not the lead.
QString consegnaSede()
{
    return Stato::ComponenteATS + "|" + Stato::TipoErogazioneATS + "|" + (Stato::CapofilaATS ? "x" : "");
}

// Sets the globals SelCompoATS opens on, so it has to run before the window is shown. Seat and
// type go in through the Griglia variables and come back in ComponenteATS and TipoErogazioneATS,
// while CapofilaATS serves both ways: a value set here stays in the result unless the picker
// overwrites it.
void membro(const QString& gruppo, const QString& operatore, const QString& sede, const QString& tipo, bool capofila)
{
    Stato::GrupOpeATS = gruppo;
    Stato::OperatoreATS = operatore;
    Stato::ComponenteGrigliaATS = sede;
    Stato::TipoErogazioneGrigliaATS = tipo;
    Stato::CapofilaATS = capofila;
}

} // namespace

// Qt Test runs init and cleanup around each data row, not just around each function, so a row can
// change tables and globals without the next one seeing it.
class TestSelettoriATS : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void operatori();
    void sceltaOperatore_data();
    void sceltaOperatore();
    void registroVuoto();
    void sediDelMembro_data();
    void sediDelMembro();
    void colonneDelleSedi();
    void tipoECapofila_data();
    void tipoECapofila();
    void confermaSenzaSede();
    void chiusuraSelettoreSedi_data();
    void chiusuraSelettoreSedi();

private:
    // Held by pointer because the environment is rebuilt for each row while the test object lives
    // through the whole run.
    std::unique_ptr<Ambiente> a_;
};

void TestSelettoriATS::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

// Releasing here matters for the order: without it, the make_unique in init would build the new
// environment before the assignment destroyed the old one, and the two would overlap.
void TestSelettoriATS::cleanup()
{
    a_.reset();
}

void TestSelettoriATS::operatori()
{
    auto f = mostra<SelOpeATS>();
    QComboBox* c = controllo<QComboBox>(*f, "cmbOpe");
    // Entries read group, operator and name, parted by two blanks, and are ordered by group first:
    // B 1234 stands before C 20. sceltaOperatore finds and splits entries by this exact form.
    QCOMPARE(voci(c), (QStringList{"A  10  ALFA FORMAZIONE", "B  1234  BETA SERVIZI", "C  20  L'ARTE DEL FARE",
                                   "D  123  ENTE DI PROVA", "D  300  DELTA"}));
    QCOMPARE(c->currentIndex(), 0);
    // The recordset is already closed while the window is still on show, so the filled list does
    // not lean on an open cursor.
    QVERIFY(!DE().rs("CorsiOper").aperto());
    QCOMPARE(f->windowTitle(), QStringLiteral("Selezionare componente ATS"));
}

// The last column is group|operator as left in the globals, so a lone "|" means that nothing was
// handed back.
void TestSelettoriATS::sceltaOperatore_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<bool>("accettato");
    QTest::addColumn<QString>("consegnato");
    QTest::newRow("seggi nell'area") << "4" << "A  10  ALFA FORMAZIONE" << true << "A|10";
    QTest::newRow("nessuna sede nell'area") << "4" << "B  1234  BETA SERVIZI" << false << "|";
    // Area 3 is used twice: it accepts the applicant D 123 and refuses A 10, which shows that the
    // exception for the legal seat belongs to the applicant and not to the area.
    QTest::newRow("richiedente con la sola sede legale fuori area") << "3" << "D  123  ENTE DI PROVA" << true
                                                                     << "D|123";
    QTest::newRow("altro operatore, area senza sedi") << "3" << "A  10  ALFA FORMAZIONE" << false << "|";
    // With province 0 the two rows share group D and differ in the operator, so matching the group
    // alone is not enough to count as the applicant.
    QTest::newRow("provincia 0: solo il richiedente") << "0" << "D  123  ENTE DI PROVA" << true << "D|123";
    QTest::newRow("provincia 0: nessun altro") << "0" << "D  300  DELTA" << false << "|";
}

void TestSelettoriATS::sceltaOperatore()
{
    QFETCH(QString, area);
    QFETCH(QString, voce);
    QFETCH(bool, accettato);
    QFETCH(QString, consegnato);
    Stato::ProvDomanda = area;
    auto f = mostra<SelOpeATS>();
    QComboBox* c = controllo<QComboBox>(*f, "cmbOpe");
    // findText gives -1 for a text that is not in the list, which would clear the choice; the
    // entries in the data rows must therefore match to the letter, double blanks included.
    c->setCurrentIndex(c->findText(voce));
    // The answer has to be waiting before the click, because the box comes up while the click is
    // being handled. It is queued just for the rows that expect a refusal.
    if (!accettato)
        DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfer")->click();
    QCOMPARE(Stato::GrupOpeATS + "|" + Stato::OperatoreATS, consegnato);
    QCOMPARE(f->isVisible(), !accettato);
    if (accettato)
        return;
    // Splitting on two blanks leaves the single blanks inside a name alone: "B  1234  BETA
    // SERVIZI" gives "B" and "1234", hence "B-1234" in the message.
    const QString codice = voce.section("  ", 0, 0) + "-" + voce.section("  ", 1, 1);
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "L'ente selezionato, " + codice
                                   + ", non ha sedi nell'ambito territoriale indicato nella domanda.",
                               "Operatore non selezionabile", vbInformation}}));
}

// Nothing to confirm: Conferma does nothing and says nothing.
void TestSelettoriATS::registroVuoto()
{
    // Emptied after init has prepared the tables and before the picker is shown, since the list is
    // filled at opening.
    CorsiDB().Execute("DELETE FROM CorsiOper");
    auto f = mostra<SelOpeATS>();
    pulsante(*f, "cmdConfer")->click();
    QVERIFY(f->isVisible());
    QCOMPARE(Stato::GrupOpeATS, QString());
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>());
}

// `sede` is the seat the grid already holds, `codici` the seat codes expected in the list and
// `scelta` the position of the preselected one, -1 for none. Seat "2" in the list 1, 2 gives
// position 1.
void TestSelettoriATS::sediDelMembro_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("sede");
    QTest::addColumn<QStringList>("codici");
    QTest::addColumn<int>("scelta");
    QTest::newRow("due sedi nell'area, la seconda scelta") << "A" << "10" << "4" << "2" << QStringList{"1", "2"} << 1;
    QTest::newRow("senza sede: nessuna scelta") << "A" << "10" << "4" << "0" << QStringList{"1", "2"} << -1;
    QTest::newRow("richiedente: la sede legale fuori area") << "D" << "123" << "4" << "1" << QStringList{"1", "2"}
                                                            << 0;
    // Compared with the row above, area 3 drops seat 2 and keeps seat 1: the applicant's legal
    // seat is listed under both areas, its other seat under area 4 alone.
    QTest::newRow("richiedente in un'area senza sue sedi") << "D" << "123" << "3" << "0" << QStringList{"1"} << -1;
}

void TestSelettoriATS::sediDelMembro()
{
    QFETCH(QString, gruppo);
    QFETCH(QString, operatore);
    QFETCH(QString, area);
    QFETCH(QString, sede);
    QFETCH(QStringList, codici);
    QFETCH(int, scelta);
    Stato::ProvDomanda = area;
    membro(gruppo, operatore, sede, "", false);
    auto f = mostra<SelCompoATS>();
    QComboBox* c = controllo<QComboBox>(*f, "cmbCompo");
    QStringList letti;
    // The code is what precedes the first blank, so the check does not depend on the padding or on
    // the name: "1     - CIVETTA ..." yields "1".
    for (const QString& v : voci(c))
        letti << v.section(' ', 0, 0);
    QCOMPARE(letti, codici);
    QCOMPARE(c->currentIndex(), scelta);
}

// Code, name and address at fixed places: a name of 20 characters ends with a blank,
// a longer one is cut with "."; a code of more than 5 characters stands whole.
void TestSelettoriATS::colonneDelleSedi()
{
    // Six values for three placeholders: the trailing 3 is the number of values per row, so two
    // seats are inserted, 2 and 123456.
    esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Indirizzo) "
           "VALUES ('C', 20, ?, 'SO', ?, 'L407', ?)",
           {2, "ABCDEFGHIJKLMNOPQRST", "VIA VENTI", 123456, "ABCDEFGHIJKLMNOPQRSTU", "VIA LUNGA"}, 3);
    membro("C", "20", "0", "", false);
    auto f = mostra<SelCompoATS>();
    QComboBox* c = controllo<QComboBox>(*f, "cmbCompo");
    // The code is padded to 5 places and the name to 21, each followed by " - ". A name of 21
    // characters becomes its first 20 plus ".", again 21 places, so the address stays aligned; the
    // six-digit code moves the rest of its line one place to the right.
    QCOMPARE(voci(c), (QStringList{"1     - CIVETTA               - VIA C - ASOLO",
                                   "2     - ABCDEFGHIJKLMNOPQRST  - VIA VENTI - TREVISO",
                                   "123456 - ABCDEFGHIJKLMNOPQRST. - VIA LUNGA - TREVISO"}));
    // Columns made of blanks line up only in a fixed-pitch font. QFont tells what was asked for
    // and QFontInfo what the system matched, and either is accepted, so the test does not hang on
    // the fonts installed.
    QVERIFY(c->font().fixedPitch() || QFontInfo(c->font()).fixedPitch());
}

// `capofila` is the value going in and `consegnato` the result, so a row can show the picker
// changing it: A 10 goes in as lead and comes out as "2|F|".
void TestSelettoriATS::tipoECapofila_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("capofila");
    QTest::addColumn<int>("voceTipo");
    QTest::addColumn<bool>("casellaVisibile");
    QTest::addColumn<QString>("consegnato");
    QTest::newRow("richiedente capofila, nessun tipo") << "D" << "123" << "" << true << 0 << true << "2|F|x";
    QTest::newRow("richiedente, tipo N") << "D" << "123" << "N" << false << 1 << true << "2|N|";
    QTest::newRow("altro membro: mai capofila") << "A" << "10" << "F" << true << 0 << false << "2|F|";
    // A type outside the two offered leaves the list without a choice (-1), and confirming must
    // then keep the stored L instead of blanking it.
    QTest::newRow("tipo L non offerto: resta L") << "A" << "10" << "L" << false << -1 << false << "2|L|";
}

void TestSelettoriATS::tipoECapofila()
{
    QFETCH(QString, gruppo);
    QFETCH(QString, operatore);
    QFETCH(QString, tipo);
    QFETCH(bool, capofila);
    QFETCH(int, voceTipo);
    QFETCH(bool, casellaVisibile);
    QFETCH(QString, consegnato);
    // Seat 2 is preselected so that Conferma has a seat to hand back; with "0" it would stop at
    // the message tested in confermaSenzaSede.
    membro(gruppo, operatore, "2", tipo, capofila);
    auto f = mostra<SelCompoATS>();
    QComboBox* tipi = controllo<QComboBox>(*f, "CmbTipoEroga");
    QCOMPARE(voci(tipi), (QStringList{"F - Formazione", "N - No formazione"}));
    QCOMPARE(tipi->currentIndex(), voceTipo);
    // isVisible is false for any child of a closed window, so the box has to be checked before the
    // click on Conferma.
    QCOMPARE(spunta(*f, "chkCapofila")->isVisible(), casellaVisibile);
    QCOMPARE(spunta(*f, "chkCapofila")->isChecked(), casellaVisibile && capofila);
    pulsante(*f, "cmdConfer")->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(consegnaSede(), consegnato);
}

// Unlike the operator picker on an empty list, which stays silent, the seat picker says that
// nothing is chosen, remains open and leaves ComponenteATS empty.
void TestSelettoriATS::confermaSenzaSede()
{
    membro("A", "10", "0", "", false);
    auto f = mostra<SelCompoATS>();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfer")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Nessuna componente selezionata.", TitoloProgramma(), vbOKOnly}}));
    QVERIFY(f->isVisible());
    QCOMPARE(Stato::ComponenteATS, QString());
}

void TestSelettoriATS::chiusuraSelettoreSedi_data()
{
    QTest::addColumn<QString>("modo");
    QTest::newRow("Annulla") << "Annulla";
    QTest::newRow("chiusura") << "chiusura";
    QTest::newRow("Esc") << "Esc";
}

void TestSelettoriATS::chiusuraSelettoreSedi()
{
    QFETCH(QString, modo);
    membro("A", "10", "2", "F", false);
    // Starts from a real seat, so the "0" found at the end can only have been written while
    // closing. "0" is the same value that stands for no seat when the picker opens.
    Stato::ComponenteATS = "2";
    auto f = mostra<SelCompoATS>();
    // Esc is sent to the seat list and not to the window, so that row also covers a key that must
    // travel up from a child control.
    if (modo == QLatin1String("Annulla"))
        pulsante(*f, "cmdAnnul")->click();
    else if (modo == QLatin1String("chiusura"))
        f->close();
    else
        QTest::keyClick(controllo<QComboBox>(*f, "cmbCompo"), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(Stato::ComponenteATS, QStringLiteral("0"));
}

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestSelettoriATS)
#include "tst_selettoriats.moc"
