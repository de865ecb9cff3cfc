// The key filters: the three rules, and every way text gets into a filtered box.
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "FiltriTasti.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "NumeroErrore.h"
#include "Validatori.h"

#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

using DialoghiScriptati::Finestra;

namespace {

const Finestra Cancelletto{"MsgBox", "Non è possibile inserire il carattere #.", "Verifica cancelletto",
                           vbInformation};
const Finestra NonNumerico{"MsgBox", "Carattere non numerico", "Campo Numerico", vbInformation};

// The box of a character that Windows-1252 cannot hold.
Finestra fuoriDaWindows1252(const QString& carattere)
{
    // Joins the character to the sentence as a string, so it may hold more than one code point:
    // accentiSeparatiInseriti passes a letter with its combining mark, or a dotted circle with
    // one.
    return {"MsgBox", "Non è possibile inserire il carattere " + carattere + ".", "Verifica carattere",
            vbInformation};
}

// The box a text filter shows for a refused character.
Finestra rifiuto(char32_t carattere)
{
    // The hash has a box of its own, with its own title; any other refused character goes through
    // the general one. fromUcs4 makes a surrogate pair of a code point beyond the basic plane,
    // such as U+1F600, so the message holds the whole character.
    return carattere == U'#' ? Cancelletto : fuoriDaWindows1252(QString::fromUcs4(&carattere, 1));
}

// Types a text key by key, a character beyond the basic plane in one key press, as a
// keyboard or an input method sends it; QTest::keyClicks knows ASCII only.
void digita(QWidget* casella, const QString& testo)
{
    // Going through UCS-4 rather than through the QChars keeps a surrogate pair together: U+1F600
    // is two UTF-16 units but must arrive as one key press, with one refusal box.
    for (const char32_t c : testo.toUcs4()) {
        const QString carattere = QString::fromUcs4(&c, 1);
        if (c < 0x80)
            QTest::keyClick(casella, char(c));
        else
            QTest::sendKeyEvent(QTest::Click, casella, Qt::Key(carattere.toUpper().at(0).unicode()), carattere,
                                Qt::NoModifier);
    }
}

// Makes an empty box of the named kind; any name other than the first three gives a QTextEdit. The
// window must already have a layout, as init() provides: adding the box to it makes the window its
// parent, which then deletes it.
QWidget* creaCasella(const QString& tipo, QWidget* finestra)
{
    QWidget* casella = nullptr;
    if (tipo == "QLineEdit") {
        casella = new QLineEdit;
    } else if (tipo == "QComboBox") {
        auto* combo = new QComboBox;
        // Without this the combo box has no line edit, so there would be nothing to type into and
        // lineEdit() would return null in the helpers below.
        combo->setEditable(true);
        casella = combo;
    } else if (tipo == "QPlainTextEdit") {
        casella = new QPlainTextEdit;
    } else {
        casella = new QTextEdit;
    }
    finestra->layout()->addWidget(casella);
    return casella;
}

QString testoDi(QWidget* casella)
{
    if (auto* c = qobject_cast<QLineEdit*>(casella))
        return c->text();
    if (auto* c = qobject_cast<QComboBox*>(casella))
        return c->currentText();
    if (auto* c = qobject_cast<QPlainTextEdit*>(casella))
        return c->toPlainText();
    // The last case takes the box for a QTextEdit without checking, so a kind added to creaCasella
    // needs a branch here too.
    return qobject_cast<QTextEdit*>(casella)->toPlainText();
}

// Where a drop lands: a text editor's viewport, a combo box's line edit.
QWidget* bersaglioRilascio(QWidget* casella)
{
    // QPlainTextEdit and QTextEdit are both scroll areas, so one cast covers the two editors.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(casella))
        return area->viewport();
    if (auto* combo = qobject_cast<QComboBox*>(casella))
        return combo->lineEdit();
    return casella;
}

// A drag that enters the box and is dropped at the right end of its first line, after the
// text already there. Returns the drop, accepted or not.
bool trascinaERilascia(QWidget* casella, const QMimeData* dati, Qt::DropAction azione)
{
    QWidget* bersaglio = bersaglioRilascio(casella);
    // The point comes from the current width of the target, so a test that drops after existing
    // text must show the window first, to have the box laid out.
    const QPoint punto(bersaglio->width() - 2, 5);
    QDragEnterEvent ingresso(punto, azione, dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &ingresso);
    QDropEvent rilascio(punto, azione, dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &rilascio);
    return rilascio.isAccepted();
}

// Chooses "Paste" in the context menu as soon as it opens.
void incollaDalMenu(QWidget* bersaglio)
{
    // The lambda runs when events are next processed, so it is queued before the event that opens
    // the menu: it is then ready even if the menu blocks in an event loop of its own. With no
    // popup open it does nothing, and the caller's text comparison fails.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Qt gives the standard Paste action this object name, which does not change with the
        // language of the interface, as its label does.
        if (QAction* incolla = menu->findChild<QAction*>("edit-paste"))
            incolla->trigger();
        // Triggering the action from code does not close the menu, and a popup left open would
        // take the input meant for the next steps.
        menu->close();
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), bersaglio->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bersaglio, &evento);
}

// Puts a text into a box by the named way. The names are those of the rows of
// testoIncollato_data(), plus the "Ctrl+V" that invisibiliNominatiPerCodice uses; a new way needs
// both a row and a branch here.
void inserisci(QWidget* casella, const QString& via, const QString& testo)
{
    // These four ways read the clipboard, so it is filled first; the others carry the text
    // themselves.
    if (via == "Ctrl+V" || via == "Maiusc+Ins" || via == "paste()" || via == "menu")
        QGuiApplication::clipboard()->setText(testo);
    if (via == "Ctrl+V") {
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    } else if (via == "Maiusc+Ins") {
        QTest::keyClick(casella, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (via == "paste()") {
        // This cast holds for a QLineEdit alone, so the way is listed in the table for that kind
        // and no other.
        qobject_cast<QLineEdit*>(casella)->paste();
    } else if (via == "insert()") {
        // A combo box has no insert() of its own, so the call goes to its inner line edit.
        auto* combo = qobject_cast<QComboBox*>(casella);
        (combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(casella))->insert(testo);
    } else if (via == "menu") {
        incollaDalMenu(bersaglioRilascio(casella));
    } else if (via == "rilascio") {
        QMimeData dati;
        dati.setText(testo);
        trascinaERilascia(casella, &dati, Qt::CopyAction);
    } else if (via == "metodo di input") {
        // An input method event with a commit string and no text under composition inserts the
        // whole string at once, without key presses, so a filter that watched keys alone would
        // miss it.
        QInputMethodEvent composizione;
        composizione.setCommitString(testo);
        QApplication::sendEvent(casella, &composizione);
    } else {
        // QFAIL records the failure and returns from this helper, not from the test that called
        // it.
        QFAIL(qPrintable("via sconosciuta: " + via));
    }
}

} // namespace

// Each test puts boxes with a filter into a fresh window, feeds them text, then compares the
// message boxes shown and the text left. QtTest calls init() and cleanup() around each data row,
// so no box, text or recorded dialog passes from one row to the next. Where scatoleDi is used, it
// runs the action and returns the descriptions of the boxes; elsewhere the answers are queued by
// hand before typing.
class TestFiltriTasti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DialoghiScriptati::attiva(); }
    void init();
    void cleanup() { finestra_.reset(); }

    void regole_data();
    void regole();
    void tastiDigitati_data();
    void tastiDigitati();
    void tastiDiServizio();
    void testoIncollato_data();
    void testoIncollato();
    // The same table of kinds and ways serves three tests, so a row added there runs in all of
    // them.
    void aCapoInseriti_data() { testoIncollato_data(); }
    void aCapoInseriti();
    void accentiSeparatiInseriti_data() { testoIncollato_data(); }
    void accentiSeparatiInseriti();
    void invisibiliNominatiPerCodice_data();
    void invisibiliNominatiPerCodice();
    void rilascioSoloDiRifiutatiNonCancellaLaFonte();
    void testoDelProgrammaNonFiltrato();
    void inserimentoAccantoACaratteriUguali();
    void numeriFormattatiMentreSiDigita();
    void casellaNonAdatta();

private:
    // Returns a box of the given kind with the filter installed, already inside the window that
    // owns it. init() must have run.
    QWidget* casella(const QString& tipo, Filtro filtro)
    {
        QWidget* c = creaCasella(tipo, finestra_.get());
        InstallaFiltro(c, filtro);
        return c;
    }

    // Owns the window and, through Qt's parent links, the boxes in it; the pointers the tests hold
    // are invalid after cleanup().
    std::unique_ptr<QWidget> finestra_;
};

void TestFiltriTasti::init()
{
    finestra_ = std::make_unique<QWidget>();
    // Given the window as parent, the layout installs itself on it; creaCasella relies on finding
    // it through layout().
    new QVBoxLayout(finestra_.get());
    DialoghiScriptati::pulisci();
}

// The columns are the filter, the code of the key, the code the rule must return and whether it
// shows a box. A result of 0 means the key is dropped.
void TestFiltriTasti::regole_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("codice");
    QTest::addColumn<int>("atteso");
    QTest::addColumn<bool>("avviso");

    // The filter travels as an int because regole() also uses it as an index.
    const auto riga = [](const char* nome, Filtro f, int codice, int atteso, bool avviso) {
        QTest::newRow(nome) << int(f) << codice << atteso << avviso;
    };
    using enum Filtro;
    riga("# lettera", VerificaCancelletto, 'a', 'a', false);
    riga("# Backspace", VerificaCancelletto, 8, 8, false);
    riga("# Invio", VerificaCancelletto, 13, 13, false);
    riga("# cancelletto", VerificaCancelletto, '#', 0, true);
    riga("# euro: Windows-1252 lo tiene", VerificaCancelletto, 0x20AC, 0x20AC, false);
    riga("# o doppio acuto", VerificaCancelletto, 0x151, 0, true);
    riga("# faccina oltre il piano di base", VerificaCancelletto, 0x1F600, 0, true);
    riga("M minuscola", ConvertiMaiuscolo, 'a', 'A', false);
    riga("M e grave", ConvertiMaiuscolo, 0xE8, 0xC8, false);
    riga("M maiuscola", ConvertiMaiuscolo, 'Q', 'Q', false);
    riga("M cifra", ConvertiMaiuscolo, '5', '5', false);
    riga("M Backspace", ConvertiMaiuscolo, 8, 8, false);
    riga("M Invio", ConvertiMaiuscolo, 13, 13, false);
    // The capital of this letter is the pair SS, which one key code cannot hold, so the letter
    // stays as it is.
    riga("M esse doppia senza una maiuscola", ConvertiMaiuscolo, 0xDF, 0xDF, false);
    // U+00B5 becomes the Greek U+039C, which Windows-1252 lacks, so the rule keeps the original,
    // which it has, instead of refusing it.
    riga("M micro: la maiuscola greca non e' Windows-1252", ConvertiMaiuscolo, 0xB5, 0xB5, false);
    riga("M y dieresi: la maiuscola e' Windows-1252", ConvertiMaiuscolo, 0xFF, 0x178, false);
    riga("M s caron", ConvertiMaiuscolo, 0x161, 0x160, false);
    riga("M cancelletto", ConvertiMaiuscolo, '#', 0, true);
    riga("M O doppio acuto", ConvertiMaiuscolo, 0x150, 0, true);
    riga("M o doppio acuto: nemmeno la maiuscola", ConvertiMaiuscolo, 0x151, 0, true);
    // The reverse of the micro sign: U+017F is not in Windows-1252 but its capital is a plain S.
    // The rule must therefore look at the capital before it refuses a character.
    riga("M s lunga: la maiuscola e' Windows-1252", ConvertiMaiuscolo, 0x17F, 'S', false);
    riga("M faccina", ConvertiMaiuscolo, 0x1F600, 0, true);
    riga("N cifra 0", SoloNumeri, '0', '0', false);
    riga("N cifra 9", SoloNumeri, '9', '9', false);
    riga("N virgola", SoloNumeri, ',', ',', false);
    riga("N Backspace", SoloNumeri, 8, 8, false);
    riga("N punto", SoloNumeri, '.', ',', false);
    // Enter is dropped in silence, the one row with result 0 and no box.
    riga("N Invio", SoloNumeri, 13, 0, false);
    riga("N meno", SoloNumeri, '-', 0, true);
    riga("N lettera", SoloNumeri, 'a', 0, true);
    riga("N cancelletto", SoloNumeri, '#', 0, true);
    riga("N spazio", SoloNumeri, ' ', 0, true);
    riga("N Esc", SoloNumeri, 27, 0, true);
    // Called directly with code 22, the rule refuses it like any other control code. A real Ctrl+V
    // in a numeric box still pastes, as testoIncollato checks.
    riga("N Ctrl+V", SoloNumeri, 22, 0, true);
}

void TestFiltriTasti::regole()
{
    QFETCH(int, filtro);
    QFETCH(int, codice);
    QFETCH(int, atteso);
    QFETCH(bool, avviso);

    // The order must follow the values of Filtro, since the row's filter is the index. Here the
    // names are the rule functions; in regole_data() the using enum makes them the enumerators.
    const std::function<int(int)> funzioni[] = {VerificaCancelletto, ConvertiMaiuscolo, SoloNumeri};
    // The numeric filter has one message for whatever it refuses, while the text filters name the
    // character. For rows without a notice this value goes unused.
    const Finestra scatola = Filtro(filtro) == Filtro::SoloNumeri ? NonNumerico : rifiuto(char32_t(codice));
    const QList<Finestra> attese = avviso ? QList{scatola} : QList<Finestra>{};
    // No row expects -1, so a rule that was not called cannot pass by chance.
    int risultato = -1;
    QCOMPARE(scatoleDi(attese, [&] { risultato = funzioni[filtro](codice); }), descrivi(attese));
    QCOMPARE(risultato, atteso);
}

void TestFiltriTasti::tastiDigitati_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("digitati");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QStringList>("scatole");

    for (const QString tipo : {"QLineEdit", "QComboBox", "QPlainTextEdit", "QTextEdit"}) {
        const QByteArray t = tipo.toLatin1();
        // Typed keys are refused one by one, so three hashes give three boxes; an inserted text
        // gets one at most, as testoIncollato shows.
        QTest::newRow(t + " cancelletto") << tipo << int(Filtro::VerificaCancelletto)
                                          << "Ab#c##" << "Abc" << descrivi({Cancelletto, Cancelletto, Cancelletto});
        QTest::newRow(t + " maiuscolo") << tipo << int(Filtro::ConvertiMaiuscolo)
                                        << "perché #1" << "PERCHÉ 1" << descrivi({Cancelletto});
        // The point becomes a comma, the minus and the letter are refused, and the second comma
        // goes in: the filter judges characters, not whether the whole is a number.
        QTest::newRow(t + " numeri") << tipo << int(Filtro::SoloNumeri) << "12.5-a,3" << "12,5,3"
                                     << descrivi({NonNumerico, NonNumerico});
        // The boxes name the characters as typed: the refused U+0151 appears in lower case even in
        // the upper-case filter.
        QTest::newRow(t + " fuori da Windows-1252")
            << tipo << int(Filtro::ConvertiMaiuscolo) << "a\u0151\U0001F600b\u20AC" << "AB\u20AC"
            << descrivi({fuoriDaWindows1252("\u0151"), fuoriDaWindows1252("\U0001F600")});
    }
}

void TestFiltriTasti::tastiDigitati()
{
    QFETCH(QString, tipo);
    QFETCH(int, filtro);
    QFETCH(QString, digitati);
    QFETCH(QString, atteso);
    QFETCH(QStringList, scatole);

    QWidget* c = casella(tipo, Filtro(filtro));
    DialoghiScriptati::pulisci();
    // One OK is queued for each box the row expects, before the first key, since the boxes open
    // while the keys are being sent.
    for (qsizetype i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    digita(c, digitati);
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(testoDi(c), atteso);
}

// Navigation keys and Backspace reach the box; Enter is swallowed by the numeric filter
// only, Escape is refused there like any other key.
void TestFiltriTasti::tastiDiServizio()
{
    auto* numeri = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::SoloNumeri));
    auto* maiuscolo = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::ConvertiMaiuscolo));
    QSignalSpy invioNumeri(numeri, &QLineEdit::returnPressed);
    QSignalSpy invioMaiuscolo(maiuscolo, &QLineEdit::returnPressed);

    QCOMPARE(scatoleDi({}, [&] {
                 // From 1234, Home and Delete leave 234; End and Left put the caret before the 4,
                 // and Backspace removes the 3. That gives 24, and the Return that follows must
                 // leave it so.
                 QTest::keyClicks(numeri, "1234");
                 QTest::keyClick(numeri, Qt::Key_Home);
                 QTest::keyClick(numeri, Qt::Key_Delete);
                 QTest::keyClick(numeri, Qt::Key_End);
                 QTest::keyClick(numeri, Qt::Key_Left);
                 QTest::keyClick(numeri, Qt::Key_Backspace);
                 QTest::keyClick(numeri, Qt::Key_Return);
                 QTest::keyClick(maiuscolo, Qt::Key_Return);
             }),
             QStringList{});
    QCOMPARE(numeri->text(), "24");
    // The numeric filter swallows Return before the line edit sees it, so its signal is not
    // emitted; the upper-case box lets it through once.
    QCOMPARE(invioNumeri.count(), 0);
    QCOMPARE(invioMaiuscolo.count(), 1);

    QCOMPARE(scatoleDi({NonNumerico}, [&] { QTest::keyClick(numeri, Qt::Key_Escape); }),
             descrivi({NonNumerico}));
}

// Every way in of every kind of box.
void TestFiltriTasti::testoIncollato_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("via");

    // Not every way exists for every kind: paste() and insert() act on line edits, the menu on the
    // two editors.
    const QList<std::pair<QString, QStringList>> vie = {
        {"QLineEdit", {"Ctrl+V", "Maiusc+Ins", "paste()", "insert()", "rilascio", "metodo di input"}},
        {"QComboBox", {"Ctrl+V", "insert()", "rilascio", "metodo di input"}},
        {"QPlainTextEdit", {"Ctrl+V", "Maiusc+Ins", "menu", "rilascio", "metodo di input"}},
        {"QTextEdit", {"Ctrl+V", "menu", "rilascio", "metodo di input"}},
    };
    for (const auto& [tipo, perTipo] : vie) {
        for (const QString& via : perTipo)
            QTest::newRow(qPrintable(tipo + " " + via)) << tipo << via;
    }
}

// Whatever the way in, the text goes through the filter with one box at most, that of
// the first refused character; the rest of the text is kept.
void TestFiltriTasti::testoIncollato()
{
    QFETCH(QString, tipo);
    QFETCH(QString, via);

    QWidget* maiuscolo = casella(tipo, Filtro::ConvertiMaiuscolo);
    QWidget* numeri = casella(tipo, Filtro::SoloNumeri);
    // Shown so that the layout gives the boxes their size, which the drop point and the context
    // menu depend on.
    finestra_->show();

    QCOMPARE(scatoleDi({Cancelletto}, [&] { inserisci(maiuscolo, via, "ab#c"); }), descrivi({Cancelletto}));
    QCOMPARE(testoDi(maiuscolo), "ABC");
    const QList<Finestra> faccina{fuoriDaWindows1252("\U0001F600")};
    // Three characters are refused here, the face, U+0151 and the hash, but the one box names the
    // first. D, E and the euro sign are appended to the ABC already there.
    QCOMPARE(scatoleDi(faccina, [&] { inserisci(maiuscolo, via, "d\U0001F600\u0151#e\u20AC"); }), descrivi(faccina));
    QCOMPARE(testoDi(maiuscolo), "ABCDE\u20AC");
    // The letter, the hash and the minus go, the point turns into a comma: 1a.5#-2 leaves 1,52.
    QCOMPARE(scatoleDi({NonNumerico}, [&] { inserisci(numeri, via, "1a.5#-2"); }), descrivi({NonNumerico}));
    QCOMPARE(testoDi(numeri), "1,52");
    QCOMPARE(scatoleDi({}, [&] { inserisci(numeri, via, "3.4"); }), QStringList{});
    // The 3,4 is added after 1,52, so the box holds 1,523,4: text already in the box is not
    // filtered again or checked as a number.
    QCOMPARE(testoDi(numeri), "1,523,4");
}

// A line break of an insertion becomes one blank in a one-line box, whatever its form,
// and stays a line break in a text editor; every other control character becomes one
// blank in both, with no box: the tab, the word processors' manual line break (VT) and
// page break (FF), ESC, the separators RS and US, DEL and the C1 controls (NEL, ST). A
// typed Enter does what it did.
void TestFiltriTasti::aCapoInseriti()
{
    QFETCH(QString, tipo);
    QFETCH(QString, via);

    QWidget* c = casella(tipo, Filtro::ConvertiMaiuscolo);
    finestra_->show();
    // The two editors are scroll areas, the line edit and the combo box are not, so the cast tells
    // many lines from one.
    const bool multiriga = qobject_cast<QAbstractScrollArea*>(c);

    // The literal is cut after each \x escape because such an escape takes all the hex digits that
    // follow: "\x1B3" would be a single character.
    const QString controlli = "\tz\v1\f2\x1B" "3\x1E" "4\x1F" "5\x7F" "6\u0085" "7\u009C" "8";
    // CR LF counts as one break, and a lone CR or LF as one each, so the four words are parted by
    // three breaks or three blanks.
    QCOMPARE(scatoleDi({}, [&] { inserisci(c, via, "rossi\r\nmario\rx\ny" + controlli); }), QStringList{});
    const QString inserito = (multiriga ? "ROSSI\nMARIO\nX\nY" : "ROSSI MARIO X Y") + QString(" Z 1 2 3 4 5 6 7 8");
    QCOMPARE(testoDi(c), inserito);
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(testoDi(c), multiriga ? inserito + "\n" : inserito);
}

// A letter followed by its accent as a separate mark is the composed letter; a mark that
// no Windows-1252 letter composes is refused, named on its letter, or on a dotted circle
// when it comes alone.
void TestFiltriTasti::accentiSeparatiInseriti()
{
    QFETCH(QString, tipo);
    QFETCH(QString, via);

    QWidget* maiuscolo = casella(tipo, Filtro::ConvertiMaiuscolo);
    QWidget* cancelletto = casella(tipo, Filtro::VerificaCancelletto);
    finestra_->show();

    QCOMPARE(scatoleDi({}, [&] { inserisci(maiuscolo, via, "caffe\u0300 perche\u0301"); }), QStringList{});
    QCOMPARE(testoDi(maiuscolo), "CAFF\u00C8 PERCH\u00C9");
    const QList<Finestra> qAcuta{fuoriDaWindows1252("q\u0301")};
    // The first accent composes with its a and is kept. Neither q nor x has a composed form here,
    // so both lose their mark but stay, and the box names the first of the two pairs.
    QCOMPARE(scatoleDi(qAcuta, [&] { inserisci(cancelletto, via, "citta\u0300 q\u0301x\u0303"); }), descrivi(qAcuta));
    QCOMPARE(testoDi(cancelletto), "citt\u00E0 qx");
    const QList<Finestra> tildeSola{fuoriDaWindows1252("\u25CC\u0303")};
    // The tilde comes in right after the x already in the box, yet it counts as alone: the filter
    // looks for a letter in the inserted text, not in what stands before the caret.
    QCOMPARE(scatoleDi(tildeSola, [&] { inserisci(cancelletto, via, "\u0303"); }), descrivi(tildeSola));
    QCOMPARE(testoDi(cancelletto), "citt\u00E0 qx");
}

void TestFiltriTasti::invisibiliNominatiPerCodice_data()
{
    QTest::addColumn<QString>("via"); // "digitato", or a way in of testoIncollato
    QTest::addColumn<QString>("inserito");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QStringList>("scatole");

    // The sentence differs from that of fuoriDaWindows1252(): the description and code point stand
    // where "il carattere" and the character itself would be.
    const auto nominato = [](const QString& nome) {
        return descrivi({{"MsgBox", "Non è possibile inserire " + nome + ".", "Verifica carattere", vbInformation}});
    };
    for (const QString via : {"digitato", "Ctrl+V"}) {
        const QByteArray v = via.toLatin1();
        QTest::newRow(v + " separatore di riga") << via << "a\u2028b" << "ab" << nominato("un separatore di riga (U+2028)");
        QTest::newRow(v + " separatore di paragrafo")
            << via << "a\u2029b" << "ab" << nominato("un separatore di paragrafo (U+2029)");
        QTest::newRow(v + " spazio di larghezza zero") << via << "a\u200Bb" << "ab" << nominato("uno spazio invisibile (U+200B)");
        QTest::newRow(v + " unione di larghezza zero")
            << via << "a\u200Db" << "ab" << nominato("un carattere di unione invisibile (U+200D)");
        QTest::newRow(v + " unione di parole") << via << "a\u2060b" << "ab" << nominato("un carattere di unione invisibile (U+2060)");
        QTest::newRow(v + " non unione di larghezza zero")
            << via << "a\u200Cb" << "ab" << nominato("un carattere di non unione invisibile (U+200C)");
        QTest::newRow(v + " da destra a sinistra") << via << "a\u200Fb" << "ab" << nominato("un segno di direzione del testo (U+200F)");
        QTest::newRow(v + " inversione della direzione")
            << via << "a\u202Eb" << "ab" << nominato("un segno di direzione del testo (U+202E)");
        QTest::newRow(v + " isolamento della direzione")
            << via << "a\u2066b" << "ab" << nominato("un segno di direzione del testo (U+2066)");
        QTest::newRow(v + " spazio largo") << via << "a\u2003b" << "ab" << nominato("uno spazio speciale (U+2003)");
        // Invisible characters without a description of their own, here a format character and, in
        // the next row, a private use one, share the generic wording.
        QTest::newRow(v + " altro formato") << via << "a\u2062b" << "ab" << nominato("un carattere invisibile (U+2062)");
        QTest::newRow(v + " uso privato") << via << "a\uE000b" << "ab" << nominato("un carattere invisibile (U+E000)");
        // Windows-1252 has the soft hyphen at 0xAD, so it passes without a box though it may not
        // show: what decides is the code page, not visibility.
        QTest::newRow(v + " trattino morbido: Windows-1252 lo tiene") << via << "a\u00ADb" << "a\u00ADb" << QStringList{};
        QTest::newRow(v + " o doppio acuto: visibile, resta se stesso")
            << via << "a\u0151b" << "ab" << descrivi({fuoriDaWindows1252("\u0151")});
    }
    // A line edit takes no typed byte order mark.
    QTest::newRow("Ctrl+V indicatore dell'ordine dei byte")
        << "Ctrl+V" << "a\uFEFFb" << "ab" << nominato("un indicatore dell'ordine dei byte (U+FEFF)");
}

// A refused character that would show as nothing, or break the box's line, is told in
// words with its code point.
void TestFiltriTasti::invisibiliNominatiPerCodice()
{
    QFETCH(QString, via);
    QFETCH(QString, inserito);
    QFETCH(QString, atteso);
    QFETCH(QStringList, scatole);

    QWidget* c = casella("QLineEdit", Filtro::VerificaCancelletto);
    finestra_->show();
    for (qsizetype i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    if (via == "digitato")
        digita(c, inserito);
    else
        inserisci(c, via, inserito);
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(testoDi(c), atteso);
}

// In a move the source deletes its text once the drop is accepted. When the filter refuses all of
// it, the drop must stay unaccepted, or the text would be lost on both sides.
void TestFiltriTasti::rilascioSoloDiRifiutatiNonCancellaLaFonte()
{
    QWidget* c = casella("QPlainTextEdit", Filtro::VerificaCancelletto);
    QMimeData dati;
    dati.setText("##");
    // Starts as true so that a drop that was not carried out fails the check.
    bool accettato = true;
    QCOMPARE(scatoleDi({Cancelletto}, [&] { accettato = trascinaERilascia(c, &dati, Qt::MoveAction); }),
             descrivi({Cancelletto}));
    QVERIFY(!accettato);
    QCOMPARE(testoDi(c), "");
}

// What the program sets is its own: loaded lower-case text and grouped numbers stay.
void TestFiltriTasti::testoDelProgrammaNonFiltrato()
{
    auto* maiuscolo = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::ConvertiMaiuscolo));
    auto* numeri = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::SoloNumeri));
    auto* testo = qobject_cast<QPlainTextEdit*>(casella("QPlainTextEdit", Filtro::ConvertiMaiuscolo));
    QCOMPARE(scatoleDi({}, [&] {
                 maiuscolo->setText("Mario Rossi");
                 numeri->setText("1.234");
                 testo->setPlainText("riga uno\nriga due");
             }),
             QStringList{});
    QCOMPARE(maiuscolo->text(), "Mario Rossi");
    QCOMPARE(numeri->text(), "1.234");
    QCOMPARE(testo->toPlainText(), "riga uno\nriga due");

    // The filter still works on a box the program has filled: the typed x becomes a capital and
    // the loaded text keeps its case.
    QTest::keyClicks(maiuscolo, "x");
    QCOMPARE(maiuscolo->text(), "Mario RossiX");
}

// The inserted characters are those at the caret, even beside equal ones.
void TestFiltriTasti::inserimentoAccantoACaratteriUguali()
{
    auto* maiuscolo = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::ConvertiMaiuscolo));
    maiuscolo->setText("mario");
    maiuscolo->setCursorPosition(2);
    // The insertion makes "mar#rio", where the new r stands beside an old one. Finding it by
    // comparing the old and new text could capitalise the wrong one and give "marRio"; the caret
    // tells them apart.
    QCOMPARE(scatoleDi({Cancelletto}, [&] { maiuscolo->insert("r#"); }), descrivi({Cancelletto}));
    QCOMPARE(maiuscolo->text(), "maRrio");
    QCOMPARE(maiuscolo->cursorPosition(), 3);

    auto* numeri = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::SoloNumeri));
    numeri->setText("1.234");
    numeri->setCursorPosition(1);
    numeri->insert(".");
    // The same with points: the inserted one becomes a comma, and the grouping point set by the
    // program, now just after it, stays.
    QCOMPARE(numeri->text(), "1,.234");
}

// A numeric box re-formatted on every change, as the course form's hour boxes are.
void TestFiltriTasti::numeriFormattatiMentreSiDigita()
{
    auto* ore = qobject_cast<QLineEdit*>(casella("QLineEdit", Filtro::SoloNumeri));
    // The handler rewrites the text while the filter is still dealing with the key, so the points
    // it adds must be neither refused nor turned into commas.
    connect(ore, &QLineEdit::textChanged, ore, [ore] { FormattaNumero(ore, "#,###,##0"); });
    QTest::keyClicks(ore, "1234567");
    QCOMPARE(ore->text(), "1.234.567");
    // Nine is the length of 1.234.567, so the caret has stayed at the end through each
    // re-formatting.
    QCOMPARE(ore->cursorPosition(), 9);

    QGuiApplication::clipboard()->setText("8x");
    QCOMPARE(scatoleDi({NonNumerico}, [&] { QTest::keyClick(ore, Qt::Key_V, Qt::ControlModifier); }),
             descrivi({NonNumerico}));
    // The x is refused, the 8 goes in at the end, and the digits are grouped anew: 12345678
    // becomes 12.345.678.
    QCOMPARE(ore->text(), "12.345.678");
}

void TestFiltriTasti::casellaNonAdatta()
{
    QLabel etichetta;
    // A label is none of the boxes the filters handle, so the installation must raise an error
    // rather than do nothing; numeroErrore turns it into its number.
    QCOMPARE(numeroErrore([&] { InstallaFiltro(&etichetta, Filtro::VerificaCancelletto); }), ErrArgomentoNonValido);
}

// Q_OBJECT stands in a .cpp, so the moc output is included after the class.
QTEST_MAIN(TestFiltriTasti)
#include "tst_filtritasti.moc"
