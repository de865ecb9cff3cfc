#pragma once
// The help of every window.

// Shows the help file Stato::FileAiuto at the topic of the context number; when there is
// no such file, the box "File di Aiuto non presente" (information icon, title "Aiuto").
void MostraAiuto(int contesto);
