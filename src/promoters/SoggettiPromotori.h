#pragma once
// The promoting and supporting subjects of an application (section 1.1.6): the rows
// of SchedePromotoriSostenitori, each a subject of the registry
// PromotoriSostenitori_Oper by group and number, listed through the saved query
// QrySchedePromotoriSostenitori with the registry's name beside it. Added and removed
// one at a time, or copied all together from another application of the same
// operator. Without widgets; every value reaches SQL as a bound parameter. The three
// writes raise DomandaGiaStampata, writing nothing, to an application printed in final
// form.
#include "ModelloRecordset.h"

#include <QList>
#include <QString>
#include <cstdint>

class Recordset;

// rsQrySchedePromotoriSostenitori opened (closed first when open) on the subjects of
// the application, by the subject's group and number.
Recordset& ApriSoggetti(std::int32_t numDoma);
// The grid columns of the list: "Gruppo", "Codice", "Denominazione soggetto", and
// "Promotore" ("Sì"/"No") when asked for.
QList<ColonnaGriglia> ColonneSoggetti(bool conPromotore);
// The column of the subject's name, which takes the room the grid has left.
constexpr int ColonnaDenominazioneSoggetto = 2;

// A new row of the current application: the subject, not the promoter. The table's key
// refuses a subject that the application already has (raised as a database error).
void AggiungiSoggettoDomanda(const QString& gruppo, std::int32_t operatore);
// Removes the row with that key, whatever became of it meanwhile.
void RimuoviSoggettoDomanda(const QVariant& numDoma, const QVariant& gruppo, const QVariant& operatore);
// Whether the current application already has the subject.
bool SoggettoGiaSelezionato(const QString& gruppo, std::int32_t operatore);

// Whether the application has at least one row of its own.
bool DomandaConSoggetti(std::int32_t numDoma);
// The current operator's other applications that list at least one subject, by number.
QList<std::int32_t> DomandePrecedentiConSoggetti();
// Copies every row of the application `da` to the current application, with its
// promoter flag, seat, e-mail and reference person: all rows or, after a failure,
// none.
void ImportaSoggetti(std::int32_t da);
