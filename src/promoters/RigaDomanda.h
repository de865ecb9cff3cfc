#pragma once
// The current application's row of the shared cursor rsQryDomande, as section 2 and
// the attachment checklist read and write it.
#include <QVariant>

class Recordset;

// A yes/no column's value as the database gives it back (1 or 0), so that writing a
// flag unchanged sends nothing.
QVariant ValoreSiNo(bool vero);

// rsQryDomande opened on the row of NumDomaCorrente (closed first when open).
Recordset& ApriRigaDomanda();
// Closed, without its filter.
void ChiudiRigaDomanda();
// A save must reach the row: raises 0x80040E38 when another workstation deleted it
// since it was read, also when the save changes none of its columns.
void RichiediRigaDomanda();
// After a failed save: the pending changes dropped and the row read again.
void AnnullaModificheDomanda();
