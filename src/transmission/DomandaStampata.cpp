/*
 * Reads and sets the printed mark on the row of the current application, so Stato::NumDomaCorrente
 * must be set before either call.
 */
#include "DomandaStampata.h"

#include "DataEnvironment.h"
#include "Stato.h"

bool TrasDoma()
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {Stato::NumDomaCorrente})
               .toInt()
        != 0;
}

bool SegnaDomandaStampata()
{
    return CorsiDB().Execute(QStringLiteral("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?"),
                             {Stato::NumDomaCorrente})
        > 0;
}
