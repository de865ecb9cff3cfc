/*
 * Two shortcuts share one search that walks the tabs in either direction, told apart only by a
 * signed step.
 */
#include "SchedeDaTastiera.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace {

bool apribile(const QTabWidget& schede, int scheda)
{
    return schede.isTabVisible(scheda) && schede.isTabEnabled(scheda);
}

void passaScheda(QTabWidget& schede, int passo)
{
    const int quante = schede.count();
    int scheda = schede.currentIndex();
    // Adding quante keeps the remainder from going negative: with 4 tabs, from 0 by -1, (0 - 1 +
    // 4) % 4 gives 3. The current tab is not tried, so when no other can be opened nothing
    // changes.
    for (int i = 1; i < quante; ++i) {
        scheda = (scheda + passo + quante) % quante;
        if (apribile(schede, scheda)) {
            schede.setCurrentIndex(scheda);
            return;
        }
    }
}

void alTasto(QTabWidget& schede, const QKeySequence& tasto, int passo)
{
    auto* scorciatoia = new QShortcut(tasto, &schede);
    scorciatoia->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(scorciatoia, &QShortcut::activated, &schede, [&schede, passo] { passaScheda(schede, passo); });
}

} // namespace

void CtrlTabDaOgniControllo(QTabWidget& schede)
{
    alTasto(schede, QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    alTasto(schede, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
}
