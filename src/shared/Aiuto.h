#pragma once
// The help of every window.
class QWidget;

// Whether Stato::FileAiuto is a help file that can be shown: a regular file of at most
// LetturaLimitata::MassimoGuida bytes.
bool FileAiutoPresente();

// Shows the help file Stato::FileAiuto at the topic of the context number, above
// `finestra` (by default the window the user works in); when there is no such file
// (FileAiutoPresente), the box "File di Aiuto non presente" (information icon, title
// "Aiuto").
void MostraAiuto(int contesto, const QWidget* finestra = nullptr);

// The context of a window the help has no topic of: the help's beginning, where its
// topics are listed.
constexpr int ContestoIndiceAiuto = 0;

// F1 in the window shows the help at that topic, the window's (ArgomentoGuida): pressed
// on the window, or on any of its controls that leaves the key to the window.
void AiutoConF1(QWidget& finestra, int contesto);
