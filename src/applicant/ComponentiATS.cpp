/*
 * Counts and deletes the association members of one application, selected by its number alone.
 */
#include "ComponentiATS.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"

qint64 ContaComponentiATS(std::int32_t numDoma)
{
    return CorsiDB().Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ?"), {numDoma})
        .toLongLong();
}

void CancellaComponentiATS(std::int32_t numDoma)
{
    ScritturaDomanda transazione(numDoma);
    CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma = ?"), {numDoma});
    transazione.conferma();
    // Read again after the commit, so an open cursor drops the deleted rows; a closed one stays
    // closed.
    Recordset& membri = DE().rs(QStringLiteral("QryATSAtt"));
    if (membri.aperto())
        membri.Requery();
}
