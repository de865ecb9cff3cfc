#pragma once
// The check after the download of promoting and supporting subjects has been split
// into its files.
#include <QStringList>

// Compares the requested subjects with those the server sent in Operatori.txt (in
// the program folder) and, when some requested ones did not arrive, writes
// Scarico.log listing them, tells the user and shows the log. `richieste` are the
// entries of the download's request list, in its order, each the group letter, six
// blanks, "-", one blank and the operator number right-aligned in five characters.
// Without Operatori.txt it does nothing. Every error is shown, never passed on.
void ControllaScarico(const QStringList& richieste);
