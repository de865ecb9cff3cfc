// The entry checks: e-mail rules, required fields, number formatting, check-box values
// and the help call.
#include "Aiuto.h"
#include "Ambiente.h"
#include "ControlloEmail.h"
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "NumeroErrore.h"
#include "Stato.h"
#include "Validatori.h"

#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <functional>

using DialoghiScriptati::Finestra;

namespace {

// The message of each rule, by its number; 0 is a valid address.
const QStringList MessaggiEmail = {
    "",
    "E' indispensabile indicare un indirizzo e-mail.",
    "L'indirizzo e-mail non può contenere virgole.",
    "L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.",
    "L'indirizzo e-mail non può contenere il carattere '/'.",
    "L'indirizzo e-mail non può contenere punti consecutivi.",
    "L'indirizzo e-mail deve contenere il carattere '@'.",
    "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'",
    "Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)",
    "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)",
    "L'indirizzo e-mail non può contenere più di 1 carattere '@'.",
};
// VerificaEmail has no rule of its own for an empty address: it falls through to the missing '@'.
// So for "" the other checks give message 1 and VerificaEmail gives message 6.
constexpr int RegolaChiocciola = 6;

// Builds the expected boxes of a check that shows one box or none. The empty list for an accepted
// value lets one comparison cover both outcomes, and it fails on an unexpected box as well as on a
// missing one.
QList<Finestra> scatolaSe(bool mostrata, const QString& testo, const QString& titolo, int stile)
{
    return mostrata ? QList{Finestra{"MsgBox", testo, titolo, stile}} : QList<Finestra>{};
}

// Qt keeps override cursors on a stack and each restore takes off just one, hence the loop until
// none is left. An accepted field in campoObbligatorio leaves two on it, which would otherwise
// pass to the next row.
void ripristinaPuntatore()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The help file the installation copies into the program folder, from the source tree.
QString fileAiutoDelProgramma()
{
    // QZ_DATA_DIR must be set for the run; the path goes up from it to the sibling resources
    // folder.
    return qEnvironmentVariable("QZ_DATA_DIR") + "/../resources/QZ41VMK.html";
}

// Collects the anchor names of a page as Qt itself parses them, so a number that merely appears in
// the text or in a link's target doesn't count as a topic.
QStringList ancoreDi(const QString& html)
{
    QTextDocument documento;
    documento.setHtml(html);
    QStringList ancore;
    // Qt stores an anchor's name in the character format of the text it is attached to, so each
    // fragment of each block has to be visited.
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ancore << it.fragment().charFormat().anchorNames();
    }
    return ancore;
}

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test, so each row
// starts with a new window and a new environment.
class TestValidatori : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void regoleEmail_data();
    void regoleEmail();
    void titoloDelControlloEmail();
    void campoObbligatorio_data();
    void campoObbligatorio();
    void formattaNumero_data();
    void formattaNumero();
    void formattaNumeroOltreIlLimiteDelCursore();
    void formattaNumeroDaEventoDiModificaSiAssesta();
    void valoriCheck_data();
    void valoriCheck();
    void aiuto();
    void aiutoConF1();
    void fileAiutoHaOgniContesto();

private:
    // Shows the window and parks the focus on altro_, so that a later focus change can come only
    // from the check under test. Qt gives the focus widget only within an active window, hence the
    // wait. Add the control to be tested to the layout before calling this.
    void mostraFinestra()
    {
        finestra_->show();
        QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
        altro_->setFocus();
        QCOMPARE(QApplication::focusWidget(), altro_);
    }

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<QWidget> finestra_;
    // Owned by finestra_ through its layout and deleted with it, so it is valid only between init
    // and cleanup.
    QLineEdit* altro_ = nullptr;  // holds the focus before each check
};

void TestValidatori::init()
{
    a_ = std::make_unique<Ambiente>(QString(), false);
    finestra_ = std::make_unique<QWidget>();
    altro_ = new QLineEdit;
    (new QVBoxLayout(finestra_.get()))->addWidget(altro_);
}

void TestValidatori::cleanup()
{
    // The widgets go first, while the environment they were made in still exists.
    finestra_.reset();
    ripristinaPuntatore();
    a_.reset();
}

void TestValidatori::regoleEmail_data()
{
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<int>("regola");

    // An address that breaks several rules gets the message of the first one in checking order.
    // For example ",mario rossi@.x" has a comma, a space and "@.", and the comma's rule 2 wins.
    QTest::newRow("valido") << "mario.rossi@example.it" << 0;
    QTest::newRow("maiuscole") << "MARIO@EXAMPLE.IT" << 0;
    QTest::newRow("tabulazione non e' uno spazio") << "mario\t@example.it" << 0;
    // A final dot is refused only when it is the sole dot after the '@': here the one before "it"
    // is enough, while "mario.rossi@example." further down gives rule 8.
    QTest::newRow("punto finale dopo un altro punto") << "mario@example.it." << 0;
    QTest::newRow("vuoto") << "" << 1;
    QTest::newRow("virgola prima di tutto") << ",mario rossi@.x" << 2;
    // The prompt text also has consecutive dots and no '@', but the space is checked before both.
    QTest::newRow("testo predefinito") << "Indirizzo e-mail..." << 3;
    QTest::newRow("spazio iniziale") << " mario@example.it" << 3;
    QTest::newRow("spazio finale") << "mario@example.it " << 3;
    QTest::newRow("barra") << "mario/rossi@example.it" << 4;
    QTest::newRow("punti consecutivi") << "mario..rossi@example.it" << 5;
    QTest::newRow("senza chiocciola") << "mario.rossi.example.it" << 6;
    // "@." is refused even though a good dot follows later in the address.
    QTest::newRow("punto subito dopo la chiocciola") << "mario@.example.it" << 7;
    QTest::newRow("nessun punto dopo la chiocciola") << "mario.rossi@example" << 7;
    QTest::newRow("unico punto in fondo") << "mario.rossi@example." << 8;
    QTest::newRow("inizia con un punto") << ".mario@example.it" << 9;
    QTest::newRow("inizia con la chiocciola") << "@example.it" << 9;
    QTest::newRow("due chiocciole") << "mario@rossi@example.it" << 10;
    QTest::newRow("chiocciola in fondo") << "mario@example.it@" << 10;
    // The dot before the '@' doesn't count, so this fails for want of a dot after it, not for the
    // position of the '@'.
    QTest::newRow("unica chiocciola in fondo") << "mario.rossi@" << 7;
    QTest::newRow("nessun limite di lunghezza") << QString(300, u'm') + "@example.it" << 0;
    // The dot is character 303 (2 + 300 + 1), so the search for the last dot has to reach the real
    // end of the text.
    QTest::newRow("punto finale oltre il 255esimo carattere") << "m@" + QString(300, u'e') + "." << 8;
}

// Every check applies the same rules and shows the same message.
void TestValidatori::regoleEmail()
{
    QFETCH(QString, indirizzo);
    QFETCH(int, regola);
    const QString messaggio = MessaggiEmail[regola];
    const bool rifiutato = regola != 0;

    QCOMPARE(MessaggioRegolaEmail(indirizzo), messaggio);
    QCOMPARE(VerificaEmail(indirizzo), MessaggiEmail[regola == 1 ? RegolaChiocciola : regola]);

    // A variable and not a literal, because ControllaEmail can write the title back, as
    // titoloDelControlloEmail checks.
    QString titolo = "Invio domanda";
    bool esito = false;
    QCOMPARE(scatoleDi(scatolaSe(rifiutato, messaggio, titolo, vbInformation),
                       [&] { esito = ControllaEmail(indirizzo, titolo); }),
             descrivi(scatolaSe(rifiutato, messaggio, "Invio domanda", vbInformation)));
    QCOMPARE(esito, !rifiutato);

    auto* casella = new QLineEdit(indirizzo);
    finestra_->layout()->addWidget(casella);
    mostraFinestra();
    // Running with the flag first false and then true proves that the check sets it in both
    // directions instead of leaving the earlier value.
    for (const bool prima : {false, true}) {
        Stato::EmailValida = prima;
        // A refusal in the first pass moved the focus to casella; without this the second pass
        // couldn't tell whether the check moved it again.
        altro_->setFocus();
        QCOMPARE(scatoleDi(scatolaSe(rifiutato, messaggio, "Indirizzo e-mail", vbInformation),
                           [&] { ControllaEmailCampo(casella); }),
                 descrivi(scatolaSe(rifiutato, messaggio, "Indirizzo e-mail", vbInformation)));
        QCOMPARE(Stato::EmailValida, !rifiutato);
        QCOMPARE(QApplication::focusWidget(), rifiutato ? casella : altro_);
    }
}

void TestValidatori::titoloDelControlloEmail()
{
    const Finestra vuoto{"MsgBox", MessaggiEmail[1], "Indirizzo e-mail", vbInformation};
    // With no title given, the check uses its default and also stores it in the caller's variable.
    QString titolo;
    QCOMPARE(scatoleDi({vuoto}, [&] { ControllaEmail("", titolo); }), descrivi({vuoto}));
    QCOMPARE(titolo, "Indirizzo e-mail");
}

void TestValidatori::campoObbligatorio_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("visibile");
    QTest::addColumn<bool>("abilitato");
    QTest::addColumn<bool>("esito");
    QTest::addColumn<bool>("fuoco");

    // A field of spaces counts as filled. An empty field that is hidden or disabled still fails
    // and shows the box, but gets no focus because it couldn't take it.
    QTest::newRow("testo") << false << "x" << true << true << true << false;
    QTest::newRow("solo spazi") << false << "   " << true << true << true << false;
    QTest::newRow("vuoto") << false << "" << true << true << false << true;
    QTest::newRow("vuoto nascosto") << false << "" << false << true << false << false;
    QTest::newRow("vuoto disabilitato") << false << "" << true << false << false << false;
    QTest::newRow("combo scelta") << true << "Treviso" << true << true << true << false;
    QTest::newRow("combo vuota") << true << "" << true << true << false << true;
}

void TestValidatori::campoObbligatorio()
{
    QFETCH(bool, combo);
    QFETCH(QString, testo);
    QFETCH(bool, visibile);
    QFETCH(bool, abilitato);
    QFETCH(bool, esito);
    QFETCH(bool, fuoco);

    QWidget* controllo = nullptr;
    if (combo) {
        auto* c = new QComboBox;
        // The combo isn't editable, so setCurrentText only selects an entry that is in the list:
        // both texts used by the rows, the empty one included, must be here.
        c->addItems({"", "Treviso"});
        c->setCurrentText(testo);
        controllo = c;
    } else {
        controllo = new QLineEdit(testo);
    }
    // The control joins the window before its visibility is set: shown without a parent, it would
    // open as a window of its own.
    finestra_->layout()->addWidget(controllo);
    controllo->setVisible(visibile);
    controllo->setEnabled(abilitato);
    mostraFinestra();
    // Two wait cursors, so a refusal passes only if it clears the whole stack before showing its
    // box; a single restore would leave one. An accepted field must leave them alone.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Starts as the opposite of the expected result, so a call that never assigns it fails.
    bool risultato = !esito;
    const QList<Finestra> attese = scatolaSe(!esito, "Manca la denominazione", "Verifica dati", vbCritical);
    QCOMPARE(scatoleDi(attese, [&] { risultato = ControllaCampoObbligatorio(controllo, "Manca la denominazione"); }),
             descrivi(attese));
    QCOMPARE(risultato, esito);
    QCOMPARE(QApplication::focusWidget(), fuoco ? controllo : altro_);
    QCOMPARE(QApplication::overrideCursor() != nullptr, esito);
}

void TestValidatori::formattaNumero_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");

    // The caret moves by the change in length: "1234" with the caret at 1 grows by one dot and
    // gives 2, "1.23" at 4 shrinks to "123" and gives 3, and ten digits gain three dots, taking 1
    // to 4.
    QTest::newRow("migliaia, cursore in fondo") << "1234" << 4 << "1.234" << 5;
    QTest::newRow("migliaia, cursore dopo la prima cifra") << "1234" << 1 << "1.234" << 2;
    QTest::newRow("centinaia invariate") << "999" << 3 << "999" << 3;
    QTest::newRow("vuoto") << "" << 0 << "" << 0;
    QTest::newRow("cifra aggiunta a un numero raggruppato") << "1.2345" << 6 << "12.345" << 6;
    QTest::newRow("cifra tolta da un numero raggruppato") << "1.23" << 4 << "123" << 3;
    QTest::newRow("milioni") << "1234567" << 7 << "1.234.567" << 9;
    QTest::newRow("miliardi") << "1234567890" << 1 << "1.234.567.890" << 4;
    // The comma is the decimal sign and a half rounds away from zero: 12,5 gives 13, not the even
    // 12.
    QTest::newRow("decimali arrotondati") << "12,5" << 4 << "13" << 2;
    // The length doesn't change, yet the caret goes from 1 to the end: negative numbers don't
    // follow the length rule.
    QTest::newRow("negativo") << "-5" << 1 << "-5" << 2;
    QTest::newRow("non numero svuotato") << "12a" << 3 << "" << 0;
}

void TestValidatori::formattaNumero()
{
    QFETCH(QString, testo);
    QFETCH(int, cursore);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);

    QLineEdit casella(testo);
    casella.setCursorPosition(cursore);
    FormattaNumero(&casella, "#,###,##0");
    QCOMPARE(casella.text(), atteso);
    QCOMPARE(casella.cursorPosition(), cursoreAtteso);
}

void TestValidatori::formattaNumeroOltreIlLimiteDelCursore()
{
    // A negative number moves the caret four places, past the end of the longest box.
    QLineEdit casella("-" + QString(32765, u'0') + "5");
    casella.setCursorPosition(32767);
    QCOMPARE(numeroErrore([&] { FormattaNumero(&casella, "#,###,##0"); }), ErrOverflow);
}

void TestValidatori::formattaNumeroDaEventoDiModificaSiAssesta()
{
    QLineEdit casella;
    QStringList cambi;
    // Formatting inside the change signal sets the text again and so re-enters this handler. It
    // settles because the second pass turns "1.234" into itself, and QLineEdit signals no change
    // for equal text.
    connect(&casella, &QLineEdit::textChanged, &casella, [&](const QString& t) {
        cambi << t;
        FormattaNumero(&casella, "#,###,##0");
    });
    casella.setText("1234");
    QCOMPARE(cambi, (QStringList{"1234", "1.234"}));
}

void TestValidatori::valoriCheck_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<bool>("atteso");

    // Only a numeric 1 or a true value counts as checked, whatever the numeric type; the grey
    // state 2, both kinds of null and the text "1" don't.
    QTest::newRow("spuntato") << QVariant(1) << true;
    QTest::newRow("grigio") << QVariant(2) << false;
    QTest::newRow("vuoto") << QVariant(0) << false;
    QTest::newRow("Null") << QVariant() << false;
    QTest::newRow("Null intero") << QVariant(QMetaType::fromType<int>()) << false;
    QTest::newRow("uno a 64 bit") << QVariant(qint64(1)) << true;
    QTest::newRow("uno in virgola mobile") << QVariant(1.0) << true;
    QTest::newRow("vero") << QVariant(true) << true;
    QTest::newRow("testo") << QVariant("1") << false;
}

void TestValidatori::valoriCheck()
{
    QFETCH(QVariant, valore);
    QFETCH(bool, atteso);
    QCOMPARE(ValoreBool(valore), atteso);
    QCOMPARE(ValoreBool(ValoreCheck(atteso)), atteso);
    // The type is checked apart from the value, since a bool or a 64-bit 1 would also convert to
    // 1.
    QCOMPARE(ValoreCheck(atteso).typeId(), QMetaType::Int);
    QCOMPARE(ValoreCheck(atteso).toInt(), atteso ? 1 : 0);
}

void TestValidatori::aiuto()
{
    // For the help window the last field holds the context number in place of a box style.
    const Finestra guida{"MostraGuida", fileAiutoDelProgramma(), TitoloProgramma(), 20000};
    Stato::FileAiuto = fileAiutoDelProgramma();
    QCOMPARE(scatoleDi({guida}, [] { MostraAiuto(20000); }), descrivi({guida}));

    const Finestra assente{"MsgBox", "File di Aiuto non presente", "Aiuto", vbInformation};
    // A file that isn't there, a folder in place of a file and no path at all must end in the same
    // message.
    for (const QString& file : {a_->percorso("QZ41VMK.html"), a_->cartella(), QString()}) {
        Stato::FileAiuto = file;
        QCOMPARE(scatoleDi({assente}, [] { MostraAiuto(900); }), descrivi({assente}));
    }
}

// F1 on the window or on a control that leaves the key alone; other keys still reach
// the control.
void TestValidatori::aiutoConF1()
{
    Stato::FileAiuto = fileAiutoDelProgramma();
    AiutoConF1(*finestra_, 1200);
    const Finestra guida{"MostraGuida", fileAiutoDelProgramma(), TitoloProgramma(), 1200};
    QCOMPARE(scatoleDi({guida}, [&] { QTest::keyClick(finestra_.get(), Qt::Key_F1); }), descrivi({guida}));
    QCOMPARE(scatoleDi({guida}, [&] { QTest::keyClick(altro_, Qt::Key_F1); }), descrivi({guida}));
    // No box must appear for ordinary keys, and the text below proves that they weren't swallowed
    // on the way.
    QCOMPARE(scatoleDi({}, [&] { QTest::keyClicks(altro_, "a1"); }), QStringList());
    QCOMPARE(altro_->text(), QStringLiteral("a1"));
}

// A topic for every context number the windows pass.
void TestValidatori::fileAiutoHaOgniContesto()
{
    QFile file(fileAiutoDelProgramma());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList ancore = ancoreDi(QString::fromUtf8(file.readAll()));
    // Each context number is looked up as an anchor named by its decimal digits, such as "900". A
    // window that passes a new number needs it added here and a topic in the help file.
    for (const int contesto : {900, 1000, 1200, 2000, 3000, 4000, 6000, 7100, 8000, 9000, 9100, 15000,
                               16000, 17000, 18000, 18500, 20000})
        QVERIFY2(ancore.contains(QString::number(contesto)), qPrintable(QString::number(contesto)));
}

// Creates the QApplication that the widgets, the focus and the override cursors need.
QTEST_MAIN(TestValidatori)
#include "tst_validatori.moc"
