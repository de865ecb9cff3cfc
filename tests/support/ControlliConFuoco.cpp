/*
 * Collects the page's descendants that Tab can reach; isVisibleTo judges them against the page,
 * which need not be on screen itself.
 */
#include "ControlliConFuoco.h"

#include <QWidget>

QList<QWidget*> controlliConFuoco(QWidget& pagina)
{
    QList<QWidget*> controlli;
    for (QWidget* w : pagina.findChildren<QWidget*>())
        if (w->isVisibleTo(&pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controlli << w;
    return controlli.isEmpty() ? QList<QWidget*>{&pagina} : controlli;
}
