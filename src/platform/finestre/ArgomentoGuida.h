#pragma once
// The topic of the help each window has, the context number of its anchor in the help
// file: the help shows it when asked from that window and again when it comes back
// beside that window, once a window above it closes.
#include <optional>

class QWidget;

void DaiArgomento(QWidget& finestra, int contesto);

// The topic given to `finestra`; none when it has none.
std::optional<int> ArgomentoDi(const QWidget& finestra);
