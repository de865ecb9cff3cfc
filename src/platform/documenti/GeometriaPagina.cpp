/*
 * Converts the sheet's millimetres to layout dots and supplies a device of the same resolution for
 * measuring text.
 */
#include "GeometriaPagina.h"

#include <QImage>
#include <QPageSize>

namespace GeometriaPagina {

namespace {

constexpr qreal MargineMm = 20;
constexpr qreal MmPerPollice = 25.4;

qreal punti(qreal mm)
{
    // 25.4 mm give 1200 dots, so the 20 mm margin is about 945.
    return mm / MmPerPollice * Risoluzione;
}

} // namespace

QPageLayout Layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MargineMm, MargineMm, MargineMm, MargineMm), QPageLayout::Millimeter);
}

QSizeF Foglio()
{
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return {punti(mm.width()), punti(mm.height())};
}

qreal Margine()
{
    return punti(MargineMm);
}

QSizeF AreaTesto()
{
    const QSizeF foglio = Foglio();
    // A margin comes off both sides: 297 mm of height leave 257, about 12142 dots.
    return {foglio.width() - 2 * Margine(), foglio.height() - 2 * Margine()};
}

QPaintDevice& DispositivoMisura()
{
    // Built on the first call and kept, so the reference stays good for layouts that hold it. Its
    // single pixel is unimportant; the resolution matters, 47244 dots per metre after rounding.
    static QImage dispositivo = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int puntiPerMetro = qRound(Risoluzione / MmPerPollice * 1000);
        i.setDotsPerMeterX(puntiPerMetro);
        i.setDotsPerMeterY(puntiPerMetro);
        return i;
    }();
    return dispositivo;
}

} // namespace GeometriaPagina
