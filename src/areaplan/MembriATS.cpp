/*
 * Keeps the rows of CorsiOperAtt, where a member is known by application, group and operator, and
 * a row by these plus the seat. A member enters with seat 0 through AggiungiMembro, and
 * SalvaSedeComponenteATS later moves that row to a real seat. The two that write either way try an
 * UPDATE first and insert when it changed no row. Apart from ContaSediComponenteATS, which is
 * given its application, the functions here work on Stato::NumDomaCorrente.
 */
#include "MembriATS.h"

#include "DataEnvironment.h"
#include "Stato.h"
#include "TotaliCorsi.h"

namespace {

// The three values fit the placeholders NumDoma, GrupOpe and Operatore in that order; statements
// with further conditions append theirs after them.
QVariantList membro(const QString& gruppo, const QString& operatore)
{
    return {Stato::NumDomaCorrente, gruppo, operatore.toLongLong()};
}

QVariantList rigaMembro(const QString& gruppo, const QString& operatore, const QString& sede)
{
    return membro(gruppo, operatore) << sede.toLongLong();
}

} // namespace

Recordset& ApriMembriATS(const QString& ordine)
{
    Recordset& rs = DE().rs(QStringLiteral("QryATSAtt"));
    // An open recordset is closed first so that Open reads the rows afresh with the filter and
    // order set in between. The recordset is shared, so an earlier reference to it sees the new
    // rows too.
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
    rs.setSort(ordine);
    rs.Open();
    return rs;
}

void AggiungiMembro(const QString& gruppo, const QString& operatore)
{
    const QVariant nome =
        CorsiDB().Scalare(QStringLiteral("SELECT Denominazione FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?"),
                          {gruppo, operatore.toLongLong()});
    Transazione t(CorsiDB());
    // The condition on seat 0 leaves the member's other rows alone. A member who has just a row of
    // seat 5 therefore matches nothing here and gets a second row with seat 0, which
    // ControllaSediATS reports until one of the two goes.
    const qint64 rinominate = CorsiDB().Execute(
        QStringLiteral("UPDATE CorsiOperAtt SET denominazione = ? WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ? "
                       "AND Componente = 0"),
        QVariantList{nome} + membro(gruppo, operatore));
    if (rinominate == 0)
        CorsiDB().Execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, "
                                         "denominazione) VALUES (?, ?, ?, 0, ?)"),
                          membro(gruppo, operatore) << nome);
    t.conferma();
}

void CancellaMembro(const QString& gruppo, const QString& operatore, const QString& sede)
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ? "
                                     "AND Componente = ?"),
                      rigaMembro(gruppo, operatore, sede));
}

// sedeCorrente finds the row and nuovaSede is what it becomes. Going from seat 0 to seat 5 sets
// Componente to 5 where it was 0, so the seat-0 row is used up and no second row appears. With the
// same seat in both, just the delivery type and the lead mark change.
void SalvaSedeComponenteATS(const QString& gruppo, const QString& operatore, const QString& nuovaSede, bool capofila,
                            const QString& sedeCorrente, const QString& tipoErogazione)
{
    Transazione t(CorsiDB());
    const qint64 cambiate = CorsiDB().Execute(
        QStringLiteral("UPDATE CorsiOperAtt SET Componente = ?, TipoErogazione = ?, Capofila = ? "
                       "WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ? AND Componente = ?"),
        QVariantList{nuovaSede.toLongLong(), tipoErogazione, capofila ? 1 : 0}
            + rigaMembro(gruppo, operatore, sedeCorrente));
    // No row had the current seat: the new row is written directly with the new one, and
    // sedeCorrente is not stored.
    if (cambiate == 0)
        CorsiDB().Execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, "
                                         "TipoErogazione, Capofila) VALUES (?, ?, ?, ?, ?, ?)"),
                          rigaMembro(gruppo, operatore, nuovaSede) << tipoErogazione << (capofila ? 1 : 0));
    t.conferma();
}

// Lets a caller ask for a seat before saving it. Seat "0" can be asked for as well, and tells
// whether the member still has a row without a seat.
bool MembroHaSede(const QString& gruppo, const QString& operatore, const QString& sede)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ? AND GrupOpe = ? "
                                       "AND Operatore = ? AND Componente = ?"),
                        rigaMembro(gruppo, operatore, sede))
               .toLongLong()
        > 0;
}

// Counts the seat-0 row too, so a member with no seat chosen gives 1, not 0.
qint64 ContaSediComponenteATS(std::int32_t numDoma, const QString& gruppo, const QString& operatore)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ? AND GrupOpe = ? "
                                "AND Operatore = ?"),
                 {numDoma, gruppo, operatore.toLongLong()})
        .toLongLong();
}

// z is a row of seat 0 and s a row of the same member with a real seat; the count is of the z rows
// that have such an s. Seats 0 and 5 for one member give 1 and so false, while seats 5 and 8, or 0
// alone, pass. An application with no members passes too.
bool ControllaSediATS()
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt z WHERE z.NumDoma = ? AND z.Componente = 0 "
                                       "AND EXISTS (SELECT 1 FROM CorsiOperAtt s WHERE s.NumDoma = z.NumDoma "
                                       "AND s.GrupOpe = z.GrupOpe AND s.Operatore = z.Operatore "
                                       "AND s.Componente > 0)"),
                        {Stato::NumDomaCorrente})
               .toLongLong()
        == 0;
}

// Each flag is read from the database at the call, so the result describes that moment: read it
// again after a member is added, changed or deleted.
StrutturaATS LeggiStrutturaATS()
{
    StrutturaATS s;
    s.dichiarata = DomandaConATS();
    s.unCapofila = ContaCapofila();
    s.altriEnti = ContaNonCapofila();
    s.sediCoerenti = ControllaSediATS();
    s.erogazioneIndicata = ContaSenzaErogazione(Stato::NumDomaCorrente);
    s.conMembri = ContaComponentiATS();
    return s;
}
