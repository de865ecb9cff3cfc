/*
 * Keeps each window's help topic in a dynamic property of the widget, so it goes away with the
 * window.
 */
#include "ArgomentoGuida.h"

#include <QVariant>
#include <QWidget>

namespace {

// The window's property that holds it.
const char* const Argomento = "argomentoGuida";

} // namespace

void DaiArgomento(QWidget& finestra, int contesto)
{
    finestra.setProperty(Argomento, contesto);
}

std::optional<int> ArgomentoDi(const QWidget& finestra)
{
    const QVariant contesto = finestra.property(Argomento);
    // Invalid means never set; topic 0 still counts.
    return contesto.isValid() ? std::optional<int>(contesto.toInt()) : std::nullopt;
}
