/*
 * Copies the flags between an array and the numbered columns of the current row of rsQryDomande;
 * index 0 is column Allega_1 both ways.
 */
#include "Allegati.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "RigaDomanda.h"
#include "Stato.h"

namespace {

QString colonna(int i)
{
    return QStringLiteral("Allega_%1").arg(i + 1);
}

} // namespace

FlagAllegati LeggiAllegati()
{
    const Recordset& rs = DE().rs(QStringLiteral("QryDomande"));
    FlagAllegati flag{};
    for (int i = 0; i < NumeroAllegati; ++i)
        flag[size_t(i)] = NonNull_Num(rs.Value(colonna(i))) != 0;
    return flag;
}

void ScriviAllegati(const FlagAllegati& flag)
{
    // Opened before the row is asked for and confirmed only after Update, so an error on the way
    // leaves it unconfirmed.
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    RichiediRigaDomanda();
    Recordset& rs = DE().rs(QStringLiteral("QryDomande"));
    try {
        for (int i = 0; i < NumeroAllegati; ++i)
            rs.SetValue(colonna(i), ValoreSiNo(flag[size_t(i)]));
        rs.Update();
    } catch (const ErroreVB&) {
        // Drops the columns already set before the error goes on to the caller.
        AnnullaModificheDomanda();
        throw;
    }
    transazione.conferma();
}
