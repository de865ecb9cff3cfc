#include "ErroreImprevisto.h"

#include "ErroreVB.h"

void MostraErroreImprevisto(const ErroreVB& errore, const QString& titolo, int icona)
{
    MsgBox(QStringLiteral("Errore ") + QString::number(errore.Number()) + QStringLiteral("\r\n") + errore.Description(),
           icona, titolo);
}
