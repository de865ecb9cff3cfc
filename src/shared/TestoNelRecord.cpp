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
    riga.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return ControlliComeSpazi(riga);
}

QString SuUnaRigaSenzaCancelletto(const QString& testo)
{
    return SuUnaRiga(testo).replace(u'#', u' ');
}
