#include "PostoAccanto.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

qint64 areaComune(const QRect& a, const QRect& b)
{
    const QRect comune = a.intersected(b);
    return comune.isEmpty() ? 0 : qint64(comune.width()) * comune.height();
}

qsizetype nascosti(const QRect& posto, const QList<QRect>& comandi)
{
    return std::count_if(comandi.begin(), comandi.end(), [&posto](const QRect& c) { return posto.intersects(c); });
}

int dentro(int inizio, int lunghezza, int primo, int fine)
{
    return std::max(primo, std::min(inizio, fine - lunghezza + 1));
}

QRect nelloSchermo(QPoint angolo, QSize dimensione, const QRect& schermo)
{
    return {QPoint(dentro(angolo.x(), dimensione.width(), schermo.left(), schermo.right()),
                   dentro(angolo.y(), dimensione.height(), schermo.top(), schermo.bottom())),
            dimensione};
}

// Right, left, below, above, in this order of preference.
QList<QPoint> postiAiLati(QSize d, const QRect& f)
{
    const int destra = f.right() + 1, sinistra = f.left() - d.width();
    const int sotto = f.bottom() + 1, sopra = f.top() - d.height();
    const int inAlto = f.top(), inBasso = f.bottom() + 1 - d.height();
    const int aSinistra = f.left(), aDestra = f.right() + 1 - d.width();
    return {{destra, inAlto}, {sinistra, inAlto}, {destra, inBasso}, {sinistra, inBasso},
            {aSinistra, sotto}, {aDestra, sotto}, {aSinistra, sopra}, {aDestra, sopra}};
}

// The parts of `schermo` above, below, left and right of `r`.
QList<QRect> fasceAttorno(const QRect& r, const QRect& schermo)
{
    if (r.isEmpty())
        return {};
    return {QRect(QPoint(schermo.left(), schermo.top()), QPoint(schermo.right(), r.top() - 1)),
            QRect(QPoint(schermo.left(), r.bottom() + 1), QPoint(schermo.right(), schermo.bottom())),
            QRect(QPoint(schermo.left(), schermo.top()), QPoint(r.left() - 1, schermo.bottom())),
            QRect(QPoint(r.right() + 1, schermo.top()), QPoint(schermo.right(), schermo.bottom()))};
}

// `finestra` moved the least along the screen's width so that the help fits at its
// right (or, moving less, at its left).
PostiAccanto affiancate(QSize dimensione, const QRect& finestra, const QRect& schermo)
{
    const int versoSinistra = std::min(0, schermo.right() + 1 - dimensione.width() - (finestra.right() + 1));
    const int versoDestra = std::max(0, schermo.left() + dimensione.width() - finestra.left());
    const bool aDestra = std::abs(versoSinistra) <= versoDestra;
    const QRect spostata = finestra.translated(aDestra ? versoSinistra : versoDestra, 0);
    const int x = aDestra ? spostata.right() + 1 : spostata.left() - dimensione.width();
    return {nelloSchermo({x, spostata.top()}, dimensione, schermo), spostata.topLeft() - finestra.topLeft()};
}

} // namespace

QRect PostoFermo(QSize dimensione, const Ingombri& ingombri, const QRect& schermo)
{
    // The whole screen first, so that a window larger than it keeps its size there.
    QList<QRect> zone = {schermo};
    zone << fasceAttorno(ingombri.finestra, schermo) << fasceAttorno(ingombri.campo, schermo);
    const QSize minima = dimensione / 3;
    QRect scelto;
    std::tuple<qint64, qsizetype, qint64, qint64> nascosto;
    for (const QRect& zona : zone) {
        const QSize qui = dimensione.boundedTo(zona.size());
        if (zona != schermo && (qui.width() < minima.width() || qui.height() < minima.height()))
            continue;
        for (const QPoint& angolo : postiAiLati(qui, ingombri.finestra)) {
            const QRect posto = nelloSchermo(angolo, qui, zona);
            const std::tuple<qint64, qsizetype, qint64, qint64> costo{
                areaComune(posto, ingombri.campo), nascosti(posto, ingombri.comandi),
                -qint64(qui.width()) * qui.height(), areaComune(posto, ingombri.finestra)};
            if (scelto.isNull() || costo < nascosto) {
                scelto = posto;
                nascosto = costo;
            }
        }
    }
    return scelto;
}

PostiAccanto PostoAccanto(QSize dimensione, const Ingombri& ingombri, const QRect& schermo)
{
    const QRect posto = PostoFermo(dimensione, ingombri, schermo);
    const bool accanto = posto.size() == dimensione && !posto.intersects(ingombri.finestra);
    if (accanto || ingombri.finestra.width() + dimensione.width() > schermo.width())
        return {posto, {}};
    return affiancate(dimensione, ingombri.finestra, schermo);
}
