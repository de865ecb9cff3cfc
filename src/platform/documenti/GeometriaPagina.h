#pragma once
// The one sheet geometry of the printed documents: A4 portrait with 20 mm margins, the
// page header and footer standing inside the top and bottom margins. Documents are laid
// out at the PDF's resolution, so a page count taken while a page is filled is the count
// of sheets the PDF gets.
#include <QPageLayout>
#include <QSizeF>

class QPaintDevice;

namespace GeometriaPagina {

constexpr int Risoluzione = 1200; // dots per inch, of the layout and of the PDF

QPageLayout Layout();
// Sheet, margin and text area in dots.
QSizeF Foglio();
qreal Margine();
QSizeF AreaTesto();

// The device documents are laid out on: it measures fonts at the PDF's resolution.
QPaintDevice& DispositivoMisura();

} // namespace GeometriaPagina
