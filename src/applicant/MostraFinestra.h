#pragma once
// Showing a modal window whose loading can find that it is not to be shown: its
// ChiudiSubito() is then true, and its message has already been given.
#include <QApplication>
#include <utility>

// The window is made over the active window with the given arguments before it, and
// shown with exec() unless its loading said otherwise.
template <class Finestra, class... Argomenti>
void MostraSeCaricata(Argomenti&&... argomenti)
{
    Finestra finestra(std::forward<Argomenti>(argomenti)..., QApplication::activeWindow());
    if (!finestra.ChiudiSubito())
        finestra.exec();
}
