/*
 * Draws the program's pictures with QPainter and keeps them in memory. A button picture comes from
 * tessera, which paints a coloured tile and then calls a glyph function on it; shapes shared by
 * several glyphs have their own helpers. The functions that return a reference wrap their drawing
 * in unaVolta, so the first call paints and later calls give back the same object. The grey
 * variants are computed by disattivata from the finished active picture. Pixmaps need the
 * application object, so no picture may be requested before it exists.
 */
#include "Immagini.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

constexpr int Lato = 48;               // button pictures are Lato x Lato pixels
const QColor Bianco(255, 255, 255);

// Each call site (each lambda type) draws its picture once and keeps it for the run;
// it is never destroyed, so nothing outlives the application's painting system.
template <typename Disegno>
const auto& unaVolta(Disegno disegna)
{
    // The static belongs to the lambda's type, not to its captured values: a lambda written once
    // in a shared helper would give every caller the first picture drawn.
    static const auto* conservata = new auto(disegna());
    return *conservata;
}

QPixmap trasparente(int larghezza, int altezza)
{
    QPixmap p(larghezza, altezza);
    // A new pixmap has undefined contents, so it must be filled before anything is painted on it.
    p.fill(Qt::transparent);
    return p;
}

// A rounded tile in the given colour, lighter at the top, with the glyph on it.
// The glyph is drawn in white on a 48 x 48 grid; `colore` is handed to it for the
// details that are cut out of the white.
template <typename Glifo>
QPixmap tessera(const QColor& colore, Glifo glifo)
{
    QPixmap p = trasparente(Lato, Lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sfumatura(0, 0, 0, Lato);
    sfumatura.setColorAt(0, colore.lighter(135));
    sfumatura.setColorAt(1, colore.darker(115));
    g.setPen(QPen(colore.darker(150), 1.2));
    g.setBrush(sfumatura);
    // The frame is inset by 2.5 on each side (48 - 5 = 43 wide), which leaves room for the
    // outline, half of which falls outside the rectangle.
    g.drawRoundedRect(QRectF(2.5, 2.5, Lato - 5, Lato - 5), 9, 9);
    // The starting state that glyphs count on: no outline and white fill. A glyph that needs lines
    // sets its own pen.
    g.setPen(Qt::NoPen);
    g.setBrush(Bianco);
    // The painter is not used after this call, so a glyph may leave its pen and brush changed.
    glifo(g, colore);
    return p;
}

// The head is a circle centred on (x, y), the shoulders the upper half of an ellipse below it.
// With y = 16 and scale 1 the head covers 9 to 23 and the shoulders 25 to 38, which leaves a gap
// of 2. Qt counts angles in sixteenths of a degree, hence 180 * 16.
void persona(QPainter& g, qreal x, qreal y, qreal scala)
{
    g.drawEllipse(QPointF(x, y), 7 * scala, 7 * scala);
    g.drawPie(QRectF(x - 13 * scala, y + 9 * scala, 26 * scala, 26 * scala), 0, 180 * 16);
}

// Draws `quante` horizontal strokes, `passo` apart, the first at y. The round caps add 1 pixel at
// both ends, and the painter's state is restored so that the caller goes on with white fill and no
// outline.
void righe(QPainter& g, const QColor& colore, qreal x, qreal y, qreal lunghezza, int quante, qreal passo)
{
    g.save();
    g.setPen(QPen(colore, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < quante; ++i)
        g.drawLine(QPointF(x, y + i * passo), QPointF(x + lunghezza, y + i * passo));
    g.restore();
}

// Sheet going in, body and sheet coming out are white and overlap or touch, so they read as one
// shape; the two text lines, at y 33 and 37, fall on the lower sheet. The signature is the one
// tessera expects, so it can be passed as a glyph directly.
void stampante(QPainter& g, const QColor& colore)
{
    g.drawRect(QRectF(16, 9, 16, 10));
    g.drawRoundedRect(QRectF(9, 19, 30, 14), 3, 3);
    g.drawRect(QRectF(15, 29, 18, 11));
    righe(g, colore, 18, 33, 12, 2, 4);
    g.save();
    g.setBrush(colore);
    g.drawEllipse(QPointF(34, 23), 1.6, 1.6);
    g.restore();
}

void testo(QPainter& g, const QColor& colore, const QString& t, int dimensione, const QRectF& dove)
{
    g.save();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A size in pixels keeps the letter in proportion to the pixmap; a size in points would change
    // with the screen's resolution.
    f.setPixelSize(dimensione);
    g.setFont(f);
    g.setPen(colore);
    g.drawText(dove, Qt::AlignCenter, t);
    g.restore();
}

void frecciaCircolare(QPainter& g)
{
    g.save();
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Bianco, 4, Qt::SolidLine, Qt::FlatCap));
    const QRectF cerchio(12, 12, 24, 24);
    // Qt measures from three o'clock, counterclockwise: the arc starts at 60 degrees and runs 260,
    // so it ends at 320 and leaves a gap of 100 on the right.
    g.drawArc(cerchio, 60 * 16, 260 * 16);
    g.restore();
    // The same 60 and 260 as the arc above, to be changed together. At 320 degrees the end point
    // is about (33.2, 31.7); the sine is subtracted because y grows downwards. The arrowhead is
    // built around that point.
    const qreal a = (60 + 260) * M_PI / 180.0;
    const QPointF punta(24 + 12 * std::cos(a), 24 - 12 * std::sin(a));
    g.drawPolygon(QPolygonF({punta + QPointF(-6, -3), punta + QPointF(6, -5), punta + QPointF(1, 7)}));
}

void ingranaggio(QPainter& g, const QColor& colore)
{
    g.save();
    g.translate(24, 24);
    // Eight teeth at 45 degrees make the full turn. A tooth reaches from 7 to 15 from the centre,
    // and the disc of radius 10.5 drawn next hides its inner part, so 4.5 stick out.
    for (int i = 0; i < 8; ++i) {
        g.drawRoundedRect(QRectF(-3.5, -15, 7, 8), 1.5, 1.5);
        g.rotate(45);
    }
    g.drawEllipse(QPointF(0, 0), 10.5, 10.5);
    g.setBrush(colore);
    g.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    g.restore();
}

void segnoSpunta(QPainter& g)
{
    g.save();
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Bianco, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(13, 25), QPointF(21, 33), QPointF(35, 16)}));
    g.restore();
}

// A document page with its corner folded, from (x, y), w x h.
void foglio(QPainter& g, const QColor& colore, qreal x, qreal y, qreal w, qreal h)
{
    // The page's outline uses the pen the caller has set; imgDuplica relies on this. The top right
    // corner is cut by 7 pixels, and the fold is then drawn inside the cut in the tile's colour.
    g.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + w - 7, y), QPointF(x + w, y + 7), QPointF(x + w, y + h),
                             QPointF(x, y + h)}));
    g.save();
    g.setPen(QPen(colore, 1.2));
    g.drawPolyline(QPolygonF({QPointF(x + w - 7, y), QPointF(x + w - 7, y + 7), QPointF(x + w, y + 7)}));
    g.restore();
}

// A triangle pointing left or right, its tip at x.
void punta(QPainter& g, qreal x, bool versoDestra)
{
    const qreal base = versoDestra ? x - 13 : x + 13;
    g.drawPolygon(QPolygonF({QPointF(x, 24), QPointF(base, 14), QPointF(base, 34)}));
}

// The moves between rows: a triangle, with a bar at its tip for the first and last row.
QPixmap freccia(bool versoDestra, bool barra)
{
    return tessera(QColor(52, 101, 164), [=](QPainter& g, const QColor&) {
        const qreal x = versoDestra ? 30 : 18;
        punta(g, x, versoDestra);
        // The bar stands 1 pixel beyond the tip: for the right arrow the tip is at 30 and the bar
        // covers 31 to 35, for the left one the tip is at 18 and the bar covers 13 to 17.
        if (barra)
            g.drawRect(QRectF(versoDestra ? x + 1 : x - 5, 14, 4, 20));
    });
}

// The picture with its colours turned to grey and faded, as a disabled button shows it.
QPixmap disattivata(const QPixmap& originale)
{
    // This format has 32 bits a pixel, with colours not multiplied by alpha, so a row can be read
    // as QRgb and the grey does not depend on transparency.
    QImage img = originale.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Squeezes 0..255 into 96..255: black becomes 96 and white 96 + 159 = 255, so the
            // result cannot overflow. Alpha drops to three quarters, 255 to 191, while transparent
            // pixels stay at 0.
            const int grigio = 96 + qGray(riga[x]) * 5 / 8;
            riga[x] = qRgba(grigio, grigio, grigio, qAlpha(riga[x]) * 3 / 4);
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace

namespace Immagini {

const QPixmap& imgSfondoForm()
{
    return unaVolta([] {
        QPixmap p(64, 64);
        p.fill(QColor(233, 238, 245));
        QPainter g(&p);
        g.setPen(QPen(QColor(223, 230, 239), 1));
        // The diagonals are 8 pixels apart, and 8 divides 64, so they join up where the tile
        // repeats. The start at -64 brings in the lines that enter from the left edge and fill the
        // upper left half.
        for (int d = -64; d < 64; d += 8)
            g.drawLine(d, 64, d + 64, 0);
        return p;
    });
}

void ApplicaSfondo(QWidget& finestra)
{
    QPalette tavolozza = finestra.palette();
    // Just the Window brush is replaced in a copy of the palette, so the widget's other colours
    // stay.
    tavolozza.setBrush(QPalette::Window, QBrush(imgSfondoForm()));
    finestra.setPalette(tavolozza);
    // A plain child widget does not paint its Window brush unless this is on.
    finestra.setAutoFillBackground(true);
}

const QPixmap& imgSelDoma()
{
    return unaVolta([] {
        return tessera(QColor(52, 101, 164), [](QPainter& g, const QColor& c) {
            g.drawPolygon(QPolygonF({QPointF(13, 8), QPointF(29, 8), QPointF(36, 15), QPointF(36, 40), QPointF(13, 40)}));
            // Five lines from y 19, 4.5 apart: the last is at 37, still inside the page that ends
            // at 40.
            righe(g, c, 17, 19, 15, 5, 4.5);
        });
    });
}

const QPixmap& imgOperator()
{
    return unaVolta([] {
        return tessera(QColor(32, 74, 135), [](QPainter& g, const QColor&) { persona(g, 24, 16, 1.0); });
    });
}

const QPixmap& imgComponen()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor&) {
            // At scale 0.8 the heads stay 2.8 pixels apart while the shoulders overlap and merge
            // into one white shape.
            persona(g, 17, 18, 0.8);
            persona(g, 31, 18, 0.8);
        });
    });
}

const QPixmap& ImgSedeLeg()
{
    return unaVolta([] {
        return tessera(QColor(143, 89, 2), [](QPainter& g, const QColor& c) {
            g.drawRect(QRectF(13, 11, 22, 29));
            g.setBrush(c);
            // Nine windows, 4 wide and 6 apart, at x 16, 22 and 28; the door below ends at y 40,
            // the building's base.
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k)
                    g.drawRect(QRectF(16 + k * 6, 14 + r * 6, 4, 4));
            g.drawRect(QRectF(21, 33, 6, 7));
        });
    });
}

const QPixmap& imgCorsi()
{
    return unaVolta([] {
        return tessera(QColor(117, 80, 123), [](QPainter& g, const QColor& c) {
            // Two pages mirrored about x = 24, with a gap of 2 pixels as the spine; just the right
            // one has text lines.
            g.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(23, 17), QPointF(23, 38), QPointF(8, 35)}));
            g.drawPolygon(QPolygonF({QPointF(40, 14), QPointF(25, 17), QPointF(25, 38), QPointF(40, 35)}));
            righe(g, c, 28, 23, 8, 3, 4.5);
        });
    });
}

const QPixmap& imgAllega()
{
    return unaVolta([] {
        return tessera(QColor(46, 52, 54), [](QPainter& g, const QColor& c) {
            g.drawRoundedRect(QRectF(12, 10, 24, 30), 3, 3);
            // A lighter tone sets the clip apart from both the white board and the tile around it.
            g.setBrush(c.lighter(160));
            g.drawRoundedRect(QRectF(19, 7, 10, 6), 2, 2);
            g.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(Qt::NoBrush);
            g.drawPolyline(QPolygonF({QPointF(17, 26), QPointF(22, 31), QPointF(31, 20)}));
        });
    });
}

const QPixmap& imgStBozza()
{
    return unaVolta([] { return tessera(QColor(6, 152, 154), stampante); });
}

const QPixmap& imgMail()
{
    return unaVolta([] {
        return tessera(QColor(204, 0, 0), [](QPainter& g, const QColor& c) {
            g.drawRect(QRectF(9, 14, 30, 21));
            g.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(Qt::NoBrush);
            g.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(24, 27), QPointF(38, 15)}));
        });
    });
}

const QPixmap& imgAggiorna()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor&) { frecciaCircolare(g); });
    });
}

const QPixmap& imgAggiornaD()
{
    // Asks for the active picture, which is drawn now if nobody has used it yet, so the two may be
    // requested in either order and a change to the glyph reaches both.
    return unaVolta([] { return disattivata(imgAggiorna()); });
}

const QPixmap& imgBackup()
{
    return unaVolta([] {
        return tessera(QColor(85, 87, 83), [](QPainter& g, const QColor& c) {
            g.drawRect(QRectF(12, 14, 24, 20));
            g.drawEllipse(QRectF(12, 30, 24, 9));
            g.drawEllipse(QRectF(12, 9, 24, 9));
            g.setBrush(Qt::NoBrush);
            g.setPen(QPen(c, 1.5));
            // From 180 degrees for another 180 is the lower half of the ellipse: the front edge of
            // the lid, then two bands lower down the cylinder.
            g.drawArc(QRectF(12, 9, 24, 9), 180 * 16, 180 * 16);
            g.drawArc(QRectF(12, 18, 24, 9), 180 * 16, 180 * 16);
            g.drawArc(QRectF(12, 25, 24, 9), 180 * 16, 180 * 16);
        });
    });
}

const QPixmap& imgOpzioni()
{
    return unaVolta([] { return tessera(QColor(92, 53, 102), ingranaggio); });
}

const QPixmap& imgMailHelp()
{
    return unaVolta([] {
        return tessera(QColor(196, 160, 0), [](QPainter& g, const QColor& c) {
            g.drawRoundedRect(QRectF(8, 10, 32, 22), 6, 6);
            // The tail starts at y 31, 1 pixel inside the bubble that ends at 32, so no seam shows
            // between them.
            g.drawPolygon(QPolygonF({QPointF(15, 31), QPointF(24, 31), QPointF(14, 39)}));
            testo(g, c, QStringLiteral("@"), 18, QRectF(8, 10, 32, 22));
        });
    });
}

const QPixmap& imgHelp()
{
    return unaVolta([] {
        return tessera(QColor(52, 101, 164), [](QPainter& g, const QColor&) {
            // The text helper paints with the colour it is given, not with the brush, so white has
            // to be passed explicitly.
            testo(g, Bianco, QStringLiteral("?"), 32, QRectF(0, 0, Lato, Lato));
        });
    });
}

const QPixmap& imgProvaStampa()
{
    return unaVolta([] {
        return tessera(QColor(206, 92, 0), [](QPainter& g, const QColor& c) {
            stampante(g, c);
            // The rectangle is that of the upper sheet in stampante; if the sheet moves, this must
            // move with it.
            testo(g, c, QStringLiteral("!"), 12, QRectF(16, 9, 16, 10));
        });
    });
}

const QPixmap& imgExit()
{
    return unaVolta([] {
        return tessera(QColor(164, 0, 0), [](QPainter& g, const QColor&) {
            g.save();
            g.setBrush(Qt::NoBrush);
            g.setPen(QPen(Bianco, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // The door frame is left open on the right between y 16 and 32, and the arrow goes out
            // through the gap at y 24.
            g.drawPolyline(QPolygonF({QPointF(26, 16), QPointF(26, 10), QPointF(12, 10), QPointF(12, 38),
                                      QPointF(26, 38), QPointF(26, 32)}));
            g.setPen(QPen(Bianco, 3.5, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(QPointF(19, 24), QPointF(34, 24));
            // Brings back white fill without outline for the arrowhead, which covers the end of
            // the shaft.
            g.restore();
            g.drawPolygon(QPolygonF({QPointF(32, 17), QPointF(40, 24), QPointF(32, 31)}));
        });
    });
}

const QPixmap& imgMarchio()
{
    return unaVolta([] {
        // Drawn without tessera, whose tile has a fixed size of 48 pixels; rendering hints, pen
        // and brush therefore have to be set here.
        QPixmap p = trasparente(16, 16);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(32, 74, 135));
        g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        testo(g, Bianco, QStringLiteral("K"), 10, QRectF(0, 0, 16, 16));
        return p;
    });
}

const QPixmap& imgConferma()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor&) { segnoSpunta(g); });
    });
}

const QPixmap& imgAnnulla()
{
    return unaVolta([] {
        return tessera(QColor(204, 0, 0), [](QPainter& g, const QColor&) {
            g.setPen(QPen(Bianco, 5, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(QPointF(15, 15), QPointF(33, 33));
            g.drawLine(QPointF(33, 15), QPointF(15, 33));
        });
    });
}

const QPixmap& imgSalva()
{
    return unaVolta([] {
        return tessera(QColor(32, 74, 135), [](QPainter& g, const QColor& c) {
            g.drawRoundedRect(QRectF(11, 11, 26, 26), 3, 3);
            g.setBrush(c);
            // Shutter in the tile's colour, so it looks cut out of the white disk; the label below
            // takes a lighter tone.
            g.drawRect(QRectF(16, 11, 15, 9));
            g.setBrush(c.lighter(170));
            g.drawRect(QRectF(16, 25, 16, 12));
        });
    });
}

const QPixmap& imgNuovo()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor& c) {
            foglio(g, c, 13, 9, 22, 30);
            g.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(QPointF(24, 19), QPointF(24, 31));
            g.drawLine(QPointF(18, 25), QPointF(30, 25));
        });
    });
}

const QPixmap& imgDuplica()
{
    return unaVolta([] {
        return tessera(QColor(6, 152, 154), [](QPainter& g, const QColor& c) {
            foglio(g, c, 10, 8, 19, 25);
            g.save();
            // Both pages are white and overlap, so the front one gets an outline in the tile's
            // colour; the back one was drawn without.
            g.setPen(QPen(c, 1.5));
            foglio(g, c, 19, 15, 19, 25);
            g.restore();
        });
    });
}

const QPixmap& imgCance()
{
    return unaVolta([] {
        return tessera(QColor(164, 0, 0), [](QPainter& g, const QColor& c) {
            g.drawRect(QRectF(12, 12, 24, 4));
            g.drawRect(QRectF(20, 9, 8, 3));
            // The bin's body starts 2 pixels below the lid and narrows from 20 to 16 towards the
            // bottom.
            g.drawPolygon(QPolygonF({QPointF(14, 18), QPointF(34, 18), QPointF(32, 39), QPointF(16, 39)}));
            g.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
            for (qreal x : {20.0, 24.0, 28.0})
                g.drawLine(QPointF(x, 22), QPointF(x, 35));
        });
    });
}

const QPixmap& imgStampa()
{
    return unaVolta([] { return tessera(QColor(85, 87, 83), stampante); });
}

// The four moves each keep their own lambda here rather than caching inside freccia, where a
// single stored picture would serve all directions.
const QPixmap& imgPrimo()
{
    return unaVolta([] { return freccia(false, true); });
}

const QPixmap& imgDietro()
{
    return unaVolta([] { return freccia(false, false); });
}

const QPixmap& imgAvanti()
{
    return unaVolta([] { return freccia(true, false); });
}

const QPixmap& imgUltimo()
{
    return unaVolta([] { return freccia(true, true); });
}

const QPixmap& imgVai()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor&) {
            g.drawRect(QRectF(10, 20, 17, 8));
            // The head starts at x 26, 1 pixel inside the shaft that ends at 27, so that they
            // join.
            g.drawPolygon(QPolygonF({QPointF(26, 12), QPointF(39, 24), QPointF(26, 36)}));
        });
    });
}

const QPixmap& imgSend()
{
    return unaVolta([] {
        return tessera(QColor(78, 154, 6), [](QPainter& g, const QColor& c) {
            // The envelope is narrower than in imgMail, 24 against 30, to leave room for the
            // arrowhead on its right.
            g.drawRect(QRectF(7, 15, 24, 18));
            g.drawPolygon(QPolygonF({QPointF(33, 17), QPointF(42, 24), QPointF(33, 31)}));
            g.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(Qt::NoBrush);
            g.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(19, 25), QPointF(30, 16)}));
        });
    });
}

const QPixmap& imgSendD() { return unaVolta([] { return disattivata(imgSend()); }); }
const QPixmap& imgSalvaD() { return unaVolta([] { return disattivata(imgSalva()); }); }
const QPixmap& imgNuovoD() { return unaVolta([] { return disattivata(imgNuovo()); }); }
const QPixmap& imgDuplicaD() { return unaVolta([] { return disattivata(imgDuplica()); }); }
const QPixmap& imgCanceD() { return unaVolta([] { return disattivata(imgCance()); }); }
const QPixmap& imgStampaD() { return unaVolta([] { return disattivata(imgStampa()); }); }
const QPixmap& imgPrimoD() { return unaVolta([] { return disattivata(imgPrimo()); }); }
const QPixmap& imgDietroD() { return unaVolta([] { return disattivata(imgDietro()); }); }
const QPixmap& imgAvantiD() { return unaVolta([] { return disattivata(imgAvanti()); }); }
const QPixmap& imgUltimoD() { return unaVolta([] { return disattivata(imgUltimo()); }); }
const QPixmap& imgVaiD() { return unaVolta([] { return disattivata(imgVai()); }); }

// Inside this function the parameter `disattivata` hides the helper of the same name. Without a
// pixmap for the disabled mode, Qt would make its own from the active one.
QIcon IconaPulsante(const QPixmap& attiva, const QPixmap& disattivata)
{
    QIcon icona(attiva);
    icona.addPixmap(disattivata, QIcon::Disabled);
    return icona;
}

// An arrow with a small blue dot: the tip of the arrow is the hot spot.
const QCursor& ImgMouse()
{
    return unaVolta([] {
        QPixmap p = trasparente(32, 32);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(20, 20, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Bianco);
        g.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(1, 20), QPointF(6, 15.5), QPointF(9.5, 23),
                                 QPointF(12.5, 21.5), QPointF(9, 14.5), QPointF(15, 14.5)}));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(32, 74, 135));
        g.drawEllipse(QPointF(20, 22), 4, 4);
        // The hot spot (1, 1) is the first point of the arrow's polygon; the two must change
        // together.
        return QCursor(p, 1, 1);
    });
}

} // namespace Immagini
