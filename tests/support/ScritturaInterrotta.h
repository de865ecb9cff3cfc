#pragma once
// A database as a crash in the middle of a write leaves it.
#include <QString>

// Leaves the database (closed) partly overwritten by a write that never committed, with
// the journal that undoes it beside it ("-journal"). Its committed rows: 300 rows of
// TipoCompo whose Descrizione starts with "prima"; the lost write set them to "dopo".
void LasciaScritturaInterrotta(const QString& percorsoDB);
