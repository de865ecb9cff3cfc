/*
 * Walks one shared cursor of the data environment from first row to last, handing each row to the
 * callback.
 */
#include "PerOgniRiga.h"

#include "DataEnvironment.h"

void PerOgniRiga(const QString& comando, const QString& filtro, const QVariantList& parametri,
                 const QString& ordine, const std::function<void(const Recordset&)>& leggi)
{
    Recordset& rs = DE().rs(comando);
    // An earlier user may have left it open.
    if (rs.aperto())
        rs.Close();
    const QString ordinePrima = rs.Sort();
    rs.setFilter(filtro, parametri);
    rs.setSort(ordine);
    rs.Open();
    for (; !rs.Eof(); rs.MoveNext())
        leggi(rs);
    rs.Close();
    rs.clearFilter();
    rs.setSort(ordinePrima);
}
