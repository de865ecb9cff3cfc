/*
 * Lists, tests, adds and deletes the accredited seats of a plan. The listing goes through a shared
 * cursor left open for the grid, while the other routines run statements bound with the same
 * five-part key. Those statements do not touch the open cursor, so the caller opens it again to
 * show a change.
 */
#include "SediPiano.h"

#include "DataEnvironment.h"
#include "Stato.h"

namespace {

// The plan's seat as the statements bind it: the codes are numbers in the table.
QVariantList chiave(const QString& piano, const Stato::SedeAccreditata& sede)
{
    // The order is that of the placeholders in the three statements below. A code such as "00012"
    // binds as 12, and text that is not a number as 0.
    return {Stato::NumDomaCorrente, piano, sede.GrupOpe, sede.Operatore.toLongLong(), sede.Componente.toLongLong()};
}

} // namespace

Recordset& ApriSediAccreditate(const QString& piano)
{
    Recordset& rs = DE().rs(QStringLiteral("QrySchedeTLR_SediAccreditate"));
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("NumDoma = ? AND TLR = ?"), {Stato::NumDomaCorrente, piano});
    rs.setSort(QStringLiteral("Componente ASC"));
    rs.Open();
    return rs;
}

bool SedeAccreditataInElenco(const QString& piano, const Stato::SedeAccreditata& sede)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM QrySchedeTLR_SediAccreditate WHERE NumDoma = ? "
                                       "AND TLR = ? AND GrupOpe = ? AND Operatore = ? AND Componente = ?"),
                        chiave(piano, sede))
               .toLongLong()
        > 0;
}

// Makes no duplicate test of its own; SedeAccreditataInElenco is there to be asked first.
void AggiungiSedeAccreditata(const QString& piano, const Stato::SedeAccreditata& sede)
{
    CorsiDB().Execute(QStringLiteral("INSERT INTO SchedeTLR_SediAccreditate (NumDoma, TLR, GrupOpe, Operatore, "
                                     "Componente) VALUES (?, ?, ?, ?, ?)"),
                      chiave(piano, sede));
}

void EliminaSedeAccreditata(const QString& piano, const Stato::SedeAccreditata& sede)
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM SchedeTLR_SediAccreditate WHERE NumDoma = ? AND TLR = ? "
                                     "AND GrupOpe = ? AND Operatore = ? AND Componente = ?"),
                      chiave(piano, sede));
}
