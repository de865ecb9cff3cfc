#pragma once
// How the transmission windows report a failure that their steps do not foresee (the
// database, a file, the zip): "Errore " + number, CR LF, the description, in a box of the
// given icon and title. The window then stays as it was.
#include "MsgBox.h"

#include <QString>

class ErroreVB;

void MostraErroreImprevisto(const ErroreVB& errore, const QString& titolo, int icona = vbCritical);
