// A box that refuses what a field holds and names it, as the user meets it: he types a
// bad value into the field, clicks the window's button, answers the box; the keys are
// then in the field with the refused character selected, or the cursor at the end of the
// text, never the whole text selected, and BackSpace takes away one character. A table
// across the windows whose checks name a field.
#include "Componen.h"
#include "DialoghiScriptati.h"
#include "DomandaCompilata.h"
#include "FinestraModale.h"
#include "FixtureCorsi.h"
#include "MenuDiProva.h"
#include "MsgBox.h"
#include "Operator.h"
#include "SelComp.h"
#include "frmAziendeInteressate.h"
#include "frmInet.h"
#include "frmMailAggInst.h"
#include "frmOpzioni.h"

#include <QAction>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

using NellaFinestra = std::function<void(QWidget&)>;
// Opens the window as the user opens it, runs the step in it and closes it.
using Apertura = std::function<void(const NellaFinestra&)>;

// The window closed as a test leaves it, without its exit's question.
void chiudi(QWidget& finestra)
{
    static_cast<QDialog&>(finestra).QDialog::done(QDialog::Rejected);
}

template <class Finestra>
Apertura dalMenu(const char* pulsante)
{
    return [pulsante](const NellaFinestra& passo) {
        quandoAppare<Finestra>([passo](Finestra& f) {
            passo(f);
            chiudi(f);
        });
        c<QAbstractButton>(FormMain(), pulsante)->click();
    };
}

const Apertura SedeLegale = [](const NellaFinestra& passo) {
    quandoAppare<Operator>([passo](Operator& sezione) {
        quandoAppare<Componen>([passo](Componen& f) {
            passo(f);
            chiudi(f);
        });
        c<QAbstractButton>(sezione, "cmdSedeLeg")->click();
        chiudi(sezione);
    });
    c<QAbstractButton>(FormMain(), "cmdOpe")->click();
};

// The course form on its first course, on the page of the field.
Apertura corso(int pagina)
{
    return [pagina](const NellaFinestra& passo) {
        quandoAppare<SelComp>([passo, pagina](SelComp& picker) {
            quandoAppare<Corsi>([passo, pagina](Corsi& f) {
                QTRY_VERIFY(!f.PrimaAttivazione);
                schede(f)->setCurrentIndex(pagina);
                passo(f);
                chiudi(f);
            });
            c<QAbstractButton>(picker, "cmdConfer")->click();
        });
        c<QAbstractButton>(FormMain(), "cmdCorsi")->click();
    };
}

// The window that a button of another window opens modally.
template <class Finestra>
const Apertura daUnPulsante = [](const NellaFinestra& passo) {
    quandoAppare<Finestra>([passo](Finestra& f) {
        passo(f);
        chiudi(f);
    });
    Finestra(&FormMain()).exec();
};

void clic(QWidget& finestra, const char* pulsante)
{
    QTest::mouseClick(c<QAbstractButton>(finestra, pulsante), Qt::LeftButton);
}

struct Caso {
    const char* nome;
    Apertura apri;
    const char* casella;
    QString digitato;
    std::function<void(QWidget&)> controlla; // the window's button that checks
    QString messaggio;
    QString selezionato;   // the refused character; "": the cursor at the end, nothing selected
    QString dopoBackspace; // the text once BackSpace is pressed
};

const std::vector<Caso>& casi()
{
    static const std::vector<Caso> elenco = {
        {"Invio della domanda, virgola", daUnPulsante<frmInet>, "txFrom", "mario,rossi@example.it",
         [](QWidget& f) { clic(f, "Cmd_Send"); }, "L'indirizzo e-mail non può contenere virgole.", ",",
         "mariorossi@example.it"},
        {"indirizzo e-mail richiesto, barra", daUnPulsante<frmMailAggInst>, "txtEMail", "mario/rossi@example.it",
         [](QWidget& f) { clic(f, "imgConferma"); }, "L'indirizzo e-mail non può contenere il carattere '/'.", "/",
         "mariorossi@example.it"},
        {"Opzioni, seconda chiocciola", dalMenu<frmOpzioni>("cmdOpzioni"), "txtEMail", "mario@rossi@example.it",
         [](QWidget& f) { clic(f, "cmdSalva"); }, "L'indirizzo e-mail non può contenere più di 1 carattere '@'.",
         "@", "mario@rossiexample.it"},
        {"Sede Legale, PEC senza provider", SedeLegale, "txtPEC", "sede@pec.",
         [](QWidget& f) { clic(f, "cmdSalva"); },
         "Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)", "", "sede@pec"},
        {"Sede Legale, punti consecutivi nella PEC", SedeLegale, "txtPEC", "sede@pec..it",
         [](QWidget& f) { clic(f, "cmdSalva"); }, "L'indirizzo e-mail non può contenere punti consecutivi.", ".",
         "sede@pec.it"},
        {"Sede Legale, persona di riferimento vuota", SedeLegale, "txtRiferimento", "",
         [](QWidget& f) { clic(f, "cmdSalva"); }, "Inserire la persona di riferimento.", "", ""},
        {"Sezione 1.1, giorno di nascita", dalMenu<Operator>("cmdOpe"), "txtGGLeg", "32",
         [](QWidget& f) { clic(f, "cmdSalva"); }, "Data di nascita del legale\nrappresentante non valida", "", "3"},
        {"Sezione 2, addetti", dalMenu<frmAziendeInteressate>("cmdPianoArea"), "txNumAddetti", "0",
         [](QWidget& f) { c<QAction>(f, "Salva")->trigger(); },
         "E' necessario indicare il numero degli addetti dell'azienda", "", ""},
        {"corso, durata", corso(1), "txtDurataOre", "250", [](QWidget& f) { clic(f, "cmdSalva"); },
         "La DURATA in ore del corso deve essere compresa tra 30 e 200", "", "25"},
        {"corso, denominazione vuota", corso(0), "txtDenCorso", "", [](QWidget& f) { clic(f, "cmdSalva"); },
         "Inserire la DENOMINAZIONE del corso", "", ""},
    };
    return elenco;
}

// What the field shows once the refusal's box is answered.
struct Esito {
    bool entrato = false; // the user's click had put the keys in the field
    bool fuoco = false;
    QString selezionato;
    int cursore = -1;
    QString testo;
    QString dopoBackspace;
};

// The user clicks into the field, replaces its text with his own, clicks the button.
Esito rifiutato(QWidget& finestra, const Caso& caso)
{
    QLineEdit* campo = box(finestra, caso.casella);
    campo->setFocus(Qt::MouseFocusReason);
    // The window may take the activation, and the field the keys, a moment later; what
    // the field does on entering it settles before the user types.
    const bool entrato = QTest::qWaitFor([campo] { return campo->hasFocus(); });
    QTest::qWait(20);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, caso.digitato);
    DialoghiScriptati::accoda(vbOK);
    caso.controlla(finestra);
    QCoreApplication::processEvents();
    Esito e{entrato, QApplication::focusWidget() == campo, campo->selectedText(), campo->cursorPosition(),
            campo->text()};
    QTest::keyClick(campo, Qt::Key_Backspace);
    e.dopoBackspace = campo->text();
    return e;
}

} // namespace

class TestFuocoPerCorreggere : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void dopoIlRifiuto_data();
    void dopoIlRifiuto();
};

void TestFuocoPerCorreggere::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
}

void TestFuocoPerCorreggere::dopoIlRifiuto_data()
{
    QTest::addColumn<int>("riga");
    for (int i = 0; i < int(casi().size()); ++i)
        QTest::newRow(casi().at(i).nome) << i;
}

void TestFuocoPerCorreggere::dopoIlRifiuto()
{
    QFETCH(int, riga);
    const Caso& caso = casi().at(riga);
    FixtureCorsi fx;
    preparaDomanda(fx);
    apriMenu();
    Esito e;
    caso.apri([&](QWidget& f) { e = rifiutato(f, caso); });

    QVERIFY(e.entrato);
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::ultima().testo, caso.messaggio);
    QVERIFY(e.fuoco);
    QCOMPARE(e.testo, caso.digitato);
    QCOMPARE(e.selezionato, caso.selezionato);
    if (caso.selezionato.isEmpty())
        QCOMPARE(e.cursore, int(caso.digitato.size()));
    QCOMPARE(e.dopoBackspace, caso.dopoBackspace);
}

QTEST_MAIN(TestFuocoPerCorreggere)
#include "tst_fuocopercorreggere.moc"
