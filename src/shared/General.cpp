/*
 * Turns values into text and numbers for the forms, and reads single columns of a province. The
 * helpers that need a text get it from testoDelValore, which refuses null; the NonNull_ pair
 * accepts null and converts by itself. Errors of the text helpers reach the caller, while the
 * look-ups show theirs in a box. Both look-ups share one recordset, which colonnaProvincia closes
 * before it sets the filter.
 */
#include "General.h"

#include "DataEnvironment.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "RigaComando.h"

#include <QStringList>
#include <optional>

namespace {

constexpr QChar Spazio = u' ';

bool eVirgolaMobile(const QVariant& valore)
{
    return valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float;
}

// Fifteen significant digits, no grouping, "E" for the exponent.
QString testoNumero(double numero, QChar separatoreDecimale)
{
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 gives "0,3" with a comma as separator.
    // From 1E+15 up the exponent form appears.
    return QString::number(numero, 'G', 15).replace(u'.', separatoreDecimale);
}

// The value as the Italian locale writes it.
QString testoDelValore(const QVariant& valore)
{
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    if (eVirgolaMobile(valore))
        return testoNumero(valore.toDouble(), u',');
    return valore.toString();
}

QString spazi(qsizetype quanti)
{
    // QString would quietly give an empty text for a negative count; raising here is what makes
    // AllineaStringa and AllineaSpazi refuse a text that is too long.
    if (quanti < 0)
        throw ErroreStandard(ErrArgomentoNonValido);
    return QString(quanti, Spazio);
}

QString riempi(const QVariant& valore, int larghezza, QChar carattere)
{
    const QString testo = testoDelValore(valore);
    if (testo.size() >= larghezza)
        return testo;
    return QString(larghezza - testo.size(), carattere) + testo;
}

std::optional<double> comeNumero(const QVariant& valore)
{
    // A text goes through the Italian reader because QVariant's own conversion expects a decimal
    // point and would fail on "1,5".
    if (valore.typeId() == QMetaType::QString)
        return NumeriIt::Leggi(valore.toString());
    bool ok = false;
    const double numero = valore.toDouble(&ok);
    return ok ? std::optional<double>(numero) : std::nullopt;
}

// Opens the shared province recordset on the one code and reads the column; leaves it
// closed and unfiltered. The filter goes on before the opening, so that one read of
// the one row does, not a read of every province and another of the one.
QString colonnaProvincia(const QString& codice, const QString& colonna, const QString& routine)
{
    QString risultato;
    Recordset& rs = DE().rs(QStringLiteral("Province"));
    try {
        if (rs.aperto())
            rs.Close();
        rs.setFilter(QStringLiteral("Prov = ?"), {codice});
        rs.Open();
        // No row leaves the result empty; a null column raises 94 here and ends in the box below.
        if (!rs.Eof())
            risultato = testoDelValore(rs.Value(colonna));
        rs.Close();
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(routine, e), vbCritical, QStringLiteral("Errore"));
    }
    if (!rs.aperto())
        rs.clearFilter();
    return risultato;
}

} // namespace

QString AllineaStringa(const QString& testo, int larghezza, const QString& lato)
{
    // Computed before the side is looked at, so a text that is too long raises 5 even for an
    // unknown side.
    const QString riempitivo = spazi(larghezza - testo.size());
    if (lato == QLatin1String("dx"))
        return riempitivo + testo;
    if (lato == QLatin1String("sx"))
        return testo + riempitivo;
    return QString();
}

QString SegnoTroncamento(const QString& testo, int larghezza)
{
    return testo.size() > larghezza ? QStringLiteral(".") : QStringLiteral(" ");
}

QString RiempiSpazi(const QVariant& valore, int larghezza)
{
    return riempi(valore, larghezza, Spazio);
}

QString RiempiZeri(const QVariant& valore, int larghezza)
{
    return riempi(valore, larghezza, u'0');
}

QString RaddoppiaApici(const QVariant& valore)
{
    return RaddoppiaApiciStr(testoDelValore(valore));
}

QString RaddoppiaApiciStr(const QString& testo)
{
    return QString(testo).replace(u'\'', QStringLiteral("''"));
}

QString AllineaSpazi(const QString& testo, int larghezza)
{
    // Only the count ignores the outer blanks: " ab" at width 5 gets 3 spaces and comes out 6
    // long.
    return spazi(larghezza - TogliSpazi(testo).size()) + testo;
}

QString DescrizioneDopoTrattino(const QVariant& valore)
{
    const QString testo = testoDelValore(valore);
    if (testo.isEmpty())
        return QString();
    // The "-" and the blank of " - " after it are skipped; without a "-" the first
    // character goes in their place.
    const qsizetype posizione = testo.indexOf(u'-') + 1;
    // For "A - B" posizione is 3, and 5 - 3 - 1 leaves one character, "B". For "AB" it is 0 and
    // "B" is left as well; "A-" gives -1 and raises 5.
    const qsizetype restanti = testo.size() - posizione - 1;
    if (restanti < 0)
        throw ErroreStandard(ErrArgomentoNonValido);
    return TogliSpazi(testo.right(restanti));
}

QString EstraiElemento(const QString& testo, const QVariant& separatore, int indice)
{
    if (testo.isEmpty())
        return QString();
    const QString sep = testoDelValore(separatore);
    // An empty separator leaves the text whole, where split() would cut it at each character.
    // Empty parts are kept so that the indices hold: in "a;;b" piece 1 is "" and piece 2 is "b".
    const QStringList pezzi = sep.isEmpty() ? QStringList{testo} : testo.split(sep, Qt::KeepEmptyParts);
    if (indice < 0 || indice >= pezzi.size())
        throw ErroreStandard(ErrIndiceFuoriIntervallo);
    return TogliSpazi(pezzi[indice]);
}

QString NonNull_Str(const QVariant& valore)
{
    if (valore.isNull())
        return QString();
    // A text returns here with its blanks; the last line trims what is neither text nor floating
    // point.
    if (valore.typeId() == QMetaType::QString)
        return valore.toString();
    if (eVirgolaMobile(valore))
        return testoNumero(valore.toDouble(), u'.');
    return valore.toString().trimmed();
}

std::int32_t NonNull_Num(const QVariant& valore)
{
    if (valore.isNull())
        return 0;
    const std::optional<double> numero = comeNumero(valore);
    if (!numero) {
        if (RigaComando::Debug())
            MsgBox(QStringLiteral("ANOMALIA: parametro non numerico"), vbCritical,
                   QStringLiteral("NonNull_Num (debug)"));
        return 0;
    }
    // Half goes to even, so 2.5 gives 2 and 3.5 gives 4. No value means that the number does not
    // fit 32 bits, and the cast below relies on that.
    const std::optional<std::int64_t> intero = NumeriIt::CLngSicuro(*numero);
    if (!intero)
        throw ErroreStandard(ErrOverflow);
    return std::int32_t(*intero);
}

QString RecuperaDesProv(const QString& codice)
{
    return colonnaProvincia(codice, QStringLiteral("DesProv"), QStringLiteral("RecuperaDesProv"));
}

QString RecuperaSigProv(const QString& codice)
{
    return colonnaProvincia(codice, QStringLiteral("SigProv"), QStringLiteral("RecuperaSigProv"));
}
