#pragma once
// The check after the download of promoting and supporting subjects has been split
// into its files.
#include <QStringList>

// Compares the requested subjects with those the server sent in Operatori.txt (in
// the program folder) and, when some requested ones did not arrive, writes
// Scarico.log listing them, tells the user and shows the log. `richieste` are the
// lines of the download's request list (VoceOperatore), in its order.
// Without Operatori.txt it does nothing. Every error is shown, never passed on.
void ControllaScarico(const QStringList& richieste);
