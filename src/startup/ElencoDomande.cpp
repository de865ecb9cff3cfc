/*
 * Reads the operators that the application selector offers and deletes an application's row by its
 * number. The reading walks a sorted recordset and closes it; the deletion runs inside a
 * transaction object that ends with conferma().
 */
#include "ElencoDomande.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "NumeriItaliani.h"
#include "Stato.h"

namespace {

QString voceOperatore(const Recordset& rs)
{
    return NonNull_Str(rs.Value(QStringLiteral("GrupOpe"))) + SeparatoreOperatore
           + NonNull_Str(rs.Value(QStringLiteral("Operatore"))) + SeparatoreOperatore
           + NonNull_Str(rs.Value(QStringLiteral("Denominazione")));
}

bool eOperatoreDellaDomanda(const Recordset& rs)
{
    // The number is compared by value, not as text, so a stored 7 matches "007".
    return NonNull_Str(rs.Value(QStringLiteral("GrupOpe"))) == Stato::GrupOpeDomanda
           && NonNull_Num(rs.Value(QStringLiteral("Operatore"))) == NumeriIt::Val(Stato::OperatoreDomanda);
}

} // namespace

OperatoriSelezionabili LeggiOperatori()
{
    Recordset& rs = DE().rs(QStringLiteral("CorsiOper"));
    if (!rs.aperto())
        rs.Open();
    rs.clearFilter();
    rs.setSort(QStringLiteral("GrupOpe, Operatore"));
    OperatoriSelezionabili operatori;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The position is taken before the append: with two items already listed, the match gets
        // 2.
        if (eOperatoreDellaDomanda(rs))
            operatori.corrente = int(operatori.voci.size());
        operatori.voci << voceOperatore(rs);
    }
    rs.Close();
    return operatori;
}

bool EliminaDomanda(std::int32_t numero)
{
    ScritturaDomanda transazione(numero);
    const bool eliminata = CorsiDB().Execute(QStringLiteral("DELETE FROM Domande WHERE NumDoma = ?"), {numero}) > 0;
    // An error thrown by the DELETE skips this confirmation.
    transazione.conferma();
    return eliminata;
}
