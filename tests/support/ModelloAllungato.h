#pragma once
// A page's template in the program folder made several sheets long, as a page whose
// text overflows its sheet is.
#include "FileDiProva.h"
#include "PassiPagina.h"

#include <QString>

// The template of `pagina` made `fogli` sheets long: each sheet after the first begins
// with "Seguito <n>".
inline void allungaModello(PaginaStampa pagina, int fogli)
{
    const QString file = FileModello(pagina);
    QString html = QString::fromUtf8(leggiFile(file));
    QString seguito;
    for (int f = 1; f < fogli; ++f)
        seguito += QStringLiteral("<p style=\"page-break-before:always\">Seguito %1</p>").arg(f);
    html.insert(html.lastIndexOf(QLatin1String("</body>")), seguito);
    scriviFile(file, html.toUtf8());
}
