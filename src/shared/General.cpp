#include "General.h"

#include "DataEnvironment.h"
#include "MsgBox.h"
#include "RigaComando.h"

#include <cmath>

QString NonNull_Str(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return QString();
    if (valore.typeId() == QMetaType::QString)
        return valore.toString();
    if (valore.typeId() == QMetaType::Double)
        return QString::number(valore.toDouble(), 'g', 15).trimmed();
    return valore.toString().trimmed();
}

std::int32_t NonNull_Num(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return 0;
    bool ok = false;
    const double numero = valore.typeId() == QMetaType::QString
        ? valore.toString().trimmed().replace(',', '.').toDouble(&ok)
        : valore.toDouble(&ok);
    if (!ok) {
        if (RigaComando::Debug())
            MsgBox(QStringLiteral("ANOMALIA: parametro non numerico"), vbCritical,
                   QStringLiteral("NonNull_Num (debug)"));
        return 0;
    }
    const double arrotondato = std::nearbyint(numero); // the default mode rounds half to even
    if (arrotondato < -2147483648.0 || arrotondato > 2147483647.0)
        throw ErroreStandard(ErrOverflow);
    return std::int32_t(arrotondato);
}

namespace {

QString colonnaProvincia(const QString& codice, const QString& colonna, const QString& routine)
{
    QString risultato;
    Recordset& rs = DE().rs(QStringLiteral("Province"));
    try {
        if (rs.aperto())
            rs.Close();
        rs.Open();
        rs.setFilter(QStringLiteral("Prov = ?"), {codice});
        if (!rs.Eof()) {
            const QVariant v = rs.Value(colonna);
            if (v.isNull())
                throw ErroreStandard(ErrUsoNonValidoNull);
            risultato = v.toString();
        }
        rs.clearFilter();
        rs.Close();
    } catch (const ErroreVB& e) {
        MsgBox(routine + " - " + QString::number(e.Number()) + " - " + e.Description(), vbCritical,
               QStringLiteral("Errore"));
    }
    return risultato;
}

} // namespace

QString RecuperaDesProv(const QString& codice)
{
    return colonnaProvincia(codice, QStringLiteral("DesProv"), QStringLiteral("RecuperaDesProv"));
}

QString RecuperaSigProv(const QString& codice)
{
    return colonnaProvincia(codice, QStringLiteral("SigProv"), QStringLiteral("RecuperaSigProv"));
}
