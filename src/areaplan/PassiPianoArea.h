#pragma once
// How the area-plan sheet runs the steps of its own that the standard Retry/Cancel box
// does not cover: lists that load as far as they can without a message, and changes of
// the accredited seats and members whose failure is told and changes nothing.
#include <QString>
#include <functional>

class LegameGriglia;
class Recordset;

// The grid emptied, then bound to the cursor that `apri` opens; a failure leaves it
// empty without a message.
void CollegaInSilenzio(LegameGriglia& griglia, const std::function<Recordset&()>& apri);

// Runs the step; a failure shows "Errore " + number, a line break and the description
// (critical icon, the title given) and gives false.
bool EseguiOAvvisa(const std::function<void()>& passo, const QString& titolo);

// The title of that box for the changes of seats and members.
inline const QString TitoloVerificaSede = QStringLiteral("Verifica Sede");
