#pragma once
// Reading a whole list from a cursor of the data environment, as the section windows
// fill their pick lists.
#include <QString>
#include <QVariantList>
#include <functional>

class Recordset;

// Reads every row of the command's cursor under the filter ("" for none) and the sort,
// then closes it; the filter is cleared and the cursor's sort given back.
void PerOgniRiga(const QString& comando, const QString& filtro, const QVariantList& parametri,
                 const QString& ordine, const std::function<void(const Recordset&)>& leggi);
