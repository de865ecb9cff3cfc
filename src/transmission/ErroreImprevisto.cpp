/*
 * Shows an ErroreVB in a message box, with TestoErrore composing the text.
 */
#include "ErroreImprevisto.h"

#include "ErroreVB.h"

void MostraErroreImprevisto(const ErroreVB& errore, const QString& titolo, int icona)
{
    MsgBox(TestoErrore(errore, QStringLiteral("\r\n")), icona, titolo);
}
