/*
 * Turns field values into text, sorting them by the type the QVariant holds: null, integer,
 * floating point or anything else. A text made of digits is therefore still a text, and gets
 * neither sign blank nor comma.
 */
#include "ValoreStringa.h"

#include "NumeriItaliani.h"

#include <cmath>

namespace {

constexpr int CifreSignificative = 15;

bool intero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool numerico(const QVariant& v)
{
    return intero(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Fifteen significant digits, an exponent as "E+16", no zero before the decimal point.
QString decimale(double valore)
{
    // The 'g' format drops trailing zeros and turns to an exponent from 1E+15 up. The zero is then
    // cut after the sign, if any: -0.5 gives "-0.5", then "-.5".
    QString testo = QString::number(valore, 'g', CifreSignificative).toUpper();
    if (testo.startsWith(QLatin1String("0.")))
        testo.remove(0, 1);
    else if (testo.startsWith(QLatin1String("-0.")))
        testo.remove(1, 1);
    return testo;
}

} // namespace

QString ValoreStringa(const QVariant& valore)
{
    if (valore.isNull())
        return QString();
    if (!numerico(valore))
        return valore.toString();
    const QString testo = intero(valore) ? valore.toString() : decimale(valore.toDouble());
    return testo.startsWith(u'-') ? testo : u' ' + testo;
}

QString TestoCampo(const QVariant& valore)
{
    if (valore.isNull())
        return QString();
    if (!numerico(valore) || intero(valore))
        return valore.toString();
    // QString::number writes "." whatever the locale, so the replacement is enough; the leading
    // zero stays, 0.5 giving "0,5".
    return QString::number(valore.toDouble(), 'g', CifreSignificative).toUpper().replace(u'.', u',');
}

QString FormatoCampo(const QVariant& valore, const QString& modello)
{
    return valore.isNull() ? QString() : NumeriIt::Formatta(valore.toDouble(), modello);
}
