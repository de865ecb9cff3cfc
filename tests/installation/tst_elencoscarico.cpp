// The list of the promoting subjects to download: the request it builds (singles and
// ranges, their order and limits), the numbers as the list keeps them, and the window's
// boxes, limits, removal and confirmation; the help of the update's windows.
#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "FrmScaricoAziende.h"
#include "MsgBox.h"
#include "ParametriScarico.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "VoceOperatore.h"
#include "frmFlagAgg.h"

#include <QListWidget>
#include <QProgressBar>
#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

// "A 1" stands for the line of subject 1 of group A.
QStringList righe(const QStringList& soggetti)
{
    // The group is the first character and the number starts from the third, so the short form
    // works for one-letter groups with a single blank.
    QStringList elenco;
    for (const QString& s : soggetti)
        elenco << VoceOperatore(s.left(1), s.mid(2));
    return elenco;
}

// Both ends are included; a start above the end gives an empty list.
QStringList intervallo(const QString& gruppo, int da, int a)
{
    QStringList elenco;
    for (int n = da; n <= a; ++n)
        elenco << gruppo + " " + QString::number(n);
    return elenco;
}

// Every other number: no two lines consecutive.
QStringList singoli(int quanti)
{
    QStringList elenco;
    for (int i = 0; i < quanti; ++i)
        elenco << "A " + QString::number(2 * i + 1);
    return elenco;
}

// Each pair is two neighbouring numbers followed by a gap: 1 and 2, 4 and 5, 7 and 8. The gap
// keeps the pairs from merging, so the result is as many ranges as asked, with twice as many
// lines.
QStringList coppie(int quante)
{
    QStringList elenco;
    for (int i = 0; i < quante; ++i)
        elenco << intervallo("B", 3 * i + 1, 3 * i + 2);
    return elenco;
}

QListWidget* lista(QWidget& f)
{
    return controllo<QListWidget>(f, "LstElenco");
}

// The keys are added to whatever the boxes already hold, so they must be empty beforehand. After a
// refused insertion the text stays, and the caller has to clear it.
void inserisci(QWidget& f, const char* gruppo, const char* numero)
{
    QTest::keyClicks(casella(f, "TxtGrup"), gruppo);
    QTest::keyClicks(casella(f, "TxtOper"), numero);
    pulsante(f, "CmdIns")->click();
}

// Goes through the same button as the single insertion; which boxes are filled decides what is
// inserted.
void inserisciRange(QWidget& f, const char* gruppo, const char* da, const char* a)
{
    QTest::keyClicks(casella(f, "TxtGr1"), gruppo);
    QTest::keyClicks(casella(f, "Txtda1"), da);
    QTest::keyClicks(casella(f, "Txta1"), a);
    pulsante(f, "CmdIns")->click();
}

void clicca(QListWidget* l, int riga, Qt::KeyboardModifiers tasti = {})
{
    // The click goes to the viewport, which is the widget that receives the list's mouse events
    // and the one the item's rectangle refers to. The row must be in view for its centre to be a
    // point that can be clicked.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, tasti, l->visualItemRect(l->item(riga)).center());
}

} // namespace

// Lets the outcome travel through the test data columns. It has to stand at global scope, hence
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(ParametriScarico::Esito)

class TestElencoScarico : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parametri_data();
    void parametri();
    void numeroSoggetto_data();
    void numeroSoggetto();
    void inserimentiERange();
    void caselleEsclusive();
    void limiteDelleRighe();
    void cancellaLeRigheScelte();
    void conferma_data();
    void conferma();
    void annullaEFinestraSenzaTitolo();
    void aiuto();

private:
    // Declared before the window so that it is also destroyed after it, the same order that
    // cleanup() follows.
    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<FrmScaricoAziende> f_;
};

void TestElencoScarico::init()
{
    // Each test gets a new environment and a new window, so the list starts empty and no dialog of
    // an earlier test is counted.
    ambiente_ = std::make_unique<Ambiente>(QString(), false);
    f_ = std::make_unique<FrmScaricoAziende>();
    f_->show();
    // The tests that click on lines need the list laid out on screen to have valid positions.
    QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
}

void TestElencoScarico::cleanup()
{
    f_.reset();
    ambiente_.reset();
}

void TestElencoScarico::parametri_data()
{
    QTest::addColumn<QStringList>("soggetti");
    QTest::addColumn<ParametriScarico::Esito>("esito");
    // An empty body means that only the outcome is compared, as in the rows that probe the limits.
    QTest::addColumn<QByteArray>("corpo");
    using E = ParametriScarico::Esito;
    // 1, 2 and 3 join into one range. A 7 and B 8 stay single although their numbers follow each
    // other, because a range cannot cross groups. The singles are written first even though the
    // range comes earlier in the list.
    QTest::newRow("singoli prima dei range, senza & in testa")
        << QStringList{"A 1", "A 2", "A 3", "A 7", "B 8"} << E::Creati << QByteArray("g=A&c=7&g=B&c=8&grda=A&da=1&a=3");
    QTest::newRow("9 e 10 di gruppi diversi") << QStringList{"A 9", "B 10"} << E::Creati
                                               << QByteArray("g=A&c=9&g=B&c=10");
    QTest::newRow("due vicini fanno un range") << QStringList{"C 41", "C 42"} << E::Creati
                                               << QByteArray("grda=C&da=41&a=42");
    QTest::newRow("solo range") << intervallo("A", 1, 3) + intervallo("A", 5, 6) << E::Creati
                                << QByteArray("grda=A&da=1&a=3&grda=A&da=5&a=6");
    // The limits count ranges and singles, not subjects: 5000 lines in a row are one range.
    QTest::newRow("5000 di seguito, un range") << intervallo("D", 1, 5000) << E::Creati
                                               << QByteArray("grda=D&da=1&a=5000");
    QTest::newRow("100 singoli") << singoli(100) << E::Creati << QByteArray();
    QTest::newRow("101 singoli") << singoli(101) << E::TroppiSingoli << QByteArray();
    QTest::newRow("50 range") << coppie(50) << E::Creati << QByteArray();
    // Both limits are exceeded here, 51 ranges and 101 singles, and the outcome must be the one
    // about ranges.
    QTest::newRow("51 range, prima dei singoli") << coppie(51) + singoli(101) << E::TroppiRange << QByteArray();
    QTest::newRow("elenco vuoto") << QStringList{} << E::ElencoVuoto << QByteArray();
}

// The lines are taken sorted, as the list holds them.
void TestElencoScarico::parametri()
{
    QFETCH(QStringList, soggetti);
    QFETCH(ParametriScarico::Esito, esito);
    QFETCH(QByteArray, corpo);
    QStringList voci = righe(soggetti);
    voci.sort();
    const ParametriScarico p = CreaParametriScarico(voci);
    QCOMPARE(p.esito, esito);
    if (!corpo.isEmpty())
        QCOMPARE(CodificaModulo(p.campi), corpo);
    // A refusal must not leave a partly built request behind.
    if (esito != ParametriScarico::Esito::Creati)
        QVERIFY(p.campi.isEmpty());
}

void TestElencoScarico::numeroSoggetto_data()
{
    QTest::addColumn<QString>("digitato");
    // An empty string and a null one mean different things: an empty box is accepted and gives an
    // empty number, while a comma is refused.
    QTest::addColumn<QString>("numero"); // null: refused
    QTest::newRow("semplice") << "123" << "123";
    QTest::newRow("zeri in testa") << "007" << "7";
    QTest::newRow("solo zeri") << "000" << "0";
    QTest::newRow("spazi ai bordi") << " 12 " << "12";
    QTest::newRow("vuoto") << "" << "";
    QTest::newRow("virgola") << "1,5" << QString();
}

void TestElencoScarico::numeroSoggetto()
{
    QFETCH(QString, digitato);
    QFETCH(QString, numero);
    const std::optional<QString> letto = NumeroSoggetto(digitato);
    // This comparison is what tells the two apart, since QCOMPARE treats a null and an empty
    // QString as equal.
    QCOMPARE(letto.has_value(), !numero.isNull());
    if (letto)
        QCOMPARE(*letto, numero);
}

// Duplicates, ranges over listed numbers, a reversed range, leading zeros, Enter, a
// comma and an empty number; the bar counts the lines.
void TestElencoScarico::inserimentiERange()
{
    FrmScaricoAziende& f = *f_;
    // The group typed in lower case is listed as B. The second range overlaps the first on 2 and
    // 3, so 1 to 3 and 2 to 5 leave five lines, not seven.
    inserisciRange(f, "b", "1", "3");
    inserisciRange(f, "B", "2", "5");
    QCOMPARE(f.Voci(), righe(intervallo("B", 1, 5)));
    // A reversed range adds nothing and raises no message, yet the boxes are emptied as after a
    // normal insertion.
    inserisciRange(f, "B", "9", "7");
    QCOMPARE(f.Voci().size(), 5);
    QCOMPARE(casella(f, "Txtda1")->text(), QString());

    // "007" is listed as A 7, so typing A and 7 again, this time confirmed with Return, must not
    // add a second line.
    inserisci(f, "a", "007");
    QTest::keyClicks(casella(f, "TxtGrup"), "A");
    QTest::keyClicks(casella(f, "TxtOper"), "7");
    QTest::keyClick(casella(f, "TxtOper"), Qt::Key_Return);
    QTest::keyClicks(casella(f, "TxtGr1"), "C");
    QTest::keyClicks(casella(f, "Txtda1"), "10");
    QTest::keyClicks(casella(f, "Txta1"), "11");
    QTest::keyClick(casella(f, "Txta1"), Qt::Key_Enter);
    // One line of A, five of B and two of C make the 8 shown by the bar. A comes first although B
    // was inserted before it: the list keeps itself sorted.
    QCOMPARE(f.Voci(), righe(QStringList{"A 7"} + intervallo("B", 1, 5) + QStringList{"C 10", "C 11"}));
    QCOMPARE(controllo<QProgressBar>(f, "PrgBar")->value(), 8);

    // With no number nothing is inserted and the group stays in its box; the next step relies on
    // that D and types only the number.
    inserisci(f, "D", "");
    QCOMPARE(casella(f, "TxtGrup")->text(), QStringLiteral("D"));
    // The answer is queued before the click, because the message is shown and answered while the
    // click is being handled.
    DialoghiScriptati::accoda(vbOK);
    QTest::keyClicks(casella(f, "TxtOper"), "1,");
    pulsante(f, "CmdIns")->click();
    // A single message also shows that the empty number before it was passed over in silence.
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Carattere non numerico", "Campo Numerico", vbInformation}}));
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("1,"));
    QCOMPARE(f.Voci().size(), 8);
}

// Clicking a line fills the single boxes with its group and number and empties the
// range's; typing into the range's group empties the single boxes.
void TestElencoScarico::caselleEsclusive()
{
    FrmScaricoAziende& f = *f_;
    inserisci(f, "A", "12");
    QTest::keyClicks(casella(f, "TxtGr1"), "B");
    QTest::keyClicks(casella(f, "Txtda1"), "1");
    clicca(lista(f), 0);
    QCOMPARE(casella(f, "TxtGrup")->text(), QStringLiteral("A"));
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("12"));
    QCOMPARE(casella(f, "TxtGr1")->text(), QString());
    QCOMPARE(casella(f, "Txtda1")->text(), QString());
    // Inserting the line just picked changes nothing, because it is already listed.
    pulsante(f, "CmdIns")->click();
    QCOMPARE(f.Voci(), righe({"A 12"}));

    QTest::keyClicks(casella(f, "TxtGrup"), "C");
    QTest::keyClicks(casella(f, "TxtOper"), "3");
    QTest::keyClicks(casella(f, "TxtGr1"), "d");
    QCOMPARE(casella(f, "TxtGrup")->text(), QString());
    QCOMPARE(casella(f, "TxtOper")->text(), QString());
    QCOMPARE(casella(f, "TxtGr1")->text(), QStringLiteral("D"));
}

// 5000 lines at most; a range counts all its numbers, also those listed already.
void TestElencoScarico::limiteDelleRighe()
{
    FrmScaricoAziende& f = *f_;
    const Finestra limite = {"MsgBox", "E' stato raggiunto il limite massimo di operatori scaricabili da Internet",
                             "Attenzione", vbInformation};
    // Leaves room for ten lines. The next range holds ten numbers, all listed already: 4990 and 10
    // make 5000, which is still allowed, and the list does not grow.
    inserisciRange(f, "A", "1", "4990");
    inserisciRange(f, "A", "4981", "4990");
    QCOMPARE(f.Voci().size(), 4990);
    inserisci(f, "B", "1");
    DialoghiScriptati::accoda(vbOK);
    // Only 4991 would be new, but the count takes all ten numbers: 4991 and 10 make 5001, so the
    // range is refused whole.
    inserisciRange(f, "A", "4982", "4991");
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{limite});
    QCOMPARE(casella(f, "Txta1")->text(), QStringLiteral("4991"));
    QCOMPARE(f.Voci().size(), 4991);

    // The refused range is still in its boxes, and typing would be appended to it.
    for (const char* nome : {"TxtGr1", "Txtda1", "Txta1"})
        casella(f, nome)->clear();
    // Eight numbers bring the list to 4999 and the single one after it to exactly 5000, so the
    // next insertion is the first beyond the limit.
    inserisciRange(f, "B", "2", "9");
    inserisci(f, "C", "1");
    QCOMPARE(f.Voci().size(), 5000);
    DialoghiScriptati::accoda(vbOK);
    inserisci(f, "C", "2");
    // The recorded dialogs add up during a test, so the earlier message is expected again beside
    // the new one.
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{limite, limite}));
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("2"));
    QCOMPARE(f.Voci().size(), 5000);
    QCOMPARE(controllo<QProgressBar>(f, "PrgBar")->value(), 5000);
}

void TestElencoScarico::cancellaLeRigheScelte()
{
    FrmScaricoAziende& f = *f_;
    inserisciRange(f, "A", "1", "5");
    QListWidget* l = lista(f);
    clicca(l, 0);
    clicca(l, 2, Qt::ShiftModifier);
    clicca(l, 4, Qt::ControlModifier);
    pulsante(f, "CmdCanc")->click();
    QCOMPARE(f.Voci(), righe({"A 4"}));
    QCOMPARE(casella(f, "TxtGrup")->text(), QString());
    QCOMPARE(casella(f, "TxtOper")->text(), QString());
    QCOMPARE(controllo<QProgressBar>(f, "PrgBar")->value(), 1);
    // Pressed again straight after a removal, the button must not take the remaining line.
    pulsante(f, "CmdCanc")->click();
    QCOMPARE(f.Voci().size(), 1);
}

void TestElencoScarico::conferma_data()
{
    QTest::addColumn<QStringList>("soggetti");
    QTest::addColumn<QString>("messaggio"); // empty: confirmed
    QTest::newRow("confermata") << QStringList{"A 1", "A 2", "B 5"} << QString();
    QTest::newRow("troppi range") << coppie(51) << "Il numero di range indicati è superiore a 50, si prega di unire "
                                                   "uno o più range in un singolo range.";
    QTest::newRow("troppi singoli") << singoli(101) << "Il numero di operatori singoli indicato è superiore a 100, "
                                                       "impossibile continuare.";
}

// A refused list keeps the window open and the request of the last confirmation.
void TestElencoScarico::conferma()
{
    QFETCH(QStringList, soggetti);
    QFETCH(QString, messaggio);
    FrmScaricoAziende& f = *f_;
    // A known starting value makes it visible whether the confirmation changed it or left it
    // alone.
    Stato::SceltaAggiornamento = "aggiornamento";
    // Confirming an empty list does nothing: the window stays open and no message appears.
    pulsante(f, "cmdOk")->click();
    QVERIFY(f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    for (const QString& s : soggetti)
        inserisci(f, qPrintable(s.left(1)), qPrintable(s.mid(2)));
    // Queued only after the insertions, and only when a refusal is expected, so that the answer
    // goes to the confirmation's message.
    if (!messaggio.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdOk")->click();

    if (messaggio.isEmpty()) {
        QVERIFY(!f.isVisible());
        QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("aziende"));
        // B 5 is a single and precedes the range made of A 1 and A 2. The list itself is still
        // whole after the window has closed.
        QCOMPARE(f.DatiRichiesta(), QByteArray("g=B&c=5&grda=A&da=1&a=2"));
        QCOMPARE(f.Voci(), righe(soggetti));
        return;
    }
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", messaggio, "Attenzione", vbExclamation}}));
    QVERIFY(f.isVisible());
    QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("aggiornamento"));
    // Nothing was confirmed before the refusal in this test, so the request is still empty.
    QVERIFY(f.DatiRichiesta().isEmpty());
}

// Only the two buttons close it: Escape does not.
void TestElencoScarico::annullaEFinestraSenzaTitolo()
{
    FrmScaricoAziende& f = *f_;
    // Without a frame there is no title bar, and so no close button on it.
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(f.isVisible());
    // Cancelling must leave its mark in two places: the dialog's result and the shared choice.
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("annulla"));
}

void TestElencoScarico::aiuto()
{
    Stato::FileAiuto = ambiente_->percorso("QZ41VMK.html");
    // The help file is created in the test environment, so that the path set above leads to an
    // existing file.
    QVERIFY(ScriviRigheFile(Stato::FileAiuto, {"<html></html>"}));
    frmFlagAgg scelta;
    // F1 is sent to both windows in turn, and each must open the guide once with the same style
    // value.
    for (QWidget* finestra : std::initializer_list<QWidget*>{f_.get(), &scelta})
        QTest::keyClick(finestra, Qt::Key_F1);
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    for (const Finestra& guida : mostrate) {
        QCOMPARE(guida.tipo, QStringLiteral("MostraGuida"));
        QCOMPARE(guida.stile, 18000);
    }
}

// Unlike a test that only reads files, this one drives real windows and needs the full graphical
// application.
QTEST_MAIN(TestElencoScarico)
#include "tst_elencoscarico.moc"
