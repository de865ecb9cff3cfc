/*
 * Sets and clears the application-wide pointer through Qt's stack of override cursors.
 */
#include "Puntatore.h"

#include <QApplication>

namespace Puntatore {

void Clessidra()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Normale()
{
    // Empties the stack, including entries pushed elsewhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace Puntatore
