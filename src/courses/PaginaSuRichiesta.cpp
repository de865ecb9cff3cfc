/*
 * Runs a callback at the first currentChanged signal that finds the given page in front; a page
 * already in front at the call waits for a later one.
 */
#include "PaginaSuRichiesta.h"

#include <QTabWidget>

#include <memory>

void CostruisciAllaPrimaVista(QTabWidget& schede, QWidget& pagina, QObject& contesto, std::function<void()> costruisci)
{
    // The lambda must know its own connection to end it, but connect returns the handle only
    // afterwards, so both share it.
    auto connessione = std::make_shared<QMetaObject::Connection>();
    *connessione = QObject::connect(&schede, &QTabWidget::currentChanged, &contesto,
                                    [&schede, &pagina, connessione, costruisci = std::move(costruisci)] {
                                        if (schede.currentWidget() != &pagina)
                                            return;
                                        // Ended before the build, so that a page change raised
                                        // during it cannot start a second one.
                                        QObject::disconnect(*connessione);
                                        costruisci();
                                    });
}
