#pragma once
// The recordsets of the print's routines and pages: opened afresh on the rows they read
// (closed first when open), and released as the print leaves them: closed, without
// filter or order.
#include <QString>
#include <QVariantList>

class Recordset;

Recordset& Riaperto(const QString& comando, const QString& filtro = QString(), const QVariantList& parametri = {},
                    const QString& ordine = QString());
void Rilasciato(const QString& comando);
