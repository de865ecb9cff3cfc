#pragma once
// The members of the current application's temporary association (CorsiOperAtt): one
// row per member and seat, seat 0 while none is chosen, each with its lead-partner
// mark and delivery type, and the rules on the association's structure. Members
// belong to the application, not to a plan. Nothing here traps.
#include <QString>
#include <cstdint>

class Recordset;

// The orders of the members list: as loaded with a plan, and after a change.
inline const QString OrdineMembri = QStringLiteral("GrupOpe, Operatore");
inline const QString OrdineMembriCapofila = QStringLiteral("Capofila desc, GrupOpe, Operatore");

// rsQryATSAtt read afresh on the application's members in that order, for its grid.
Recordset& ApriMembriATS(const QString& ordine);

// The member's seat-0 row, with the registry's name: added, or its name refreshed when
// it has one already.
void AggiungiMembro(const QString& gruppo, const QString& operatore);
void CancellaMembro(const QString& gruppo, const QString& operatore, const QString& sede);
// The member's row of seat `sedeCorrente` (added when there is none) takes the new
// seat, the delivery type and the lead mark, in one transaction. A new seat that the
// member has already makes it fail, as any database failure does.
void SalvaSedeComponenteATS(const QString& gruppo, const QString& operatore, const QString& nuovaSede, bool capofila,
                            const QString& sedeCorrente, const QString& tipoErogazione);
bool MembroHaSede(const QString& gruppo, const QString& operatore, const QString& sede);
qint64 ContaSediComponenteATS(std::int32_t numDoma, const QString& gruppo, const QString& operatore);
// False when some member has both a seat-0 row and a row with a seat.
bool ControllaSediATS();

// The association's state as the sheet's check judges it.
struct StrutturaATS {
    bool dichiarata = false;         // section 1.1 declares an association
    bool unCapofila = false;         // exactly one row carries the lead mark
    bool altriEnti = false;          // at least one row does not
    bool sediCoerenti = false;       // ControllaSediATS
    bool erogazioneIndicata = false; // every row has a delivery type
    bool conMembri = false;          // the application has member rows
};
StrutturaATS LeggiStrutturaATS();
