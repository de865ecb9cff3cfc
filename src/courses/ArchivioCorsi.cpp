#include "ArchivioCorsi.h"

#include "DataEnvironment.h"
#include "PassiRoutine.h"
#include "Stato.h"

namespace {

// rsCorsiProp on the courses of the current application, seat and plan, in code order.
Recordset& apriCorsiDellaSede()
{
    Recordset& rs = DE().rs(QStringLiteral("CorsiProp"));
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ? AND TLR = ?"),
                 {Stato::NumDomaCorrente, SedeCorrente(), Stato::TLRCorrente});
    rs.setSort(QStringLiteral("NumDoma,SedeInteressata,Corso"));
    rs.Open();
    return rs;
}

} // namespace

void EliminaCorso(const ChiaveCorso& chiave)
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiProp WHERE ") + ChiaveCorso::condizione(), chiave.valori());
}

bool CountCorsi()
{
    bool piuDiUno = false;
    EseguiConRiprovaOFine(QStringLiteral("CountCorsi"), [&] {
        Recordset& rs = apriCorsiDellaSede();
        if (!rs.Eof())
            rs.MoveLast();
        piuDiUno = rs.RecordCount() > 1;
        rs.Close();
    });
    return piuDiUno;
}

OreIter SommeOreIter(std::int32_t numDoma, qint64 sede, const QString& corso)
{
    const RisultatoQuery r = CorsiDB().Seleziona(
        QStringLiteral("SELECT TOTAL(Ore_Teo), TOTAL(Ore_Pra), TOTAL(Ore_FAD) FROM CorsiIter "
                       "WHERE NumDoma = ? AND SedeInteressata = ? AND Corso = ?"),
        {numDoma, sede, corso});
    const QVariantList& somme = r.righe.first();
    return {somme.at(0).toDouble(), somme.at(1).toDouble(), somme.at(2).toDouble()};
}
