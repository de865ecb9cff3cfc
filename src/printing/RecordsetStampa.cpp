/*
 * Prepares and resets recordsets found by command name in DE(). Riaperto sets filter and order
 * while the recordset is closed, so Open already follows them.
 */
#include "RecordsetStampa.h"

#include "DataEnvironment.h"

Recordset& Riaperto(const QString& comando, const QString& filtro, const QVariantList& parametri, const QString& ordine)
{
    Recordset& rs = DE().rs(comando);
    if (rs.aperto())
        rs.Close();
    rs.setFilter(filtro, parametri);
    rs.setSort(ordine);
    rs.Open();
    return rs;
}

void Rilasciato(const QString& comando)
{
    Recordset& rs = DE().rs(comando);
    rs.Close();
    rs.clearFilter();
    rs.setSort(QString());
}
