/*
 * Turns the texts of boxes and labels into numbers and back. Numero is the one parser, and the
 * whole-number readings round its result. The lenient and the strict readings differ only in what
 * a text that is not a number gives: 0 or a raised error.
 */
#include "NumeriCorso.h"

#include "ErroreVB.h"
#include "NumeriItaliani.h"

namespace NumeriCorso {

std::optional<double> Numero(const QString& testo)
{
    return NumeriIt::Leggi(testo);
}

std::optional<qint64> NumeroIntero(const QString& testo)
{
    const std::optional<double> valore = Numero(testo);
    if (!valore)
        return std::nullopt;
    // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
    return qint64(NumeriIt::ArrotondaBanche(*valore));
}

double Reale(const QString& testo)
{
    return Numero(testo).value_or(0);
}

qint64 Intero(const QString& testo)
{
    return NumeroIntero(testo).value_or(0);
}

double RealeObbligatorio(const QString& testo)
{
    const std::optional<double> valore = Numero(testo);
    if (!valore)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return *valore;
}

qint64 InteroObbligatorio(const QString& testo)
{
    const std::optional<qint64> valore = NumeroIntero(testo);
    if (!valore)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return *valore;
}

QString Importo(double valore)
{
    return NumeriIt::Formatta(valore, FormatoImporto);
}

QString TestoNumero(const QVariant& valore)
{
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    // Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2 is written as 0,3.
    if (valore.typeId() == QMetaType::Double)
        return QString::number(valore.toDouble(), 'g', 15).replace(u'.', u',');
    return valore.toString();
}

double TotaleFormazione(const QString& a, const QString& ore, const QString& allievi)
{
    // "13,30" for "8" hours and "10" trainees gives 1064; one factor that is not a number makes
    // the whole product 0.
    return Reale(a) * double(Intero(ore)) * double(Intero(allievi));
}

double TotalePreventivo(const QString& totaleFormazione, const QString& totaleTrasferte)
{
    return Reale(totaleFormazione) + Reale(totaleTrasferte);
}

} // namespace NumeriCorso
