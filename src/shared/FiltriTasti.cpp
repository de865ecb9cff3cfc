#include "FiltriTasti.h"

#include "ErroreVB.h"
#include "MsgBox.h"
#include "TestoNelRecord.h"
#include "TestoWin1252.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int Backspace = 8;
constexpr int Invio = 13;
constexpr int Esc = 27;
constexpr int Cancelletto = '#';

// ---- The rules ---------------------------------------------------------------------

// What a filter makes of one character, before anything is shown.
struct Esito {
    int codice;   // 0: swallowed
    bool avviso;  // refused with a beep and the filter's box
};

// Every box's text ends up in a Windows-1252 file, where "#" encloses the fields and a
// character the code page lacks would become "?": neither may reach a box.
Esito esitoCarattere(int codice)
{
    const bool rifiutato = codice == Cancelletto || !Win1252::rappresentabile(char32_t(codice));
    return rifiutato ? Esito{0, true} : Esito{codice, false};
}

// The capital of a character, when the user's locale gives it one single character that
// Windows-1252 holds: "µ"'s capital (the Greek Mu) would become "?" in the files.
int maiuscola(int codice)
{
    if (codice <= 0 || codice > 0x10FFFF)
        return codice;
    const char32_t carattere = char32_t(codice);
    const QList<uint> maiuscole = QLocale().toUpper(QString::fromUcs4(&carattere, 1)).toUcs4();
    if (maiuscole.size() != 1 || !Win1252::rappresentabile(maiuscole.first()))
        return codice;
    return int(maiuscole.first());
}

// What the box would receive decides: "ſ" gives "S", which the files hold.
Esito esitoMaiuscolo(int codice)
{
    return esitoCarattere(maiuscola(codice));
}

Esito esitoNumeri(int codice)
{
    if ((codice >= '0' && codice <= '9') || codice == ',' || codice == Backspace)
        return {codice, false};
    if (codice == '.')
        return {',', false};  // the keypad's point gives the decimal comma
    if (codice == Invio)
        return {0, false};
    return {0, true};
}

Esito esito(Filtro filtro, int codice)
{
    switch (filtro) {
    case Filtro::VerificaCancelletto: return esitoCarattere(codice);
    case Filtro::ConvertiMaiuscolo: return esitoMaiuscolo(codice);
    case Filtro::SoloNumeri: return esitoNumeri(codice);
    }
    return {codice, false};
}

// A character that the box would show as nothing or as a line break: a blank other than
// the space, a line or paragraph separator, a format character (zero-width space, soft
// hyphen), a control, a surrogate, a private or unassigned code.
bool invisibile(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space: return c != U' ';
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: return true;
    default: return false;
    }
}

// "U+2028": at least four hexadecimal digits, in capitals.
QString puntoDiCodice(char32_t c)
{
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

// The marks, embeddings, overrides and isolates that steer the direction of a text.
bool direzioneDelTesto(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A character that would not show, in words a user can follow.
QString parolePerInvisibile(char32_t c)
{
    switch (c) {
    case 0x2028: return QStringLiteral("un separatore di riga");
    case 0x2029: return QStringLiteral("un separatore di paragrafo");
    case 0x200B: return QStringLiteral("uno spazio invisibile");
    case 0x200C: return QStringLiteral("un carattere di non unione invisibile");
    case 0x200D:
    case 0x2060: return QStringLiteral("un carattere di unione invisibile");
    case 0xFEFF: return QStringLiteral("un indicatore dell'ordine dei byte");
    default: break;
    }
    if (direzioneDelTesto(c))
        return QStringLiteral("un segno di direzione del testo");
    switch (QChar::category(c)) {
    case QChar::Separator_Space: return QStringLiteral("uno spazio speciale");
    case QChar::Other_Control: return QStringLiteral("un carattere di controllo");
    default: return QStringLiteral("un carattere invisibile");
    }
}

// What the box says it cannot take. A refused accent is named on the letter it sits
// on; one with no letter under it stands on a dotted circle, as alone it would not
// show. A character that would not show, alone or joined to the letter before it, is
// told in words with its code point: "uno spazio invisibile (U+200B)".
QString nomeRifiutato(const QString& grafema)
{
    const QList<uint> punti = grafema.toUcs4();
    const auto nascosto = std::find_if(punti.begin(), punti.end(), invisibile);
    if (nascosto != punti.end())
        return parolePerInvisibile(*nascosto) + QStringLiteral(" (") + puntoDiCodice(*nascosto) + u')';
    const bool segnoSolo = QChar::isMark(punti.value(0));
    return QStringLiteral("il carattere ") + (segnoSolo ? QChar(0x25CC) + grafema : grafema);
}

// The box of a refused character; a text filter's names the character, given with the
// marks that sit on it.
void avvisa(Filtro filtro, const QString& rifiutato)
{
    QApplication::beep();
    if (filtro == Filtro::SoloNumeri)
        MsgBox(QStringLiteral("Carattere non numerico"), vbInformation,
               QStringLiteral("Campo Numerico"));
    else if (rifiutato == QChar(Cancelletto))
        MsgBox(QStringLiteral("Non è possibile inserire il carattere #."), vbInformation,
               QStringLiteral("Verifica cancelletto"));
    else
        MsgBox(QStringLiteral("Non è possibile inserire ") + nomeRifiutato(rifiutato) + u'.',
               vbInformation, QStringLiteral("Verifica carattere"));
}

int filtra(Filtro filtro, int codice)
{
    const Esito e = esito(filtro, codice);
    if (e.avviso) {
        const char32_t carattere = char32_t(codice);
        avvisa(filtro, QString::fromUcs4(&carattere, 1));
    }
    return e.codice;
}

// The characters as the user sees them: a letter with the marks that sit on it is one.
QStringList grafemi(const QString& testo)
{
    QStringList r;
    QTextBoundaryFinder confini(QTextBoundaryFinder::Grapheme, testo);
    qsizetype inizio = 0;
    for (qsizetype fine = confini.toNextBoundary(); fine > 0; fine = confini.toNextBoundary()) {
        r << testo.mid(inizio, fine - inizio);
        inizio = fine;
    }
    return r;
}

// A text through a filter, character by character, before anything is shown.
struct TestoFiltrato {
    QString testo;
    std::optional<QString> rifiutato;  // the user's character holding the first one refused
};

TestoFiltrato filtraCaratteri(Filtro filtro, const QString& testo)
{
    TestoFiltrato r;
    for (const QString& grafema : grafemi(testo)) {
        for (const char32_t carattere : grafema.toUcs4()) {
            const Esito e = esito(filtro, int(carattere));
            if (e.avviso && !r.rifiutato)
                r.rifiutato = grafema;
            if (e.codice != 0) {
                const char32_t uscita = char32_t(e.codice);
                r.testo += QString::fromUcs4(&uscita, 1);
            }
        }
    }
    return r;
}

// What the box receives of a text: one box at most, however many characters are refused.
QString filtraTesto(Filtro filtro, const QString& testo)
{
    const TestoFiltrato r = filtraCaratteri(filtro, testo);
    if (r.rifiutato)
        avvisa(filtro, *r.rifiutato);
    return r.testo;
}

enum class Righe { Una, Molte };

// Text that arrives other than typed (a paste, a drop, the input method), as the filter is
// to judge it. Its letters are composed (NFC): text copied from many documents carries
// "è" as "e" and a separate accent, and Windows-1252 holds only the composed letter. A
// control character would look like a blank in the box and go raw into a field, and
// many readers of the files end a record at some (VT, FF, RS): each becomes one blank.
// A one-line box's text is one field of a '#'-record, which a line break would split:
// each break (CR LF, CR or LF) becomes one blank too; a text editor keeps them.
QString comeInserito(const QString& testo, Righe righe)
{
    return (righe == Righe::Una ? SuUnaRiga(testo) : ControlliComeSpazi(testo)).normalized(QString::NormalizationForm_C);
}

// ---- Where text comes from ---------------------------------------------------------

// The characters of a key press as a key-press handler of the old program saw them:
// Backspace, Enter and Escape by their control codes, a printable text as it is. Empty
// for the keys that never reached that handler (arrows, Delete, Tab, function keys) and
// for shortcuts, whose text, if any, arrives by another route.
QString caratteriDigitati(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return QString(QChar(Backspace));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(Invio));
    case Qt::Key_Escape: return QString(QChar(Esc));
    default: break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QList<uint> caratteri = e->text().toUcs4();
    const bool stampabile = !caratteri.isEmpty()
        && std::all_of(caratteri.begin(), caratteri.end(),
                       [](uint c) { return QChar::isPrint(char32_t(c)); });
    return stampabile ? e->text() : QString();
}

// The plain text that pasting or dropping these data would insert.
QString testoDi(const QMimeData* dati)
{
    if (!dati)
        return {};
    if (dati->hasText())
        return dati->text();
    if (dati->hasHtml())
        return QTextDocumentFragment::fromHtml(dati->html()).toPlainText();
    return {};
}

// ---- Multi-line boxes --------------------------------------------------------------

// What the filter does with a multi-line box, for either kind of text editor.
class Multiriga {
public:
    static std::optional<Multiriga> di(QWidget* casella)
    {
        if (auto* semplice = qobject_cast<QPlainTextEdit*>(casella))
            return Multiriga(semplice, nullptr);
        if (auto* ricco = qobject_cast<QTextEdit*>(casella))
            return Multiriga(nullptr, ricco);
        return std::nullopt;
    }

    QWidget* viewport() const { return semplice_ ? semplice_->viewport() : ricco_->viewport(); }
    bool solaLettura() const { return semplice_ ? semplice_->isReadOnly() : ricco_->isReadOnly(); }

    // At the caret, in place of the selection.
    void inserisci(const QString& testo) const
    {
        if (semplice_)
            semplice_->insertPlainText(testo);
        else
            ricco_->insertPlainText(testo);
    }

    // `punto` in the viewport's coordinates.
    void portaCursoreA(QPoint punto) const
    {
        if (semplice_)
            semplice_->setTextCursor(semplice_->cursorForPosition(punto));
        else
            ricco_->setTextCursor(ricco_->cursorForPosition(punto));
    }

    std::unique_ptr<QMenu> menuStandard() const
    {
        return std::unique_ptr<QMenu>(semplice_ ? semplice_->createStandardContextMenu()
                                                : ricco_->createStandardContextMenu());
    }

private:
    Multiriga(QPlainTextEdit* semplice, QTextEdit* ricco) : semplice_(semplice), ricco_(ricco) {}

    QPlainTextEdit* semplice_;
    QTextEdit* ricco_;
};

// ---- The event filter --------------------------------------------------------------

// Typed keys of every filtered box; for a multi-line box also every other way in, which
// a line edit leaves to its validator.
class FiltroCasella : public QObject {
public:
    FiltroCasella(QWidget* casella, Filtro filtro, std::optional<Multiriga> multiriga)
        : QObject(casella), filtro_(filtro), multiriga_(multiriga) {}

protected:
    bool eventFilter(QObject* destinatario, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
            return tastoPremuto(destinatario, static_cast<QKeyEvent*>(evento));
        case QEvent::InputMethod:
            if (multiriga_)
                filtraComposizione(static_cast<QInputMethodEvent*>(evento));
            return false;
        case QEvent::ContextMenu:
            return multiriga_ && menuContestuale(static_cast<QContextMenuEvent*>(evento));
        case QEvent::Drop:
            return multiriga_ && rilascio(destinatario, static_cast<QDropEvent*>(evento));
        case QEvent::MouseButtonRelease:
            return multiriga_ && incollaSelezione(static_cast<QMouseEvent*>(evento));
        default:
            return false;
        }
    }

private:
    bool modificabile() const { return multiriga_ && !multiriga_->solaLettura(); }

    // The filtered character takes the typed one's place in a key press of its own,
    // which the box handles as typed (overwrite mode, read-only); the filter lets it
    // through, since what a filter returns passes it unchanged.
    bool tastoPremuto(QObject* destinatario, QKeyEvent* e)
    {
        if (modificabile() && e->matches(QKeySequence::Paste)) {
            incolla(QClipboard::Clipboard);
            return true;
        }
        const QString digitati = caratteriDigitati(e);
        if (digitati.isEmpty())
            return false;
        const QString filtrati = filtraTesto(filtro_, digitati);
        if (filtrati == digitati)
            return false;
        if (!filtrati.isEmpty()) {
            QKeyEvent sostituto(e->type(), e->key(), e->modifiers(), filtrati, e->isAutoRepeat(),
                                e->count());
            QCoreApplication::sendEvent(destinatario, &sostituto);
        } else if (digitati == QChar(Invio)) {
            // The box takes nothing of Enter, which still goes on to the window, as past
            // any box: to the dialog's default button.
            e->ignore();
        }
        return true;
    }

    // What the box receives of a text that arrives other than typed.
    QString filtraInserito(const QString& testo) const
    {
        return filtraTesto(filtro_, comeInserito(testo, Righe::Molte));
    }

    void incolla(QClipboard::Mode modo)
    {
        const QString testo = filtraInserito(testoDi(QGuiApplication::clipboard()->mimeData(modo)));
        if (!testo.isEmpty())
            multiriga_->inserisci(testo);
    }

    void filtraComposizione(QInputMethodEvent* e)
    {
        const QString composto = e->commitString();
        if (composto.isEmpty())
            return;
        const QString filtrato = filtraInserito(composto);
        if (filtrato != composto)
            e->setCommitString(filtrato, e->replacementStart(), e->replacementLength());
    }

    // The standard menu, with its paste going through the filter.
    bool menuContestuale(QContextMenuEvent* e)
    {
        if (!modificabile())
            return false;
        const std::unique_ptr<QMenu> menu = multiriga_->menuStandard();
        if (QAction* incollaVoce = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            QObject::disconnect(incollaVoce, &QAction::triggered, nullptr, nullptr);
            connect(incollaVoce, &QAction::triggered, this, [this] { incolla(QClipboard::Clipboard); });
        }
        menu->exec(e->globalPos());
        return true;
    }

    // The box receives the filtered text as plain text in a drop of its own; a drop left
    // with nothing is refused, so that a move leaves the source as it was.
    bool rilascio(QObject* destinatario, QDropEvent* e)
    {
        if (!modificabile())
            return false;
        const QString testo = testoDi(e->mimeData());
        if (testo.isEmpty())
            return false;
        const QString filtrato = filtraInserito(testo);
        if (filtrato == testo && !e->mimeData()->hasHtml())
            return false;
        if (filtrato.isEmpty()) {
            e->ignore();
            return true;
        }
        QMimeData dati;
        dati.setText(filtrato);
        QDropEvent sostituto(e->position(), e->possibleActions(), &dati, e->buttons(), e->modifiers());
        QCoreApplication::sendEvent(destinatario, &sostituto);
        e->setDropAction(sostituto.dropAction());
        e->setAccepted(sostituto.isAccepted());
        return true;
    }

    // The middle button pastes the selection where it is released.
    bool incollaSelezione(QMouseEvent* e)
    {
        if (e->button() != Qt::MiddleButton || !modificabile()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        multiriga_->portaCursoreA(e->position().toPoint());
        incolla(QClipboard::Selection);
        return true;
    }

    Filtro filtro_;
    std::optional<Multiriga> multiriga_;
};

// ---- Line edits --------------------------------------------------------------------

// The stretch of a text that an edit has just inserted.
struct Tratto {
    qsizetype inizio;
    qsizetype lunghezza;
};

qsizetype testaComune(QStringView a, QStringView b, qsizetype massimo)
{
    qsizetype n = 0;
    while (n < massimo && a[n] == b[n])
        ++n;
    return n;
}

qsizetype codaComune(QStringView a, QStringView b, qsizetype massimo)
{
    qsizetype n = 0;
    while (n < massimo && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// What `dopo` holds that `prima` did not. The caret stands right after an insertion,
// which tells where it lies among equal characters (a "." pasted next to the "." of
// "1.234"); failing that, the longest common head and tail decide.
Tratto trattoInserito(const QString& prima, const QString& dopo, qsizetype cursore)
{
    const qsizetype corta = std::min(prima.size(), dopo.size());
    qsizetype coda = dopo.size() - cursore;
    if (cursore < 0 || coda < 0 || coda > prima.size() || codaComune(prima, dopo, coda) < coda)
        coda = codaComune(prima, dopo, corta);
    const qsizetype testa = testaComune(prima, dopo, corta - coda);
    return {testa, dopo.size() - coda - testa};
}

// Every insertion into a line edit (keys, paste(), insert(), drops, the input method,
// the middle button) is validated before the text changes; the validator passes the
// inserted stretch through the filter. setText clears the undo history before it
// validates, which tells the program's own text from an edit. The box is shown once the
// filtered text stands in the box.
class ValidatoreFiltro : public QValidator {
public:
    ValidatoreFiltro(QLineEdit* casella, Filtro filtro)
        : QValidator(casella), casella_(casella), filtro_(filtro),
          precedente_(casella->validator()), ultimo_(casella->text())
    {
        connect(casella, &QLineEdit::textChanged, this, &ValidatoreFiltro::testoCambiato);
    }

    State validate(QString& testo, int& cursore) const override
    {
        if (casella_->isUndoAvailable())
            filtraInserito(testo, cursore);
        const State stato = precedente_ ? precedente_->validate(testo, cursore) : Acceptable;
        if (stato == Invalid)
            avvisoInSospeso_.reset();  // the box undoes the edit
        return stato;
    }

    void fixup(QString& testo) const override
    {
        if (precedente_)
            precedente_->fixup(testo);
    }

private:
    void filtraInserito(QString& testo, int& cursore) const
    {
        const Tratto t = trattoInserito(ultimo_, testo, cursore);
        if (t.lunghezza == 0)
            return;
        const TestoFiltrato r = filtraCaratteri(filtro_, comeInserito(testo.mid(t.inizio, t.lunghezza), Righe::Una));
        testo.replace(t.inizio, t.lunghezza, r.testo);
        if (cursore >= t.inizio + t.lunghezza)
            cursore += int(r.testo.size() - t.lunghezza);
        else if (cursore > t.inizio)
            cursore = int(t.inizio + r.testo.size());
        if (!avvisoInSospeso_)
            avvisoInSospeso_ = r.rifiutato;
    }

    // The box's own text, not the signal's: a handler connected before this one may have
    // set another text meanwhile.
    void testoCambiato()
    {
        ultimo_ = casella_->text();
        if (const std::optional<QString> rifiutato = std::exchange(avvisoInSospeso_, std::nullopt))
            avvisa(filtro_, *rifiutato);
    }

    QLineEdit* casella_;
    Filtro filtro_;
    QPointer<const QValidator> precedente_;
    QString ultimo_;  // the text after the box's last change
    mutable std::optional<QString> avvisoInSospeso_;  // the character whose box is to be shown
};

} // namespace

int VerificaCancelletto(int codice)
{
    return filtra(Filtro::VerificaCancelletto, codice);
}

int ConvertiMaiuscolo(int codice)
{
    return filtra(Filtro::ConvertiMaiuscolo, codice);
}

int SoloNumeri(int codice)
{
    return filtra(Filtro::SoloNumeri, codice);
}

void InstallaFiltro(QWidget* casella, Filtro f)
{
    auto* lineEdit = qobject_cast<QLineEdit*>(casella);
    auto* combo = qobject_cast<QComboBox*>(casella);
    const std::optional<Multiriga> multiriga = Multiriga::di(casella);
    if (!lineEdit && !combo && !multiriga)
        throw ErroreStandard(ErrArgomentoNonValido);

    // A combo box takes the keys itself and hands them to its line edit directly.
    auto* filtro = new FiltroCasella(casella, f, multiriga);
    casella->installEventFilter(filtro);
    if (multiriga)
        multiriga->viewport()->installEventFilter(filtro);
    if (combo)
        lineEdit = combo->lineEdit();
    if (lineEdit)
        lineEdit->setValidator(new ValidatoreFiltro(lineEdit, f));
}
