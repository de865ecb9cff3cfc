#include "SelezioneTesti.h"

#include "DocumentoTesti.h"
#include "ErroreTesti.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

const QString Simboli = QStringLiteral("Wingdings");
const QString CarattereSimboli = QStringLiteral("DejaVu Sans");

QString famiglia(const QTextCharFormat& formato)
{
    return formato.fontFamilies().toStringList().value(0);
}

// The symbol font's box letters.
QString letteraSimbolo(QChar c)
{
    if (c == u'x')
        return QStringLiteral("\u2612");
    if (c == u'o' || c == u'q')
        return QStringLiteral("\u2610");
    return c;
}

// Whether an occurrence of `testo` could lie inside one paragraph: the separators between
// paragraphs, table cells and frames never belong to one.
bool cercabile(const QString& testo)
{
    const auto separatore = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
    };
    return !testo.isEmpty() && std::none_of(testo.begin(), testo.end(), separatore);
}

// indexOf without regard to letter case. A text that begins with a sign no other character
// folds to (an ASCII character that is not a letter, as the templates' "<" is) is looked for
// by that sign first, far faster than comparing case-folded characters all along.
qsizetype indiceSenzaMaiuscole(QStringView tutto, const QString& testo, qsizetype da)
{
    const QChar primo = testo.front();
    if (primo.unicode() >= 0x80 || primo.isLetter())
        return tutto.indexOf(testo, da, Qt::CaseInsensitive);
    for (qsizetype i = tutto.indexOf(primo, da); i >= 0 && i + testo.size() <= tutto.size();
         i = tutto.indexOf(primo, i + 1))
        if (tutto.mid(i, testo.size()).compare(testo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Moves and changes of the cursor made as one edit block: the cursor does not lay out
// its paragraph after each to keep the column it stands at (which only moving up and
// down uses, and nothing here moves so), and the document tells of a change once, at
// the end. The pages are laid out when they are counted and drawn.
class BloccoModifica {
public:
    explicit BloccoModifica(QTextCursor& cursore) : cursore_(cursore) { cursore_.beginEditBlock(); }
    ~BloccoModifica() { cursore_.endEditBlock(); }
    BloccoModifica(const BloccoModifica&) = delete;
    BloccoModifica& operator=(const BloccoModifica&) = delete;

private:
    QTextCursor& cursore_;
};

} // namespace

QString CarattereSostitutivo(const QString& nome)
{
    if (nome.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (nome.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (nome.compare(Simboli, Qt::CaseInsensitive) == 0)
        return CarattereSimboli;
    return nome;
}

SelezioneTesti::~SelezioneTesti()
{
    QObject::disconnect(cambiamenti_);
}

void SelezioneTesti::setDocumento(QTextDocument* documento)
{
    QObject::disconnect(cambiamenti_);
    documento_ = documento;
    testoAggiornato_ = false;
    if (documento)
        cambiamenti_ = QObject::connect(documento, &QTextDocument::contentsChanged, [this] { testoAggiornato_ = false; });
    cursore_ = documento ? QTextCursor(documento) : QTextCursor();
    spostata();
}

// A font set with nothing selected holds only where it was set.
void SelezioneTesti::spostata()
{
    modifiche_ = QTextCharFormat();
}

void SelezioneTesti::applica(const QTextCharFormat& modifica)
{
    if (cursore_.hasSelection())
        cursore_.mergeCharFormat(modifica);
    modifiche_.merge(modifica);
}

// What typing here writes in: the selected text's format, or the format of the text at
// the insertion point (an empty paragraph's own), with the font set here over it; never
// a bookmark's anchor.
QTextCharFormat SelezioneTesti::formatoDiScrittura() const
{
    const QTextBlock blocco = cursore_.block();
    QTextCharFormat f = !cursore_.hasSelection() && blocco.length() <= 1 ? blocco.charFormat() : cursore_.charFormat();
    f.merge(modifiche_);
    f.setAnchor(false);
    f.clearProperty(QTextFormat::AnchorName);
    f.clearProperty(QTextFormat::AnchorHref);
    return f;
}

// One pass over the whole text finds what a search paragraph by paragraph finds, since no
// occurrence spans two paragraphs; the search from the top goes only as far as the start.
bool SelezioneTesti::Trova(const QString& testo)
{
    if (!cercabile(testo))
        return false;
    const QString& tutto = testoCercabile();
    const qsizetype inizio = cursore_.selectionStart();
    qsizetype trovato = indiceSenzaMaiuscole(tutto, testo, inizio);
    if (trovato < 0)
        trovato = indiceSenzaMaiuscole(QStringView(tutto).first(std::min(tutto.size(), inizio + testo.size() - 1)),
                                       testo, 0);
    if (trovato < 0)
        return false;
    const BloccoModifica blocco(cursore_);
    cursore_.setPosition(int(trovato));
    cursore_.setPosition(int(trovato + testo.size()), QTextCursor::KeepAnchor);
    spostata();
    return true;
}

// The document's characters at their positions, a no-break space read as a space (as the
// search by paragraphs reads it), read again only after the document changed.
const QString& SelezioneTesti::testoCercabile()
{
    if (!testoAggiornato_) {
        testo_ = documento_->toRawText().replace(QChar::Nbsp, u' ');
        testoAggiornato_ = true;
    }
    return testo_;
}

bool SelezioneTesti::SostituisciUno(const QString& testo, const QString& valore, const FormatoCarattere& formato)
{
    if (!Trova(testo))
        return false;
    QTextCharFormat f = cursore_.charFormat();
    f.setFontFamilies({CarattereSostitutivo(formato.nome)});
    f.setFontPointSize(formato.dimensione);
    f.setFontWeight(formato.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(formato.sottolineato);
    const BloccoModifica blocco(cursore_);
    cursore_.insertText(valore, f);
    return true;
}

void SelezioneTesti::setGrassetto(bool grassetto)
{
    QTextCharFormat f;
    f.setFontWeight(grassetto ? QFont::Bold : QFont::Normal);
    applica(f);
}

void SelezioneTesti::setNomeCarattere(const QString& nome)
{
    QTextCharFormat f;
    f.setFontFamilies({nome});
    applica(f);
}

void SelezioneTesti::ComprimiInizio()
{
    const BloccoModifica blocco(cursore_);
    cursore_.setPosition(cursore_.selectionStart());
    spostata();
}

void SelezioneTesti::ComprimiFine()
{
    const BloccoModifica blocco(cursore_);
    cursore_.setPosition(cursore_.selectionEnd());
    spostata();
}

void SelezioneTesti::ScriviTesto(const QString& testo)
{
    QTextCharFormat f = formatoDiScrittura();
    const bool simboli = famiglia(f).compare(Simboli, Qt::CaseInsensitive) == 0;
    QString scritto;
    for (QChar c : testo)
        scritto += simboli ? letteraSimbolo(c) : QString(c);
    if (!famiglia(f).isEmpty())
        f.setFontFamilies({CarattereSostitutivo(famiglia(f))});
    const BloccoModifica blocco(cursore_);
    cursore_.removeSelectedText();
    static const QRegularExpression finePara(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList paragrafi = scritto.split(finePara);
    for (qsizetype i = 0; i < paragrafi.size(); ++i) {
        if (i > 0)
            cursore_.insertBlock(cursore_.blockFormat(), f);
        cursore_.insertText(paragrafi[i], f);
    }
}

void SelezioneTesti::VaiASegnalibro(const QString& nome)
{
    const qint64 posizione = PosizioneSegnalibro(*documento_, nome);
    if (posizione < 0)
        throw ErroreTesti(ErrTestiSegnalibroAssente, QStringLiteral("Questo segnalibro non esiste."));
    cursore_.setPosition(int(posizione));
    spostata();
}

void SelezioneTesti::SpostaCelleDestra(int celle)
{
    for (int passo = 0; passo < celle; ++passo) {
        QTextTable* tabella = cursore_.currentTable();
        if (!tabella)
            throw ErroreTesti(ErrTestiFuoriTabella,
                              QStringLiteral("Impossibile eseguire il metodo: l'oggetto non si trova in una tabella."));
        const QTextTableCell cella = tabella->cellAt(cursore_);
        int riga = cella.row();
        int colonna = cella.column() + cella.columnSpan();
        if (colonna >= tabella->columns()) {
            riga += cella.rowSpan();
            colonna = 0;
        }
        if (riga >= tabella->rows())
            tabella->appendRows(1);
        const QTextTableCell dopo = tabella->cellAt(riga, colonna);
        cursore_ = dopo.firstCursorPosition();
        cursore_.setPosition(dopo.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    }
    spostata();
}
