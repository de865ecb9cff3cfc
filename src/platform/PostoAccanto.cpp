/*
 * Finds where the help goes by trying eight places around the window, each pushed inside the
 * screen, and keeping the one that covers least. Only if that place still overlaps the window, and
 * both widths fit on the screen, is the window itself shifted sideways. Rectangles are QRects,
 * whose right and bottom are the last pixel inside, hence the + 1 in the sums.
 */
#include "PostoAccanto.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

qint64 areaComune(const QRect& a, const QRect& b)
{
    const QRect comune = a.intersected(b);
    return comune.isEmpty() ? 0 : qint64(comune.width()) * comune.height();
}

int dentro(int inizio, int lunghezza, int primo, int fine)
{
    // On a screen from 0 to 999 a length of 300 can start at 700 at the latest. The outer max wins
    // when the length exceeds the screen, so the start is then primo.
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

QRect menoNascosto(QSize dimensione, const QRect& finestra, const QRect& campo, const QRect& schermo)
{
    QRect scelto;
    std::pair<qint64, qint64> nascosto{-1, -1};
    for (const QPoint& angolo : postiAiLati(dimensione, finestra)) {
        const QRect posto = nelloSchermo(angolo, dimensione, schermo);
        const std::pair<qint64, qint64> qui{areaComune(posto, campo), areaComune(posto, finestra)};
        // Pairs compare the field's hidden area first and the window's only on a tie. The strict <
        // keeps the earlier place among equals, so the order of postiAiLati decides.
        if (nascosto.first < 0 || qui < nascosto) {
            scelto = posto;
            nascosto = qui;
        }
    }
    return scelto;
}

// `finestra` moved the least along the screen's width so that the help fits at its
// right (or, moving less, at its left).
PostiAccanto affiancate(QSize dimensione, const QRect& finestra, const QRect& schermo)
{
    // With a screen from 0 to 999, a window from 250 to 849 and a help 300 wide, room at the right
    // needs -150 and room at the left +50. The window moves by 50 and the help starts at 0.
    const int versoSinistra = std::min(0, schermo.right() + 1 - dimensione.width() - (finestra.right() + 1));
    const int versoDestra = std::max(0, schermo.left() + dimensione.width() - finestra.left());
    const bool aDestra = std::abs(versoSinistra) <= versoDestra;
    const QRect spostata = finestra.translated(aDestra ? versoSinistra : versoDestra, 0);
    const int x = aDestra ? spostata.right() + 1 : spostata.left() - dimensione.width();
    return {nelloSchermo({x, spostata.top()}, dimensione, schermo), spostata.topLeft() - finestra.topLeft()};
}

} // namespace

PostiAccanto PostoAccanto(QSize dimensione, const QRect& finestra, const QRect& campo, const QRect& schermo)
{
    const QRect posto = menoNascosto(dimensione, finestra, campo, schermo);
    if (!posto.intersects(finestra) || finestra.width() + dimensione.width() > schermo.width())
        return {posto, {}};
    return affiancate(dimensione, finestra, schermo);
}
