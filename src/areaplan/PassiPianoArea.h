#pragma once
// How the area-plan sheet runs the steps of its own that the standard Retry/Cancel box
// does not cover: lists that load as far as they can without a message; a change of the
// accredited seats and members that fails is told (BoxAvviso) and changes nothing.
#include <QString>
#include <functional>

class LegameGriglia;
class Recordset;

// The grid emptied, then bound to the cursor that `apri` opens; a failure leaves it
// empty without a message.
void CollegaInSilenzio(LegameGriglia& griglia, const std::function<Recordset&()>& apri);

// The title of the box that tells a failed change of the seats and members.
inline const QString TitoloVerificaSede = QStringLiteral("Verifica Sede");
