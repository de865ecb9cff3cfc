/*
 * Edits a QTextDocument through a single QTextCursor that serves as the current selection. A
 * document must be set before a search. Trova puts the cursor on an occurrence, and the
 * formatting, collapsing and typing methods then act on what it selects. Font names are swapped
 * for the families that draw them only when text is inserted.
 */
#include "SelezioneTesti.h"

#include <QTextDocument>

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

void SelezioneTesti::setDocumento(QTextDocument* documento)
{
    documento_ = documento;
    cursore_ = documento ? QTextCursor(documento) : QTextCursor();
}

bool SelezioneTesti::Trova(const QString& testo)
{
    // An occurrence that is still selected is found again, because the search begins at its start;
    // ComprimiFine first moves the search past it.
    QTextCursor trovato = documento_->find(testo, cursore_.selectionStart());
    if (trovato.isNull())
        trovato = documento_->find(testo, 0);
    if (trovato.isNull())
        return false;
    cursore_ = trovato;
    return true;
}

bool SelezioneTesti::SostituisciUno(const QString& testo, const QString& valore, const FormatoCarattere& formato)
{
    if (!Trova(testo))
        return false;
    // The format of the occurrence's last character is the base, so whatever is not set below,
    // such as the colour, passes to the value.
    QTextCharFormat f = cursore_.charFormat();
    f.setFontFamilies({CarattereSostitutivo(formato.nome)});
    f.setFontPointSize(formato.dimensione);
    f.setFontWeight(formato.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(formato.sottolineato);
    cursore_.insertText(valore, f);
    return true;
}

void SelezioneTesti::Grassetto()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    cursore_.mergeCharFormat(f);
}

void SelezioneTesti::setNomeCarattere(const QString& nome)
{
    // The name is stored as given: swapped here, "Wingdings" would no longer be recognised by
    // ScriviTesto and "x" would stay a letter.
    QTextCharFormat f;
    f.setFontFamilies({nome});
    cursore_.mergeCharFormat(f);
}

void SelezioneTesti::ComprimiInizio()
{
    cursore_.setPosition(cursore_.selectionStart());
}

void SelezioneTesti::ComprimiFine()
{
    cursore_.setPosition(cursore_.selectionEnd());
}

void SelezioneTesti::ScriviTesto(const QString& testo)
{
    QTextCharFormat f = cursore_.charFormat();
    // Decided on the family before it is swapped below.
    const bool simboli = famiglia(f).compare(Simboli, Qt::CaseInsensitive) == 0;
    QString scritto;
    for (QChar c : testo)
        scritto += simboli ? letteraSimbolo(c) : QString(c);
    if (!famiglia(f).isEmpty())
        f.setFontFamilies({CarattereSostitutivo(famiglia(f))});
    cursore_.insertText(scritto, f);
}
