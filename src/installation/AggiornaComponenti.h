#pragma once
// The seat loader of the registry update and of the downloaded subjects: each record of
// a seat file rewrites the row of its key (group, operator, seat number) in the target
// table, or becomes a new row. It writes in one transaction (a savepoint of the caller's),
// never ends the program and returns false after its box. A failing record rolls back
// the registry update's seats; of the downloaded subjects' seats, those stored before it
// stay stored.
//
// The target's name chooses the layout: exactly "PromotoriSostenitori_Compo" reads the
// downloaded Componenti.txt (17 fields: ... 12 foreign state, 13 foreign city, 14 e-mail,
// 15 contact person, 16 economic activity); any other name (the update passes
// "CorsiCompo") reads compo.tx1 (the first-run layout) and also copies every record into
// PromotoriSostenitori_Compo as the first-run load does.
//
// A new row gets the telephone and fax numbers cut to 10 characters; a rewrite stores
// them whole, and only when the field's first 10 characters are not blank. A rewrite
// also keeps a stored postal code, district, foreign state or city where the file's is
// empty, and never touches Email, Riferimento or PEC of CorsiCompo. The subjects' empty
// foreign state, city, e-mail and contact person are never written.
#include <QString>

bool AggCorsiCompo(const QString& PercorsoFile, const QString& NomeTabella);
