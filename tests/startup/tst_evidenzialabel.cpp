// The main menu's hover help, label clicks, web links, clock and calendar.
#include "Ambiente.h"
#include "Collegamenti.h"
#include "DialoghiScriptati.h"
#include "Immagini.h"
#include "IndirizzoWeb.h"
#include "Main.h"
#include "MsgBox.h"
#include "OpzioniMenu.h"
#include "Puntatore.h"
#include "Stato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <QUrl>
#include <QtTest>

namespace {

// Ends in a slash because the paths are appended straight to it, both in the INI text and in the
// expected addresses.
const QString Servizi = QStringLiteral("http://127.0.0.1:47180/servizi/siti/");
const QColor Rosso(255, 0, 0);
const QColor Blu(0, 0, 255);
// The box that cmdOpe gives while Stato::NumDomaCorrente is 0; compared whole, so a changed
// wording in the menu must be changed here too.
const QString TestoCancello = QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");
// The hover text of cmdOpe. The tests that then move elsewhere use it as the known text that must
// stay or be cleared.
const QString TestoOpe = QStringLiteral("Compilazione Sezione 1.2 - Scheda Soggetto Attuatore");

// The addresses that the menu had the system open, whether the hourglass was on
// meanwhile, and whether the system manages to open them.
QList<QUrl> aperti;
// Holds the finding of the latest opening. It stays false when nothing is opened, which is what
// the "FSE, No" row expects.
bool clessidraDuranteApertura = false;
bool aperturaRiesce = true;

// Takes the place of the real opener while a test runs, so no browser starts. It must look at the
// cursor during the call, because the menu has taken the hourglass away again by the time the
// click returns.
bool registraApertura(const QUrl& indirizzo)
{
    aperti << indirizzo;
    const QCursor* puntatore = QApplication::overrideCursor();
    // With no override cursor in force Qt returns null, which counts here as no hourglass.
    clessidraDuranteApertura = puntatore && puntatore->shape() == Qt::WaitCursor;
    return aperturaRiesce;
}

// A null `kalvor` leaves the key out, while an empty one writes "Kalvor=" with no value. The two
// cases differ only by isNull(), so a caller must not turn one into the other.
QString iniConCollegamenti(const QString& kalvor)
{
    return Ambiente::iniPredefinito() + "\n[Collegamenti]\n" + (kalvor.isNull() ? QString() : "Kalvor=" + kalvor + "\n")
           + "Regione=" + Servizi + "regione/formaz/\n" + "FSE=" + Servizi + "fse/\n" + "Ministero=" + Servizi
           + "ministero/";
}

// Delivers the enter event directly and synchronously, with no pointer movement: the menu has
// reacted when this returns. No leave event goes to the control entered before, so its highlight
// can only be taken away by the menu's reaction to the next control.
void entra(QWidget* controllo)
{
    QEnterEvent evento(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(controllo, &evento);
}

// Reads the colour for the label's current state; a disabled label would answer with its disabled
// colour.
QColor colore(const QLabel* etichetta)
{
    return etichetta->palette().color(QPalette::WindowText);
}

void coloraDiRosso(QLabel* etichetta)
{
    QPalette tavolozza = etichetta->palette();
    // Without a colour group the call sets active, inactive and disabled alike, so `colore` finds
    // red whatever state the label is in.
    tavolozza.setColor(QPalette::WindowText, Rosso);
    etichetta->setPalette(tavolozza);
}

} // namespace

// Each test row runs on its own environment and its own loaded menu, never shown on screen. Events
// are sent straight to the controls, and the results are read from the label palettes and fonts,
// the status panels, the scripted dialogs and the list filled by `registraApertura`.
class TestEvidenziaLabel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void passaggioMostraIlTesto_data();
    void passaggioMostraIlTesto();
    void effettiSecondoLeOpzioni_data();
    void effettiSecondoLeOpzioni();
    void soloLeEtichetteDelMenuTornanoNormali();
    void aggiornaDisabilitatoConservaIlSuoAspetto();
    void fuoriDaiPulsanti_data();
    void fuoriDaiPulsanti();
    void clicSullEtichettaEseguePulsante_data();
    void clicSullEtichettaEseguePulsante();
    void orologio();
    void calendarioMostratoENascosto();
    void collegamento_data();
    void collegamento();
    void collegamentoNonApribile_data();
    void collegamentoNonApribile();

private:
    void caricaMenu(const QString& ini);
    // Null when no QLabel has that object name, for example when the name is a button's. The
    // callers use the result unchecked.
    QLabel* etichetta(const QString& nome) const { return menu_->findChild<QLabel*>(nome); }
    // Looks for a plain QWidget, so a data row may name a button, a label, a panel or the
    // calendar.
    QWidget* controllo(const QString& nome) const { return menu_->findChild<QWidget*>(nome); }
    // Panel 2 carries the hover help; the clock is in panel 3.
    QString testoStato() const { return menu_->PannelloStato(2)->text(); }

    // Declared before `menu_` so that it is destroyed after it, the same order that `cleanup`
    // follows.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Main> menu_;
    // The opener found by `init`, put back by `cleanup`.
    bool (*apriOriginale_)(const QUrl&) = nullptr;
};

void TestEvidenziaLabel::init()
{
    apriOriginale_ = std::exchange(ApriIndirizzoWeb, &registraApertura);
    aperti.clear();
    clessidraDuranteApertura = false;
    aperturaRiesce = true;
    // Options saved by an earlier test must not decide the effects here, so the defaults are saved
    // again before the menu is loaded.
    OpzioniMenu::SalvaOpzioniMenu({});
    caricaMenu(iniConCollegamenti(Servizi + "kalvor/"));
}

void TestEvidenziaLabel::cleanup()
{
    // The menu was loaded on this environment's database, so it goes first.
    menu_.reset();
    a_.reset();
    // These are the buttons that the click test registers. Its handlers refer to a list local to
    // that test, so none may stay registered after it.
    for (PulsanteMenu p : {PulsanteMenu::cmdOpe, PulsanteMenu::cmdPianoArea, PulsanteMenu::cmdAggInst})
        RegistraFinestraMenu(p, {});
    ApriIndirizzoWeb = apriOriginale_;
}

void TestEvidenziaLabel::caricaMenu(const QString& ini)
{
    // `init` has already loaded a menu when a test calls this again with another INI; the old one
    // must not outlive its environment.
    menu_.reset();
    a_ = std::make_unique<Ambiente>(ini);
    a_->apriDB();
    menu_ = std::make_unique<Main>();
    menu_->Form_Load();
    // An hourglass left from the load would spoil the link tests: they would see a wait cursor
    // that the click did not set, and would find an override cursor at the end.
    Puntatore::Normale();   // as the first activation leaves it
}

// `controllo` is what the pointer enters, `evidenziata` the label that must light up. For a button
// they differ: entering cmdSelDoma lights Label8.
void TestEvidenziaLabel::passaggioMostraIlTesto_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("evidenziata");
    QTest::addColumn<QString>("testo");
    QTest::newRow("cmdSelDoma") << "cmdSelDoma" << "Label8"
                                << "Inserimento/Cancellazione/Selezione Domanda da compilare";
    QTest::newRow("Label10") << "Label10" << "Label10"
                             << "Compilazione Sezione 1 - Scheda Operatore (dati anagrafici Sede Legale)";
    QTest::newRow("cmdAggInst") << "cmdAggInst" << "lblAggiorna"
                                << "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti "
                                   "dei corsi";
    QTest::newRow("cmdBackup: la didascalia") << "cmdBackup" << "Label16" << "Salvataggio/ Recupero Dati";
    QTest::newRow("Label20") << "Label20" << "Label20"
                             << "Avvia il programma di Posta Elettronica  per contattare l'Assistenza K.V.R.";
    QTest::newRow("cmdEsci") << "cmdEsci" << "Label15" << "Esci a Windows";
}

// With the default options (colour only) the caption label turns red, the one
// highlighted before turns blue again.
void TestEvidenziaLabel::passaggioMostraIlTesto()
{
    QFETCH(QString, controllo);
    QFETCH(QString, evidenziata);
    QFETCH(QString, testo);
    // The fetched variable hides the method of the same name, hence `this->`. Entering cmdOpe
    // first lights Label9, so that its blue at the end shows a highlight taken away and not one
    // that never was.
    entra(this->controllo("cmdOpe"));
    entra(this->controllo(controllo));
    QCOMPARE(testoStato(), testo);
    QCOMPARE(colore(etichetta(evidenziata)), Rosso);
    QVERIFY(!etichetta(evidenziata)->font().bold());
    QVERIFY(!etichetta(evidenziata)->font().underline());
    QCOMPARE(colore(etichetta("Label9")), Blu);
}

// The columns follow the order of the saved options: underline, bold, colour. Each effect is tried
// alone, besides none and all three.
void TestEvidenziaLabel::effettiSecondoLeOpzioni_data()
{
    QTest::addColumn<bool>("sottolinea");
    QTest::addColumn<bool>("aumenta");
    QTest::addColumn<bool>("cambia");
    QTest::newRow("tutte spente") << false << false << false;
    QTest::newRow("solo colore") << false << false << true;
    QTest::newRow("solo grassetto") << false << true << false;
    QTest::newRow("solo sottolineato") << true << false << false;
    QTest::newRow("tutte accese") << true << true << true;
}

// The options saved by the options dialog apply to the next hover. The label
// highlighted before (with every effect) loses only the effects that are on now.
void TestEvidenziaLabel::effettiSecondoLeOpzioni()
{
    QFETCH(bool, sottolinea);
    QFETCH(bool, aumenta);
    QFETCH(bool, cambia);
    // With the three effects on, Label8 has one of each to lose at the next hover.
    OpzioniMenu::SalvaOpzioniMenu({true, true, true});
    entra(controllo("Label8"));
    OpzioniMenu::SalvaOpzioniMenu({sottolinea, aumenta, cambia});
    entra(controllo("cmdOpe"));

    QCOMPARE(testoStato(), TestoOpe);
    const QLabel* nuova = etichetta("Label9");
    // In the row "solo colore" Label9 turns red but neither bold nor underlined, while Label8 goes
    // back to blue and stays bold and underlined.
    QCOMPARE(colore(nuova) == Rosso, cambia);
    QCOMPARE(nuova->font().bold(), aumenta);
    QCOMPARE(nuova->font().underline(), sottolinea);
    const QLabel* precedente = etichetta("Label8");
    QCOMPARE(colore(precedente) == Rosso, !cambia);
    QCOMPARE(precedente->font().bold(), !aumenta);
    QCOMPARE(precedente->font().underline(), !sottolinea);
}

// The web links and the print-advice label return to normal; the titles, the header,
// the status bar and the wait panel keep their look. The print advice has no hover help.
void TestEvidenziaLabel::soloLeEtichetteDelMenuTornanoNormali()
{
    OpzioniMenu::SalvaOpzioniMenu({true, true, true});
    const QStringList tornano = {"lblKalvor", "lblMinistero", "Label17"};
    const QStringList restano = {"Label3", "lblDenOpe", "LblCont", "StBarProduttore"};
    // Painted by hand, since these labels are not highlighted by a hover here: a label that the
    // reset touches turns blue, one that it passes over stays red.
    for (const QString& nome : tornano + restano)
        coloraDiRosso(etichetta(nome));
    entra(controllo("Label8"));
    for (const QString& nome : tornano) {
        QCOMPARE(colore(etichetta(nome)), Blu);
        QVERIFY(!etichetta(nome)->font().bold());
    }
    for (const QString& nome : restano)
        QCOMPARE(colore(etichetta(nome)), Rosso);
    // Label4 is bold by design; a reset that cleared bold from it as well would spoil the title.
    QVERIFY(etichetta("Label4")->font().bold());

    // Entering these two changes nothing: Label8 stays lit and its text stays in the status bar,
    // as if the pointer had not moved.
    entra(controllo("Label17"));
    entra(controllo("cmdProvaStampa"));
    QCOMPARE(colore(etichetta("Label8")), Rosso);
    QCOMPARE(testoStato(), QStringLiteral("Inserimento/Cancellazione/Selezione Domanda da compilare"));
}

// The reset passes over lblAggiorna while its button is disabled. Only the button is disabled
// here, so the label's colour is still read from its enabled state. Once the button is enabled
// again, the next hover turns the label blue.
void TestEvidenziaLabel::aggiornaDisabilitatoConservaIlSuoAspetto()
{
    entra(controllo("lblAggiorna"));
    QCOMPARE(colore(etichetta("lblAggiorna")), Rosso);
    controllo("cmdAggInst")->setEnabled(false);
    entra(controllo("Label8"));
    QCOMPARE(colore(etichetta("lblAggiorna")), Rosso);
    controllo("cmdAggInst")->setEnabled(true);
    entra(controllo("Label9"));
    QCOMPARE(colore(etichetta("lblAggiorna")), Blu);
}

void TestEvidenziaLabel::fuoriDaiPulsanti_data()
{
    QTest::addColumn<QString>("controllo");   // empty: the menu's background
    QTest::addColumn<bool>("testoResta");
    QTest::newRow("sfondo") << "" << false;
    // Over these controls the highlight goes but the help text stays, unlike the background, which
    // clears both.
    for (const char* nome : {"Label3", "Label4", "Label5", "SSPanel1", "SSPanel2", "SSPanel3", "calendario"})
        QTest::newRow(nome) << QString::fromLatin1(nome) << true;
}

void TestEvidenziaLabel::fuoriDaiPulsanti()
{
    QFETCH(QString, controllo);
    QFETCH(bool, testoResta);
    entra(this->controllo("cmdOpe"));
    if (controllo.isEmpty()) {
        menu_->resize(900, 640);
        // The menu is not shown, so its layout is applied by hand; otherwise the children would
        // not yet be placed for the 900 by 640 size.
        menu_->layout()->activate();
        const QPoint sfondo(2, 2);
        // The point has to lie on the menu itself, in the margin of the layout, or the row would
        // not test the background.
        QVERIFY(!menu_->childAt(sfondo));
        QMouseEvent movimento(QEvent::MouseMove, sfondo, menu_->mapToGlobal(sfondo), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        // The background is noticed through mouse movement over the form, not through an enter
        // event.
        QCoreApplication::sendEvent(menu_.get(), &movimento);
    } else {
        entra(this->controllo(controllo));
    }
    QCOMPARE(testoStato(), testoResta ? TestoOpe : QString());
    QCOMPARE(colore(etichetta("Label9")), Blu);
}

// `domanda` 0 means that no application is selected and brings up the gate box; 41 lets the click
// through. `aperte` lists the buttons whose window must open.
void TestEvidenziaLabel::clicSullEtichettaEseguePulsante_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("domanda");
    QTest::addColumn<bool>("aggiornaDisabilitato");
    QTest::addColumn<QStringList>("aperte");
    QTest::addColumn<bool>("cancello");
    QTest::newRow("Label9 senza domanda: il cancello") << "Label9" << 0 << false << QStringList{} << true;
    QTest::newRow("Label9") << "Label9" << 41 << false << QStringList{"cmdOpe"} << false;
    QTest::newRow("Label1") << "Label1" << 41 << false << QStringList{"cmdPianoArea"} << false;
    QTest::newRow("lblAggiorna") << "lblAggiorna" << 41 << false << QStringList{"cmdAggInst"} << false;
    QTest::newRow("lblAggiorna disabilitata") << "lblAggiorna" << 41 << true << QStringList{} << false;
    QTest::newRow("Label17: nessun pulsante") << "Label17" << 41 << false << QStringList{} << false;
}

void TestEvidenziaLabel::clicSullEtichettaEseguePulsante()
{
    QFETCH(QString, nome);
    QFETCH(int, domanda);
    QFETCH(bool, aggiornaDisabilitato);
    QFETCH(QStringList, aperte);
    QFETCH(bool, cancello);
    QStringList eseguite;
    // Registered handlers stand where the windows would open and record just the button's name, so
    // the comparison below also catches a second run or the wrong button.
    RegistraFinestraMenu(PulsanteMenu::cmdOpe, [&eseguite] { eseguite << "cmdOpe"; });
    RegistraFinestraMenu(PulsanteMenu::cmdPianoArea, [&eseguite] { eseguite << "cmdPianoArea"; });
    RegistraFinestraMenu(PulsanteMenu::cmdAggInst, [&eseguite] { eseguite << "cmdAggInst"; });
    Stato::NumDomaCorrente = domanda;
    if (aggiornaDisabilitato) {
        // Label and button are disabled together; Qt does not hand mouse clicks to a disabled
        // widget.
        controllo("cmdAggInst")->setEnabled(false);
        controllo("lblAggiorna")->setEnabled(false);
    }
    if (cancello)
        DialoghiScriptati::accoda(vbOK);
    QTest::mouseClick(etichetta(nome), Qt::LeftButton);
    QCOMPARE(eseguite, aperte);
    QCOMPARE(DialoghiScriptati::mostrate().size(), cancello ? 1 : 0);
    if (cancello)
        QCOMPARE(DialoghiScriptati::ultima(),
                 (DialoghiScriptati::Finestra{"MsgBox", TestoCancello, "Funzione non disponibile", vbExclamation}));
}

void TestEvidenziaLabel::orologio()
{
    auto* timer = menu_->findChild<QTimer*>("Timer");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Emptied so that the text checked below can only come from the call to Timer_Timer, not from
    // the loading of the menu.
    menu_->PannelloStato(3)->clear();
    // The time is taken before and after the call: if the minute turns from 10:59 to 11:00 in
    // between, either text is accepted.
    const QString prima = QTime::currentTime().toString("hh:mm");
    menu_->Timer_Timer();
    const QString dopo = QTime::currentTime().toString("hh:mm");
    const QString mostrato = menu_->PannelloStato(3)->text();
    QVERIFY2(mostrato == prima || mostrato == dopo, qPrintable(mostrato));
}

void TestEvidenziaLabel::calendarioMostratoENascosto()
{
    auto* calendario = menu_->findChild<QCalendarWidget*>("calendario");
    QLabel* freccia = etichetta("lblCalendario");
    QCOMPARE(calendario->selectedDate(), QDate::currentDate());
    // Each round checks the state first and then clicks to reach the next one: hidden, shown,
    // hidden.
    for (bool mostrato : {false, true, false}) {
        // isHidden() tells the calendar's own state; isVisible() would be false throughout, as the
        // menu is not on screen.
        QCOMPARE(calendario->isHidden(), !mostrato);
        QCOMPARE(freccia->text(), mostrato ? QStringLiteral("↑") : QStringLiteral("↓"));
        QCOMPARE(freccia->toolTip(),
                 mostrato ? QStringLiteral("Nascondi calendario") : QStringLiteral("Mostra calendario"));
        QTest::mouseClick(freccia, Qt::LeftButton);
    }
}

void TestEvidenziaLabel::collegamento_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<int>("risposta");
    QTest::newRow("Kalvor") << "lblKalvor" << "Kalvor Valdessa - "
                            << "Collegamento alla pagina principale del Kalvor Valdessa." << Servizi + "kalvor/"
                            << vbYes;
    QTest::newRow("Regione") << "lblRegione" << "Regione Valdessa - "
                             << "Collegamento alla pagina principale della Regione Valdessa (formazione professionale)."
                             << Servizi + "regione/formaz/" << vbYes;
    // The question is asked but answered No, so the list of opened addresses must stay empty and
    // the hourglass must not appear.
    QTest::newRow("FSE, No") << "lblFSE" << "Fondo sociale europeo - "
                             << "Collegamento alla pagina principale del Fondo sociale europeo." << Servizi + "fse/"
                             << vbNo;
    QTest::newRow("Ministero") << "lblMinistero" << "Ministero del lavoro - "
                               << "Collegamento alla pagina principale del Ministero del lavoro."
                               << Servizi + "ministero/" << vbYes;
}

void TestEvidenziaLabel::collegamento()
{
    QFETCH(QString, nome);
    QFETCH(QString, didascalia);
    QFETCH(QString, domanda);
    QFETCH(QString, indirizzo);
    QFETCH(int, risposta);
    // The label shows the address from the INI after its fixed caption, so the user sees where the
    // link leads before clicking.
    QCOMPARE(etichetta(nome)->text(), didascalia + indirizzo);
    DialoghiScriptati::accoda(risposta);
    QTest::mouseClick(etichetta(nome), Qt::LeftButton);
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<DialoghiScriptati::Finestra>{
                 {"MsgBox", domanda + "\nProcedere?", "Collegamento a " + indirizzo, vbYesNo + vbInformation}}));
    // Exactly one opening after Yes, with the address unchanged.
    QCOMPARE(aperti, risposta == vbYes ? QList<QUrl>{QUrl(indirizzo)} : QList<QUrl>{});
    QCOMPARE(clessidraDuranteApertura, risposta == vbYes);
    QVERIFY(!QApplication::overrideCursor());
}

// Where `domanda` is false the address is refused before the user is asked anything. A local file
// or a program path in the INI is refused like a missing address, though with a text that names
// it.
void TestEvidenziaLabel::collegamentoNonApribile_data()
{
    QTest::addColumn<QString>("indirizzo");   // null: no key in the INI
    QTest::addColumn<bool>("domanda");        // asked before the failure
    QTest::addColumn<QString>("errore");
    QTest::newRow("non impostato") << QString() << false << "Errore 5\nIndirizzo del collegamento non impostato";
    QTest::newRow("vuoto") << "" << false << "Errore 5\nIndirizzo del collegamento non impostato";
    QTest::newRow("file locale") << "file:///etc/passwd" << false
                                 << "Errore 5\nIndirizzo del collegamento non valido: file:///etc/passwd";
    QTest::newRow("programma") << "/usr/bin/xterm" << false
                               << "Errore 5\nIndirizzo del collegamento non valido: /usr/bin/xterm";
    QTest::newRow("il sistema non lo apre") << Servizi + "kalvor/" << true
                                            << "Errore 5\nImpossibile aprire l'indirizzo " + Servizi + "kalvor/";
}

void TestEvidenziaLabel::collegamentoNonApribile()
{
    QFETCH(QString, indirizzo);
    QFETCH(bool, domanda);
    QFETCH(QString, errore);
    caricaMenu(iniConCollegamenti(indirizzo));
    // Matters just to the row that gets as far as the opening; in the others the opener is not
    // reached.
    aperturaRiesce = false;
    if (domanda)
        DialoghiScriptati::accoda(vbYes);
    // Answers are used in the order queued: Yes to the question, if there is one, then OK to the
    // error box.
    DialoghiScriptati::accoda(vbOK);
    QTest::mouseClick(etichetta("lblKalvor"), Qt::LeftButton);
    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), domanda ? 2 : 1);
    QCOMPARE(mostrate.last(), (DialoghiScriptati::Finestra{"MsgBox", errore, "Errore di collegamento", vbCritical}));
    // The attempt counts even though it fails, because `registraApertura` records the address
    // before it returns false.
    QCOMPARE(aperti.size(), domanda ? 1 : 0);
    // The hourglass must be gone after a failure too, not just after a successful opening.
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestEvidenziaLabel)
#include "tst_evidenzialabel.moc"
