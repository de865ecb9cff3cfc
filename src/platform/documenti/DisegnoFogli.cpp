/*
 * Paints the sheets of several documents on one paged device, working in layout dots and letting
 * the painter's scale fit them to the device. DisegnaFogli asks each document for its page count,
 * which also lays it out, then has disegnaFoglio draw text, header, footer and pictures in that
 * order.
 */
#include "DisegnoFogli.h"

#include "DocumentoTesti.h"
#include "GeometriaPagina.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const QString CarattereAree = QStringLiteral("Liberation Sans");
constexpr int DimensioneAree = 10;
constexpr qreal PuntiPerPollice = 72;

Qt::Alignment allineamento(int valore)
{
    switch (valore) {
    case AllineaCentro: return Qt::AlignHCenter;
    case AllineaDestra: return Qt::AlignRight;
    case AllineaGiustificato: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

void disegnaArea(QPainter& p, const AreaPagina& area, qint64 foglio, const QRectF& dove)
{
    const QString testo = area.testoFoglio(foglio);
    if (!testo.isEmpty())
        p.drawText(dove, int(allineamento(area.allineamento) | Qt::AlignVCenter), testo);
}

void disegnaImmagini(QPainter& p, const DocumentoTesti& d)
{
    // Picture places are in points: at 1200 dots per inch a point is about 16.67 dots, so 72
    // points become 1200.
    const qreal punto = GeometriaPagina::Risoluzione / PuntiPerPollice;
    for (const ImmagineTesti& i : d.Immagini())
        p.drawImage(QRectF(i.posizione * punto, i.dimensione * punto), i.immagine);
}

void disegnaFoglio(QPainter& p, const DocumentoTesti& d, qint64 foglio)
{
    const QSizeF area = GeometriaPagina::AreaTesto();
    const qreal margine = GeometriaPagina::Margine();
    // The shift to the text area is undone before the header and footer, whose rectangles are
    // measured from the sheet's corner.
    p.save();
    p.translate(margine, margine);
    d.DisegnaTesto(p, foglio);
    p.restore();
    disegnaArea(p, d.Intestazione(), foglio, QRectF(margine, 0, area.width(), margine));
    disegnaArea(p, d.PiePagina(), foglio, QRectF(margine, margine + area.height(), area.width(), margine));
    if (foglio == 0)
        disegnaImmagini(p, d);
}

} // namespace

bool DisegnaFogli(QPagedPaintDevice& dispositivo, const std::vector<const DocumentoTesti*>& documenti)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // On a 600 dpi device the factor is 0.5, so 1200 layout dots still cover one inch.
    p.scale(qreal(dispositivo.logicalDpiX()) / GeometriaPagina::Risoluzione,
            qreal(dispositivo.logicalDpiY()) / GeometriaPagina::Risoluzione);
    QFont aree(CarattereAree);
    aree.setPointSize(DimensioneAree);
    // The font is sized for the layout device; sized for the target device, it would be scaled a
    // second time.
    p.setFont(QFont(aree, &GeometriaPagina::DispositivoMisura()));
    bool primo = true;
    for (const DocumentoTesti* d : documenti) {
        const qint64 fogli = d->NumeroPagine();
        for (qint64 f = 0; f < fogli; ++f) {
            // The painter starts on a first page already, so a new one is asked for before each
            // later sheet, across document boundaries too.
            if (!std::exchange(primo, false))
                dispositivo.newPage();
            disegnaFoglio(p, *d, f);
        }
    }
    return p.end();
}
