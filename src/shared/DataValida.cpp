#include "DataValida.h"

#include <QDate>

namespace {

constexpr int UltimoAnnoDuemila = 29;
constexpr int AnniConDueCifre = 100;

// The text as a number when it has `minimo` to `massimo` digits and nothing else.
int cifre(const QString& testo, int minimo, int massimo)
{
    if (testo.size() < minimo || testo.size() > massimo)
        return -1;
    for (QChar c : testo)
        if (c < u'0' || c > u'9')
            return -1;
    return testo.toInt();
}

} // namespace

namespace Calendario {

bool DataValida(const QString& giorno, const QString& mese, const QString& anno)
{
    const int g = cifre(giorno, 1, 2);
    const int m = cifre(mese, 1, 2);
    int a = cifre(anno, 1, 4);
    if (g < 0 || m < 0 || a < 0)
        return false;
    if (a < AnniConDueCifre)
        a += a <= UltimoAnnoDuemila ? 2000 : 1900;
    return QDate::isValid(a, m, g);
}

} // namespace Calendario
