/*
 * Joins four facts of a seat into one item and recovers the code from it.
 */
#include "VoceSede.h"

#include "General.h"

QString VoceSede(const QVariant& componente, const QVariant& denominazione, const QVariant& tipo,
                 const QVariant& indirizzo, int lunghezzaNome)
{
    return NonNull_Str(componente) + SeparatoreVoceSede + NonNull_Str(denominazione).left(lunghezzaNome)
        + SeparatoreVoceSede + NonNull_Str(tipo) + SeparatoreVoceSede + NonNull_Str(indirizzo);
}

QString CodiceSedeVoce(const QString& voce)
{
    // The cut falls at the first separator, so a code must not contain " - " itself.
    return voce.section(SeparatoreVoceSede, 0, 0).trimmed();
}
