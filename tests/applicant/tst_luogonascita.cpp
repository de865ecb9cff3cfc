// Section 1.1's birthplace: the check against the tables when the focus leaves the box,
// the two pickers, the province box that follows them, and the key filters of the
// window's boxes.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "MsgBox.h"
#include "Operator.h"
#include "Sezione11Prova.h"
#include "TabComu.h"
#include "TabNaz.h"

#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

namespace {

const QString TitoloLuogo = QStringLiteral("Verifica Comune/Stato Estero");
const Finestra NonTrovato{"MsgBox",
                          "Il comune/stato estero inserito non è stato trovato nell'elenco\n"
                          "dei comuni italiani/stati esteri. Mantenere la denominazione inserita ?",
                          TitoloLuogo, vbExclamation + vbYesNo};
// The second question, reached only by answering Yes to the first. Yes here leaves the province
// box empty and disabled; No opens it for typing.
const Finestra StatoEstero{"MsgBox",
                           "La denominazione inserita corrisponde ad uno stato estero?\n"
                           "Rispondendo NO la denominazione sarà considerata un comune italiano.",
                           TitoloLuogo, vbInformation + vbYesNo};

// Picks in the window that `premi` opens: the search text, then "Conferma"; an empty
// text presses "Annulla".
template <class Scelta>
void scegliNelSelettore(QPushButton* premi, const QString& ricerca, const QString& casellaRicerca)
{
    // Set up before the click: the callers read the boxes as soon as this function returns, so the
    // picker opens, is used and closes within click().
    quandoAppare<Scelta>([ricerca, casellaRicerca](Scelta& s) {
        if (ricerca.isEmpty()) {
            pulsante(s, "cmdEsci2")->click();
            return;
        }
        casella(s, casellaRicerca)->setText(ricerca);
        pulsante(s, "cmdCerca2")->click();
        // No line is selected by hand: the confirmation takes the one the search stopped at, as
        // "GER" gives GERMANIA.
        pulsante(s, "cmdSele2")->click();
    });
    premi->click();
}

} // namespace

// A test opens its window through apri(), so that it can first choose what the application row
// holds. Questions are answered from a queue filled before the action that raises them.
class TestLuogoNascita : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void verifica_data();
    void verifica();
    void rifiutoRiverificaLoStessoTesto();
    void comuneFuoriElencoConProvinciaDigitata();
    void testoInvariatoOVuotoNonSiVerifica();
    void selettori();
    void selettoreNonFaVerificare();
    void filtriDeiTasti_data();
    void filtriDeiTasti();
    void dueCifre();

private:
    Operator& apri(const QVariantMap& colonne = {});
    // Types the birthplace as the user does: into the box, then on to another box.
    void scriviLuogo(const QString& testo);

    // Declared before the window, so that the window is destroyed first, in the order cleanup()
    // also follows.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Operator> f_;
};

void TestLuogoNascita::init()
{
    a_ = std::make_unique<Ambiente>();
}

void TestLuogoNascita::cleanup()
{
    f_.reset();
    a_.reset();
}

// The columns are written before the window is built, so they are what it loads as the stored
// application. f_ keeps the window alive for the rest of the test.
Operator& TestLuogoNascita::apri(const QVariantMap& colonne)
{
    prepara(*a_, colonne);
    f_ = mostra<Operator>();
    return *f_;
}

// The box must hold the focus before it can lose it, and losing it is what starts the check.
// setText() sends no key events, so the key filters do not touch the text: " treviso " arrives in
// lower case with its blanks.
void TestLuogoNascita::scriviLuogo(const QString& testo)
{
    casella(*f_, "txtcomleg")->setFocus();
    casella(*f_, "txtcomleg")->setText(testo);
    casella(*f_, "txtLegNome")->setFocus();
}

void TestLuogoNascita::verifica_data()
{
    QTest::addColumn<QString>("luogo");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<bool>("abilitata");
    QTest::newRow("comune") << "PADOVA" << QList<int>{} << "PD" << true;
    // The apostrophe must reach the lookup as part of the name, without ending a quoted text.
    QTest::newRow("con l'apostrofo") << "SANT'ANGELO" << QList<int>{} << "PD" << true;
    QTest::newRow("minuscole e spazi") << " treviso " << QList<int>{} << "TV" << true;
    // Found among the foreign states alone, the name needs no question: the province box is
    // emptied and disabled at once.
    QTest::newRow("solo stato estero") << "COSTA D'AVORIO" << QList<int>{} << "" << false;
    QTest::newRow("in nessuna tabella, stato estero") << "ATLANTIDE" << QList<int>{vbYes, vbYes} << "" << false;
    // Taken as a pattern, "SAN%" would match SANT'ANGELO. It must match nothing and raise both
    // questions, like any unknown name.
    QTest::newRow("jolly letterali") << "SAN%" << QList<int>{vbYes, vbYes} << "" << false;
}

void TestLuogoNascita::verifica()
{
    QFETCH(QString, luogo);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, provincia);
    QFETCH(bool, abilitata);
    Operator& f = apri();
    // The answers are queued first because the questions appear while scriviLuogo() is still
    // moving the focus.
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    scriviLuogo(luogo);
    const QList<Finestra> domande = risposte.isEmpty() ? QList<Finestra>{} : QList<Finestra>{NonTrovato, StatoEstero};
    QCOMPARE(DialoghiScriptati::mostrate(), domande);
    QCOMPARE(casella(f, "txtProvLeg")->text(), provincia);
    QCOMPARE(casella(f, "txtProvLeg")->isEnabled(), abilitata);
    // Even when enabled the box refuses typing, since its province comes from the table; only a
    // municipality missing from the table unlocks it.
    QVERIFY(casella(f, "txtProvLeg")->isReadOnly());
    // Whichever way the check ends, it must leave both tables closed.
    QVERIFY(!DE().rs("Comuni").aperto());
    QVERIFY(!DE().rs("StatiEsteri").aperto());
}

// No gives the focus back, and the next move asks again with the same text.
void TestLuogoNascita::rifiutoRiverificaLoStessoTesto()
{
    Operator& f = apri();
    DialoghiScriptati::accoda(vbNo);
    scriviLuogo("ATLANTIDE");
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{NonTrovato});
    // scriviLuogo() had sent the focus to txtLegNome, so finding it here shows that the refusal
    // brought it back.
    QCOMPARE(QApplication::focusWidget(), casella(f, "txtcomleg"));

    DialoghiScriptati::accoda(vbNo);
    // The text is not written again: a refused name does not count as checked, so moving the focus
    // is enough to ask once more. mostrate() lists both rounds, each with the first question
    // alone.
    casella(f, "txtLegNome")->setFocus();
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{NonTrovato, NonTrovato}));
}

// A municipality missing from the table: the province box takes the typing (upper case,
// two characters) and the save stores both.
void TestLuogoNascita::comuneFuoriElencoConProvinciaDigitata()
{
    Operator& f = apri();
    // Yes keeps the name, No says that it is not a foreign state, which makes it an Italian
    // municipality.
    DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbNo);
    scriviLuogo("BORGO NUOVO");
    QLineEdit* provincia = casella(f, "txtProvLeg");
    // The focus ends on the province box, not on txtLegNome where scriviLuogo() sent it, so the
    // user can type the province straight away.
    QCOMPARE(QApplication::focusWidget(), provincia);
    QVERIFY(provincia->isEnabled());
    QVERIFY(!provincia->isReadOnly());
    QCOMPARE(provincia->text(), QString());
    // Real key events this time: "t" and "v" become "TV", and the "x" is dropped as a third
    // character.
    QTest::keyClicks(provincia, "tvx");
    QCOMPARE(provincia->text(), QStringLiteral("TV"));

    pulsante(f, "cmdSalva")->click();
    // Still the two questions of before: saving neither repeats the check nor shows a box of its
    // own.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 2);
    QCOMPARE(domanda()["LegComNasc"].toString(), QStringLiteral("BORGO NUOVO"));
    QCOMPARE(domanda()["LegProvNasc"].toString(), QStringLiteral("TV"));
}

void TestLuogoNascita::testoInvariatoOVuotoNonSiVerifica()
{
    // ATLANTIDE is in neither table, yet it was loaded with the application: entering and leaving
    // the box without a change must raise no question.
    Operator& f = apri({{"LegComNasc", "ATLANTIDE"}, {"LegProvNasc", "XX"}});
    casella(f, "txtcomleg")->setFocus();
    casella(f, "txtLegNome")->setFocus();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    // Puts the box in the state a foreign state leaves behind. Emptying the birthplace must then
    // clear the stored "XX" and enable the box again, without asking.
    casella(f, "txtProvLeg")->setEnabled(false);
    scriviLuogo("");
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(casella(f, "txtProvLeg")->text(), QString());
    QVERIFY(casella(f, "txtProvLeg")->isEnabled());
}

// A foreign state empties and greys the province box; a municipality afterwards fills
// it and makes it usable again; Annulla changes nothing.
void TestLuogoNascita::selettori()
{
    Operator& f = apri();
    QLineEdit* luogo = casella(f, "txtcomleg");
    QLineEdit* provincia = casella(f, "txtProvLeg");
    scegliNelSelettore<TabNaz>(pulsante(f, "cmdStatoEstero"), "GER", "txtRicNaz");
    QCOMPARE(luogo->text(), QStringLiteral("GERMANIA"));
    QCOMPARE(provincia->text(), QString());
    QVERIFY(!provincia->isEnabled());
    QCOMPARE(Stato::StatoEsteroCodice, QStringLiteral("Z112"));

    // Starts from the disabled box left by GERMANIA, so this pick must both fill the province and
    // enable the box.
    scegliNelSelettore<TabComu>(pulsante(f, "cmdComuNasc"), "SANTA", "txtRicComu");
    QCOMPARE(luogo->text(), QStringLiteral("SANTA LUCIA"));
    QCOMPARE(provincia->text(), QStringLiteral("PD"));
    QVERIFY(provincia->isEnabled());
    QCOMPARE(Stato::ComuneScelto.Codice, QStringLiteral("I221"));
    QCOMPARE(Stato::ComuneScelto.Cap, QStringLiteral("35030"));

    // An empty search text makes the helper press "Annulla" in each picker; name and province must
    // stay those of SANTA LUCIA.
    scegliNelSelettore<TabNaz>(pulsante(f, "cmdStatoEstero"), "", "txtRicNaz");
    scegliNelSelettore<TabComu>(pulsante(f, "cmdComuNasc"), "", "txtRicComu");
    QCOMPARE(luogo->text(), QStringLiteral("SANTA LUCIA"));
    QCOMPARE(provincia->text(), QStringLiteral("PD"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!DE().rs("QryComuniProv").aperto());
}

// The picker takes the activation from a box holding a name of neither table: no
// check then; the next move between the window's controls checks the picked name.
void TestLuogoNascita::selettoreNonFaVerificare()
{
    Operator& f = apri();
    casella(f, "txtcomleg")->setFocus();
    casella(f, "txtcomleg")->setText("ATLANTIDE");
    scegliNelSelettore<TabNaz>(pulsante(f, "cmdStatoEstero"), "FRA", "txtRicNaz");
    // No answer was queued, and the unknown name left in the box raised no question when the
    // picker opened.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(casella(f, "txtcomleg")->text(), QStringLiteral("FRANCIA"));
    // A move between two boxes of the same window does run the check; FRANCIA is a known state, so
    // it passes in silence.
    casella(f, "txtcomleg")->setFocus();
    casella(f, "txtLegNome")->setFocus();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!casella(f, "txtProvLeg")->isEnabled());
}

void TestLuogoNascita::filtriDeiTasti_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("avviso");  // the refused key's box
    const QString cancelletto = "Non è possibile inserire il carattere #.";
    QTest::newRow("maiuscole") << "txtcomleg" << "san polo" << "SAN POLO" << "";
    QTest::newRow("cancelletto, maiuscole") << "txtLegNome" << "a#b" << "AB" << cancelletto;
    // The IBAN box refuses "#" as the name box does but leaves the case alone: "it#6" gives "it6",
    // where "a#b" gives "AB".
    QTest::newRow("cancelletto, lettere invariate") << "txtContIBAN" << "it#6" << "it6" << cancelletto;
    QTest::newRow("punto in virgola") << "txtAnnCC" << "1.5" << "1,5" << "";
    QTest::newRow("lettera in una casella numerica") << "txtGGLeg" << "1a" << "1" << "Carattere non numerico";
}

void TestLuogoNascita::filtriDeiTasti()
{
    QFETCH(QString, nome);
    QFETCH(QString, tasti);
    QFETCH(QString, testo);
    QFETCH(QString, avviso);
    Operator& f = apri();
    QLineEdit* c = casella(f, nome);
    // Whatever the application loaded would otherwise precede the typed keys and spoil the
    // comparison.
    c->clear();
    // An answer is queued only for rows with a refused key. Each of them holds one such key, so
    // exactly one box is expected, and the keys after it must still arrive.
    if (!avviso.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    QTest::keyClicks(c, tasti);
    QCOMPARE(c->text(), testo);
    QCOMPARE(DialoghiScriptati::mostrate().size(), avviso.isEmpty() ? 0 : 1);
    if (!avviso.isEmpty())
        QCOMPARE(DialoghiScriptati::ultima().testo, avviso);
}

// Day and month are padded to two digits when the focus leaves them, so "3" becomes "03". The year
// is left as typed: "7" stays "7".
void TestLuogoNascita::dueCifre()
{
    Operator& f = apri();
    for (const char* nome : {"txtGGLeg", "txtMMLeg"}) {
        QLineEdit* c = casella(f, nome);
        c->setFocus();
        c->setText("3");
        casella(f, "txtLegNome")->setFocus();
        QCOMPARE(c->text(), QStringLiteral("03"));
    }
    casella(f, "txtAAAALeg")->setFocus();
    casella(f, "txtAAAALeg")->setText("7");
    casella(f, "txtLegNome")->setFocus();
    QCOMPARE(casella(f, "txtAAAALeg")->text(), QStringLiteral("7"));
}

QTEST_MAIN(TestLuogoNascita)
#include "tst_luogonascita.moc"
