/*
 * Keeps the shared cursor on one application's row: ApriRigaDomanda sets the filter, and
 * ChiudiRigaDomanda removes it so that it does not stay for the cursor's next user.
 */
#include "RigaDomanda.h"

#include "DataEnvironment.h"
#include "Stato.h"

namespace {

Recordset& rsQryDomande()
{
    return DE().rs(QStringLiteral("QryDomande"));
}

} // namespace

QVariant ValoreSiNo(bool vero)
{
    return qlonglong(vero ? 1 : 0);
}

Recordset& ApriRigaDomanda()
{
    Recordset& rs = rsQryDomande();
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
    rs.Open();
    return rs;
}

void ChiudiRigaDomanda()
{
    Recordset& rs = rsQryDomande();
    if (rs.aperto())
        rs.Close();
    rs.clearFilter();
}

void RichiediRigaDomanda()
{
    // Counted in the table itself, because an open cursor may still show a row deleted since; the
    // cursor must also stand on a row.
    const qint64 righe = CorsiDB()
                             .Scalare(QStringLiteral("SELECT COUNT(*) FROM Domande WHERE NumDoma = ?"),
                                      {Stato::NumDomaCorrente})
                             .toLongLong();
    if (righe == 0 || rsQryDomande().Eof())
        throw ErroreStandard(ErrRigaNonTrovata);
}

void AnnullaModificheDomanda()
{
    Recordset& rs = rsQryDomande();
    if (!rs.aperto())
        return;
    rs.CancelUpdate();
    rs.Requery();
}
