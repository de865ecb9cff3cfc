#include "PostoAccanto.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>
#include <utility>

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

// What a place hides, compared in the order of Ingombri: the least is the best.
using Costo = std::tuple<qint64, qsizetype, bool, qsizetype, qint64, qint64>;

Costo costoDi(const QRect& posto, const Ingombri& ingombri)
{
    return {areaComune(posto, ingombri.campo),          nascosti(posto, ingombri.comandi),
            posto.intersects(ingombri.titolo),          nascosti(posto, ingombri.etichette),
            -qint64(posto.width()) * posto.height(), areaComune(posto, ingombri.finestra)};
}

// The place that hides least among those proposed; of two alike, the first.
class Scelta {
public:
    explicit Scelta(const Ingombri& ingombri) : ingombri_(ingombri) {}

    void proponi(const QRect& posto)
    {
        const Costo costo = costoDi(posto, ingombri_);
        if (scelto_.isNull() || costo < costo_) {
            scelto_ = posto;
            costo_ = costo;
        }
    }

    QRect scelto() const { return scelto_; }

private:
    const Ingombri& ingombri_;
    QRect scelto_;
    Costo costo_;
};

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

// The places by the window's sides and corners, in the screen and in the strips around
// the window and its field, at the largest size each leaves.
void proponiAiLati(QSize dimensione, const Ingombri& ingombri, const QRect& schermo, Scelta& scelta)
{
    // The whole screen first, so that a window larger than it keeps its size there.
    QList<QRect> zone = {schermo};
    zone << fasceAttorno(ingombri.finestra, schermo) << fasceAttorno(ingombri.campo, schermo);
    const QSize minima = DimensioneMinima(dimensione);
    for (const QRect& zona : zone) {
        const QSize qui = dimensione.boundedTo(zona.size());
        if (zona != schermo && (qui.width() < minima.width() || qui.height() < minima.height()))
            continue;
        for (const QPoint& angolo : postiAiLati(qui, ingombri.finestra))
            scelta.proponi(nelloSchermo(angolo, qui, zona));
    }
}

// `r` mirrored across the vertical axis (`orizzontale`) and across the horizontal one
// (`verticale`) through the origin; mirrored twice it is itself again.
QRect specchiato(const QRect& r, bool orizzontale, bool verticale)
{
    const QPoint primo(orizzontale ? -r.right() : r.left(), verticale ? -r.bottom() : r.top());
    const QPoint ultimo(orizzontale ? -r.left() : r.right(), verticale ? -r.top() : r.bottom());
    return {primo, ultimo};
}

// `seme` grown right and down, `massima` at most and within `schermo`, to the largest
// area that hides none of `ostacoli` that `seme` does not hide.
QRect cresciuto(const QRect& seme, QSize massima, const QList<QRect>& ostacoli, const QRect& schermo)
{
    // The width and height at which the place would reach each obstacle ahead of it: it
    // may reach one of the two, never both.
    QList<QSize> limiti;
    for (const QRect& o : ostacoli) {
        if (!o.intersects(seme) && o.right() >= seme.left() && o.bottom() >= seme.top())
            limiti << QSize(o.left() - seme.left(), o.top() - seme.top());
    }
    std::ranges::sort(limiti, {}, &QSize::width);
    const int larghezzaMassima = std::min(massima.width(), schermo.right() + 1 - seme.left());
    int altezza = std::min(massima.height(), schermo.bottom() + 1 - seme.top());
    QRect migliore = seme;
    const auto proponi = [&](int larghezza) {
        if (larghezza >= seme.width() && qint64(larghezza) * altezza > qint64(migliore.width()) * migliore.height())
            migliore = QRect(seme.topLeft(), QSize(larghezza, altezza));
    };
    for (const QSize& limite : limiti) {
        if (limite.width() >= larghezzaMassima)
            break;
        proponi(limite.width());
        altezza = std::min(altezza, limite.height());
        if (altezza < seme.height())
            return migliore;
    }
    proponi(larghezzaMassima);
    return migliore;
}

// Every place of `minima` pushed up and to the left against the obstacles or the
// screen's edges, grown right and down to the largest it may be (cresciuto). A place
// that hides least, slid up and left until an obstacle or the edge stops it, hides no
// more and is as large: it is among these.
QList<QRect> postiAccostati(QSize minima, QSize massima, const QList<QRect>& ostacoli, const QRect& schermo)
{
    QList<int> sinistre = {schermo.left()};
    QList<int> cime = {schermo.top()};
    for (const QRect& o : ostacoli) {
        sinistre << o.right() + 1;
        cime << o.bottom() + 1;
    }
    // Controls side by side in rows and columns share their edges.
    for (QList<int>* lati : {&sinistre, &cime}) {
        std::ranges::sort(*lati);
        lati->erase(std::unique(lati->begin(), lati->end()), lati->end());
    }
    QList<QRect> posti;
    for (int x : sinistre) {
        for (int y : cime) {
            const QRect seme(QPoint(x, y), minima);
            if (schermo.contains(seme))
                posti << cresciuto(seme, massima, ostacoli, schermo);
        }
    }
    return posti;
}

// The places pushed against the controls, the labels, the field or the title bar
// towards each of the screen's corners, so that the help finds the gaps between them.
void proponiFraGliOstacoli(QSize dimensione, const Ingombri& ingombri, const QRect& schermo, Scelta& scelta)
{
    QList<QRect> ostacoli = ingombri.comandi + ingombri.etichette;
    for (const QRect& r : {ingombri.campo, ingombri.titolo}) {
        if (!r.isEmpty())
            ostacoli << r;
    }
    const QSize massima = dimensione.boundedTo(schermo.size());
    const QSize minima = DimensioneMinima(dimensione).boundedTo(massima);
    constexpr std::array<std::pair<bool, bool>, 4> specchi{
        {{false, false}, {true, false}, {false, true}, {true, true}}};
    for (const auto& [orizzontale, verticale] : specchi) {
        QList<QRect> specchiati;
        for (const QRect& o : ostacoli)
            specchiati << specchiato(o, orizzontale, verticale);
        const QRect schermoSpecchiato = specchiato(schermo, orizzontale, verticale);
        for (const QRect& posto : postiAccostati(minima, massima, specchiati, schermoSpecchiato))
            scelta.proponi(specchiato(posto, orizzontale, verticale));
    }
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

QSize DimensioneMinima(QSize dimensione)
{
    return dimensione / 3;
}

QRect PostoFermo(QSize dimensione, const Ingombri& ingombri, const QRect& schermo)
{
    Scelta scelta(ingombri);
    proponiAiLati(dimensione, ingombri, schermo, scelta);
    proponiFraGliOstacoli(dimensione, ingombri, schermo, scelta);
    return scelta.scelto();
}

PostiAccanto PostoAccanto(QSize dimensione, const Ingombri& ingombri, const QRect& schermo)
{
    const QRect posto = PostoFermo(dimensione, ingombri, schermo);
    if (posto.size() == dimensione && !posto.intersects(ingombri.finestra))
        return {posto, {}};
    if (ingombri.finestra.width() + dimensione.width() <= schermo.width())
        return affiancate(dimensione, ingombri.finestra, schermo);
    // The window at one side of the screen, the help in the rest of its width.
    const int rimasta = schermo.width() - ingombri.finestra.width();
    if (rimasta < DimensioneMinima(dimensione).width())
        return {posto, {}};
    const PostiAccanto stretta = affiancate(QSize(rimasta, dimensione.height()).boundedTo(schermo.size()),
                                            ingombri.finestra, schermo);
    // Where the help stands by the window as it is now.
    const QRect accanto = stretta.aiuto.translated(-stretta.spostamento);
    return costoDi(accanto, ingombri) < costoDi(posto, ingombri) ? stretta : PostiAccanto{posto, {}};
}
