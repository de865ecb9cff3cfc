/*
 * Answers both birthplace look-ups with one search over the data environment's cursors. The search
 * leaves the cursor open on the row found, for its caller to read and then close.
 */
#include "LuogoNascita.h"

#include "DataEnvironment.h"
#include "General.h"

namespace {

// Positions the cursor on the first row whose column equals the name; false at EOF.
bool trovaNome(Recordset& rs, const QString& colonna, const QString& nome)
{
    if (!rs.aperto())
        rs.Open();
    // A cursor that was already open may stand on any row, so the search restarts from the first.
    rs.MoveFirst();
    return rs.Find(colonna, QStringLiteral("="), nome);
}

} // namespace

std::optional<QString> SiglaProvinciaComune(const QString& nome)
{
    Recordset& comuni = DE().rs(QStringLiteral("Comuni"));
    std::optional<QString> sigla;
    if (trovaNome(comuni, QStringLiteral("Denominazione"), nome))
        sigla = RecuperaSigProv(NonNull_Str(comuni.Value(QStringLiteral("Prov"))));
    comuni.Close();
    return sigla;
}

bool EStatoEstero(const QString& nome)
{
    Recordset& stati = DE().rs(QStringLiteral("StatiEsteri"));
    const bool trovato = trovaNome(stati, QStringLiteral("DenomStato"), nome);
    stati.Close();
    return trovato;
}
