/*
 * Composes list entries from a code and a description, and takes the code back out as text or as a
 * number.
 */
#include "VoceLista.h"

#include "General.h"

namespace {

const QString DueSpazi = QStringLiteral("  ");

QString testo(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString();
}

} // namespace

QString Voce(const QVariant& codice, const QVariant& descrizione)
{
    return testo(codice) + DueSpazi + testo(descrizione);
}

QString CodiceVoce(const QString& voce)
{
    return EstraiElemento(voce, DueSpazi, 0);
}

QString InizioVoce(const QString& voce, int caratteri)
{
    QString inizio = voce.left(caratteri);
    while (inizio.endsWith(u' '))
        inizio.chop(1);
    return inizio;
}

std::optional<qint64> NumeroIniziale(const QString& testo)
{
    QString cifre;
    for (const QChar c : testo) {
        // Blanks are skipped between digits too: "1 2a3" gives 12.
        if (c == u' ')
            continue;
        // isDigit() also accepts the decimal digits of other scripts; the limit of 127 leaves only
        // 0 to 9.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        cifre += c;
    }
    if (cifre.isEmpty())
        return std::nullopt;
    return cifre.toLongLong();
}

QVariant CodiceNumerico(const QString& voce, int caratteri)
{
    // For "12  Abc" and 3 characters, "12 " becomes "12" and then the number 12.
    const std::optional<qint64> numero = NumeroIniziale(InizioVoce(voce, caratteri).trimmed());
    return numero ? QVariant(*numero) : QVariant();
}
