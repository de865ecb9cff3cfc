#pragma once
// A tab page whose controls are built the first time it is brought forward, so that an
// opening that never shows it does not pay for them.
#include <functional>

class QObject;
class QTabWidget;
class QWidget;

// Calls `costruisci` once, when `pagina` becomes the current page of `schede`; the call
// is dropped with `contesto`.
void CostruisciAllaPrimaVista(QTabWidget& schede, QWidget& pagina, QObject& contesto, std::function<void()> costruisci);
