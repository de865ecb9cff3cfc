/*
 * Changes only the Base colour of a box, taking it from the application's palette.
 */
#include "CaselleSolaLettura.h"

#include <QApplication>
#include <QWidget>

void SfondoSolaLettura(QWidget& casella, bool bloccata)
{
    QPalette tavolozza = casella.palette();
    tavolozza.setColor(QPalette::Base, QApplication::palette().color(bloccata ? QPalette::Window : QPalette::Base));
    casella.setPalette(tavolozza);
}
