// Section 2's window: what it shows of a stored sheet, its check in the fixed order,
// the eight columns it stores and nothing else, leaving without storing, the printed
// application, the courses' totals, a row gone or unreadable, and the menu's button.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraModale.h"
#include "FinestrePromotori.h"
#include "Main.h"
#include "MsgBox.h"
#include "ScatoleAccesso.h"
#include "Sezione11Prova.h"
#include "frmAziendeInteressate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

// Values given to controls, in order: a text for a box, a tick for a check or option.
using Modifiche = QList<std::pair<QString, QVariant>>;
// Lets the data rows of verifica hold a whole list of changes in one column.
Q_DECLARE_METATYPE(Modifiche)

namespace {

// Meets every rule of the check: a name, a number of workers above 0, a size that can be chosen
// and exactly one FINvmk flag. The data rows of verifica start from it and break it, so a new rule
// in the window must be satisfied here first.
const QVariantMap SchedaValida = {{"DenomVKR", "PIANO DI PROVA"}, {"NumAddetti", 12}, {"DimAzienda", "G"},
                                  {"FINvmk2", 1}};
// The columns that "Salva" may write. senzaScheda takes them out of a row, so that whatever is
// left must be equal before and after a save.
const QStringList ColonneScheda = {"DenomVKR", "NumAddetti", "DimAzienda", "FINvmk1",
                                   "FINvmk2",  "FINvmk3",    "PRSvmk1",    "PRSvmk2"};
const Finestra Salvato{"MsgBox", "Salvataggio effettuato con successo.", "Salvataggio dati", vbInformation};

// Works on a copy, so SchedaValida stays as it is, and the second map wins on a shared key: with
// {"DimAzienda", "P"} the result keeps the name, the 12 workers and FINvmk2, and has P in place of
// G.
QVariantMap con(QVariantMap colonne, const QVariantMap& altre)
{
    for (auto i = altre.begin(); i != altre.end(); ++i)
        colonne[i.key()] = i.value();
    return colonne;
}

// Buttons are looked for first, which covers checks and options; a name that is no button is taken
// as a text box. setText() sends no key events, so the filters on typed text are not exercised
// here but in addettiSoloCifre.
void applica(QWidget& f, const Modifiche& modifiche)
{
    for (const auto& [nome, valore] : modifiche) {
        if (auto* pulsante = f.findChild<QAbstractButton*>(nome))
            pulsante->setChecked(valore.toBool());
        else
            casella(f, nome)->setText(valore.toString());
    }
}

// Goes through the action, as the user's command does. Triggering a disabled QAction does nothing,
// which domandaStampata relies on.
void salva(QWidget& f)
{
    controllo<QAction>(f, "Salva")->trigger();
}

// Takes the row by value, so the caller's map keeps its eight columns for the checks that follow.
QVariantMap senzaScheda(QVariantMap riga)
{
    for (const QString& c : ColonneScheda)
        riga.remove(c);
    return riga;
}

// Group, operator and seat are fixed; plan and course number tell the rows of one application
// apart. The hours are those of one trainee, so a course weighs on the total hours as trainees
// times hours.
void inserisciCorso(int numDoma, const char* piano, const char* corso, int allievi, int ore, double costo)
{
    CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, NumAll, "
                      "DurataAnnOre, CostoTotale) VALUES (?, ?, 'D', 123, 1, ?, ?, ?, ?)",
                      {numDoma, piano, corso, allievi, ore, costo});
}

} // namespace

class TestPianoFormativo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void caricamento_data();
    void caricamento();
    void verifica_data();
    void verifica();
    void salvataggio();
    void uscitaSenzaSalvare_data();
    void uscitaSenzaSalvare();
    void domandaStampata();
    void totali_data();
    void totali();
    void rigaCancellata_data();
    void rigaCancellata();
    void erroreDiCaricamento();
    void addettiSoloCifre();
    void dalMenu();

private:
    // Without an argument the window opens on a sheet that could be saved as it stands.
    frmAziendeInteressate& apri(const QVariantMap& colonne = SchedaValida);

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmAziendeInteressate> f_;
};

void TestPianoFormativo::init()
{
    a_ = std::make_unique<Ambiente>();
}

// The window goes before the Ambiente. Tests that build their own local window leave f_ null, and
// resetting it is then harmless.
void TestPianoFormativo::cleanup()
{
    f_.reset();
    a_.reset();
}

// The row is written before the window is created, because the window reads its sheet while
// opening. Tests that need a printed application or courses do these steps themselves, to put
// their own between the two.
frmAziendeInteressate& TestPianoFormativo::apri(const QVariantMap& colonne)
{
    prepara(*a_, colonne);
    f_ = mostra<frmAziendeInteressate>();
    return *f_;
}

void TestPianoFormativo::caricamento_data()
{
    QTest::addColumn<QVariant>("dimensione");
    QTest::addColumn<QVariant>("addetti");
    QTest::addColumn<QString>("spuntata");  // the option ticked, "" for none
    QTest::addColumn<QString>("testoAddetti");
    QTest::newRow("grande") << QVariant("G") << QVariant(12) << "optGrande" << "12";
    QTest::newRow("media") << QVariant("M") << QVariant(250) << "optMedia" << "250";
    QTest::newRow("piccola") << QVariant("P") << QVariant(12) << "optPiccola" << "12";
    QTest::newRow("micro") << QVariant("Y") << QVariant(12) << "optMicro" << "12";
    // A null size and an unknown letter both leave the four options unticked, and a null number of
    // workers shows as "0", just like a stored 0.
    QTest::newRow("nulla, addetti nulli") << QVariant() << QVariant() << "" << "0";
    QTest::newRow("altra lettera, addetti 0") << QVariant("X") << QVariant(0) << "" << "0";
}

// The stored sheet as shown; the two hidden options never show. Leaving asks nothing.
void TestPianoFormativo::caricamento()
{
    QFETCH(QVariant, dimensione);
    QFETCH(QVariant, addetti);
    QFETCH(QString, spuntata);
    QFETCH(QString, testoAddetti);
    // The name is null and must show as an empty box; one flag of each set is stored, so that a
    // check tied to the wrong column is noticed.
    frmAziendeInteressate& f = apri(
        {{"DenomVKR", QVariant()}, {"DimAzienda", dimensione}, {"NumAddetti", addetti}, {"FINvmk3", 1}, {"PRSvmk2", 1}});
    QVERIFY(!f.ChiudiSubito());
    // An empty expected name equals none of the four, so those rows require every option to be
    // unticked.
    for (const char* nome : {"optGrande", "optMedia", "optPiccola", "optMicro"})
        QVERIFY2(opzione(f, nome)->isChecked() == (spuntata == nome), nome);
    // Holds for the rows with P and Y too: there the option is ticked and still not visible.
    QVERIFY(!opzione(f, "optPiccola")->isVisible());
    QVERIFY(!opzione(f, "optMicro")->isVisible());
    QCOMPARE(casella(f, "txNumAddetti")->text(), testoAddetti);
    QCOMPARE(casella(f, "txtDenVKR")->text(), QString());
    // The checks of the second set are named chkPRS1 and chkPRS2, while their columns are PRSvmk1
    // and PRSvmk2.
    QCOMPARE((QList<bool>{spunta(f, "chkFINvmk1")->isChecked(), spunta(f, "chkFINvmk2")->isChecked(),
                          spunta(f, "chkFINvmk3")->isChecked(), spunta(f, "chkPRS1")->isChecked(),
                          spunta(f, "chkPRS2")->isChecked()}),
             (QList<bool>{false, false, true, false, true}));
    QCOMPARE(controllo<QLabel>(f, "lblProposta")->text(), QStringLiteral("900"));
    QCOMPARE(controllo<QLabel>(f, "lblOpePres")->text(), QStringLiteral("123"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    controllo<QAction>(f, "Esci")->trigger();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestPianoFormativo::verifica_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<Modifiche>("modifiche");
    QTest::addColumn<QString>("messaggio");  // "": stored
    QTest::addColumn<QString>("fuoco");

    const QString nome = "E' necessario indicare la denominazione del V.K.R.";
    const QString addetti = "E' necessario indicare il numero degli addetti dell'azienda";
    const QString dimensione = "E' indispensabile scegliere la dimensione dell'impresa";
    const QString finalita = "Selezionare una ed una sola opzione nella sezione 2.1.2 Finalizzazione del VMK";
    // Breaks three rules at once, name, workers and purpose; only the message about the name may
    // appear, which fixes it as the first rule.
    QTest::newRow("nome vuoto, prima di tutto")
        << SchedaValida << Modifiche{{"txtDenVKR", ""}, {"txNumAddetti", "0"}, {"chkFINvmk1", true}} << nome
        << "txtDenVKR";
    // Blanks count as a name: the sheet passes and the three spaces are stored as typed.
    QTest::newRow("nome di soli spazi") << SchedaValida << Modifiche{{"txtDenVKR", "   "}} << "" << "";
    QTest::newRow("addetti 0") << SchedaValida << Modifiche{{"txNumAddetti", "0"}} << addetti << "txNumAddetti";
    QTest::newRow("addetti vuoti") << SchedaValida << Modifiche{{"txNumAddetti", ""}} << addetti << "txNumAddetti";
    // A stored 0 is loaded without complaint and refused only when the sheet is saved, even with
    // nothing changed.
    QTest::newRow("addetti 0 letti") << con(SchedaValida, {{"NumAddetti", 0}}) << Modifiche{} << addetti
                                     << "txNumAddetti";
    // The stored P ticks a hidden option, which the check does not accept as a size; the next row
    // shows that choosing a visible one is enough.
    QTest::newRow("piccola impresa letta") << con(SchedaValida, {{"DimAzienda", "P"}}) << Modifiche{} << dimensione
                                           << "";
    QTest::newRow("piccola impresa, poi media")
        << con(SchedaValida, {{"DimAzienda", "P"}}) << Modifiche{{"optMedia", true}} << "" << "";
    // SchedaValida already has FINvmk2, so one more tick makes two purposes and removing that tick
    // makes none; both are refused with the same message.
    QTest::newRow("due finalità") << SchedaValida << Modifiche{{"chkFINvmk1", true}} << finalita << "";
    QTest::newRow("nessuna finalità") << SchedaValida << Modifiche{{"chkFINvmk2", false}} << finalita << "";
    QTest::newRow("tre finalità") << SchedaValida << Modifiche{{"chkFINvmk1", true}, {"chkFINvmk3", true}} << finalita
                                  << "";
    // The two priorities, unlike the purposes, may be ticked together.
    QTest::newRow("due priorità") << SchedaValida << Modifiche{{"chkPRS1", true}, {"chkPRS2", true}} << "" << "";
}

// The first broken rule alone, nothing stored; a passing sheet is stored.
void TestPianoFormativo::verifica()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(Modifiche, modifiche);
    QFETCH(QString, messaggio);
    QFETCH(QString, fuoco);
    frmAziendeInteressate& f = apri(colonne);
    const QVariantMap prima = domanda();
    applica(f, modifiche);
    // The focus is parked on a box that no rule points to. A rule with a box of its own must move
    // it there, while the rules on size and purpose, with an empty expected name, must leave it
    // where it was.
    casella(f, "txtTotCorsi")->setFocus();
    // One answer serves either outcome, since a save ends in a single box, the refusal or the
    // success.
    DialoghiScriptati::accoda(vbOK);
    salva(f);
    if (messaggio.isEmpty()) {
        QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{Salvato});
        QCOMPARE(domanda()["DenomVKR"], QVariant(casella(f, "txtDenVKR")->text()));
        return;
    }
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", messaggio, "Controllo dati", vbCritical}}));
    QCOMPARE(domanda(), prima);
    QCOMPARE(QApplication::focusWidget()->objectName(), fuoco.isEmpty() ? QStringLiteral("txtTotCorsi") : fuoco);
    QVERIFY(f.isVisible());
}

// The eight columns as the controls hold them, nothing else; the window stays open.
void TestPianoFormativo::salvataggio()
{
    // Starts from Y, whose option is hidden, so that choosing the medium size has to replace it in
    // the stored row.
    frmAziendeInteressate& f = apri(con(SchedaValida, {{"DimAzienda", "Y"}}));
    const QVariantMap prima = domanda();
    // The trailing blank of the name must survive, and "007" must be stored as the number 7.
    applica(f, {{"txtDenVKR", "NUOVO PIANO "},
                {"txNumAddetti", "007"},
                {"optMedia", true},
                {"chkFINvmk2", false},
                {"chkFINvmk3", true},
                {"chkPRS1", true}});
    DialoghiScriptati::accoda(vbOK);
    salva(f);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{Salvato});
    QVERIFY(f.isVisible());
    const QVariantMap dopo = domanda();
    QCOMPARE(senzaScheda(dopo), senzaScheda(prima));
    QCOMPARE((QVariantList{dopo["DenomVKR"], dopo["NumAddetti"], dopo["DimAzienda"], dopo["FINvmk1"], dopo["FINvmk2"],
                           dopo["FINvmk3"], dopo["PRSvmk1"], dopo["PRSvmk2"]}),
             (QVariantList{"NUOVO PIANO ", qlonglong(7), "M", qlonglong(0), qlonglong(0), qlonglong(1), qlonglong(1),
                           qlonglong(0)}));
    QVERIFY(!DE().rs("QryDomande").aperto());
}

void TestPianoFormativo::uscitaSenzaSalvare_data()
{
    QTest::addColumn<bool>("conEsci");
    QTest::newRow("Esci") << true;
    QTest::newRow("chiusura della finestra") << false;
}

// Neither stores nor asks.
void TestPianoFormativo::uscitaSenzaSalvare()
{
    QFETCH(bool, conEsci);
    frmAziendeInteressate& f = apri();
    const QVariantMap prima = domanda();
    // These changes would pass the check, so if leaving the window did save, the row would differ
    // and the comparison would show it.
    applica(f, {{"txtDenVKR", "ALTRO"}, {"optMedia", true}, {"chkPRS1", true}});
    if (conEsci)
        controllo<QAction>(f, "Esci")->trigger();
    else
        f.close();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(domanda(), prima);
}

// The warning before the window, every frame and "Salva" disabled, "Esci" enabled: a
// click on "Salva" shows nothing and the row does not change.
void TestPianoFormativo::domandaStampata()
{
    // The application is marked as printed after its row exists and before the window opens, which
    // is why apri is not used.
    prepara(*a_, con(SchedaValida, {{"PRSvmk2", 1}}));
    rendiCorrente(NumDoma, true);
    const QVariantMap prima = domanda();
    // The warning comes up while the window is being opened, so its answer has to be waiting.
    DialoghiScriptati::accoda(vbOK);
    f_ = mostra<frmAziendeInteressate>();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati\r\n"
                               "dell'elenco Aziende Interessate",
                               "Sezione 2 - Aziende Interessate", vbExclamation}}));
    for (const char* cornice : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
        QVERIFY2(!controllo<QGroupBox>(*f_, cornice)->isEnabled(), cornice);
    QVERIFY(!controllo<QAction>(*f_, "Salva")->isEnabled());
    QVERIFY(controllo<QAction>(*f_, "Esci")->isEnabled());
    // Forgets the warning, so that the empty list below speaks of "Salva" alone.
    DialoghiScriptati::pulisci();
    salva(*f_);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(domanda(), prima);
}

void TestPianoFormativo::totali_data()
{
    QTest::addColumn<bool>("conCorsi");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("nessun corso") << false << QStringList{"0", "0", "0", "0,00"};
    // Trainees are 10 + 5 + 1 = 16; hours 10 x 20 + 5 x 8 + 1 x 1 = 241; cost 1234.5 + 1000 + 0.25
    // = 2234.75, shown with a point for thousands and a comma for decimals.
    QTest::newRow("tre corsi di due piani") << true << QStringList{"3", "16", "241", "2.234,75"};
}

// Every course of the application, whatever its plan; read once at the opening.
void TestPianoFormativo::totali()
{
    QFETCH(bool, conCorsi);
    QFETCH(QStringList, attesi);
    prepara(*a_, SchedaValida);
    // A course of another application, with figures large enough to spoil every total if it were
    // counted.
    inserisciDomanda({{"Domanda", 5}}, 901);
    inserisciCorso(901, "0001", "0001", 99, 99, 99);
    if (conCorsi) {
        inserisciCorso(NumDoma, "0001", "0001", 10, 20, 1234.5);
        inserisciCorso(NumDoma, "0001", "0002", 5, 8, 1000);
        inserisciCorso(NumDoma, "0002", "0001", 1, 1, 0.25);
    }
    f_ = mostra<frmAziendeInteressate>();
    const QStringList caselle = {"txtTotCorsi", "txtTotAllievi", "txtMonteOre", "txtTotSpesaCorsi"};
    QStringList mostrati;
    for (const QString& nome : caselle)
        mostrati << casella(*f_, nome)->text();
    QCOMPARE(mostrati, attesi);
    // Added behind the open window: even after a save the count stays at its first value, 3 and
    // not 4, or 0 and not 1.
    inserisciCorso(NumDoma, "0001", "0009", 1, 1, 1);
    DialoghiScriptati::accoda(vbOK);
    salva(*f_);
    QCOMPARE(casella(*f_, "txtTotCorsi")->text(), attesi.first());
}

void TestPianoFormativo::rigaCancellata_data()
{
    QTest::addColumn<QList<int>>("risposte");
    // One answer for each expected box: Retry runs the save again, which fails in the same way and
    // asks once more.
    QTest::newRow("Annulla") << QList<int>{vbCancel};
    QTest::newRow("Riprova, poi Annulla") << QList<int>{vbRetry, vbCancel};
}

// A row deleted elsewhere, also with nothing changed: Retry/Cancel, never a success.
// Cancel closes the window; nothing is inserted.
void TestPianoFormativo::rigaCancellata()
{
    QFETCH(QList<int>, risposte);
    frmAziendeInteressate& f = apri();
    CorsiDB().Execute("DELETE FROM Domande");
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    salva(f);
    // The same box as many times as there are answers, and no success box among them.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(risposte.size(), RiprovaOAnnulla(ErrRigaNonTrovata)));
    QVERIFY(!f.isVisible());
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toInt(), 0);
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// A row that cannot be read: the error, and the window is not shown; the program goes on.
void TestPianoFormativo::erroreDiCaricamento()
{
    prepara(*a_);
    // No row is inserted for application 901, so the read finds no current record, which is error
    // 3021.
    rendiCorrente(901);
    DialoghiScriptati::accoda(vbOK);
    // Built directly, not through mostra, because the failure is reported by the constructor and
    // ChiudiSubito then tells the caller not to show the window.
    frmAziendeInteressate f;
    QVERIFY(f.ChiudiSubito());
    const Finestra errore = DialoghiScriptati::ultima();
    QCOMPARE(errore.testo, "Errore 3021\n" + ErroreStandard(ErrNessunRecordCorrente).Description());
    QCOMPARE(errore.titolo, QStringLiteral("SEZIONE 2 - Scheda V.K.R."));
    QCOMPARE(errore.stile, vbCritical);
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// Six digits at most, typed or pasted; nothing else gets in. The plan's name in
// capitals, without "#".
void TestPianoFormativo::addettiSoloCifre()
{
    frmAziendeInteressate& f = apri();
    QLineEdit* addetti = casella(f, "txNumAddetti");
    addetti->clear();
    // Of the five characters typed only the two digits stay.
    QTest::keyClicks(addetti, "1a#2.");
    QCOMPARE(addetti->text(), QStringLiteral("12"));
    // A paste with anything but digits is refused whole: the 3 of "3x" does not get in either.
    QApplication::clipboard()->setText("3x");
    addetti->paste();
    QCOMPARE(addetti->text(), QStringLiteral("12"));
    // Pasting after "12" would give 1234567; the seventh digit is cut and the text ends as 123456.
    QApplication::clipboard()->setText("34567");
    addetti->paste();
    QCOMPARE(addetti->text(), QStringLiteral("123456"));
    // Typing "#" in the name opens a box, so an answer is queued before the keys; the letters
    // around it are still taken, as capitals.
    DialoghiScriptati::accoda(vbOK);
    QTest::keyClicks(casella(f, "txtDenVKR"), "a#b");
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Verifica cancelletto"));
    QVERIFY(casella(f, "txtDenVKR")->text().endsWith("AB"));
}

void TestPianoFormativo::dalMenu()
{
    prepara(*a_);
    SalvaVarINI();
    RegistraFinestrePromotori();
    Main menu;
    menu.Form_Load();
    menu.Form_Activate();
    // Drops whatever loading the menu may have shown, so the last check concerns the section's
    // window only.
    DialoghiScriptati::pulisci();
    bool mostrata = false;
    // The click on the menu's button returns only once the modal window has closed, so what to do
    // with the window is arranged beforehand. The flag stays false if the window never appears.
    quandoAppare<frmAziendeInteressate>([&mostrata](frmAziendeInteressate& f) {
        mostrata = f.isModal();
        controllo<QAction>(f, "Esci")->trigger();
    });
    controllo<QAbstractButton>(menu, "cmdPianoArea")->click();
    QVERIFY(mostrata);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // The registrations do not belong to the local menu and would outlast it, so the three buttons
    // are given empty ones.
    for (PulsanteMenu p : {PulsanteMenu::cmdPianoArea, PulsanteMenu::cmdAllega, PulsanteMenu::cmdSoggPromotori})
        RegistraFinestraMenu(p, {});
}

QTEST_MAIN(TestPianoFormativo)
#include "tst_pianoformativo.moc"
