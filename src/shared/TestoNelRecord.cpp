/*
 * Tests and rewrites a text character by character so that it fits one record field. The rewriting
 * functions build on each other: control characters first, then line breaks, then "#".
 */
#include "TestoNelRecord.h"

#include <algorithm>

bool SpezzaRecord(const QString& testo)
{
    return std::any_of(testo.begin(), testo.end(), [](QChar c) { return c == u'#' || c == u'\r' || c == u'\n'; });
}

QString ControlliComeSpazi(const QString& testo)
{
    QString risultato = testo;
    for (QChar& c : risultato) {
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n')
            c = u' ';
    }
    return risultato;
}

QString SuUnaRiga(const QString& testo)
{
    QString riga = testo;
    // The CR LF pair goes first, so that it leaves one blank: "a", CR LF, "b" gives "a b", while
    // replacing CR and LF singly would give two blanks.
    riga.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return ControlliComeSpazi(riga);
}

// A text with nothing to change, as most are, comes back as it is, without a copy.
QString SuUnaRigaSenzaCancelletto(const QString& testo)
{
    const bool daCambiare = std::any_of(testo.begin(), testo.end(), [](QChar c) {
        return c == u'#' || c.category() == QChar::Other_Control;
    });
    return daCambiare ? SuUnaRiga(testo).replace(u'#', u' ') : testo;
}
