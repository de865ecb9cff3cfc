#pragma once
// The check that section 1.1 passes before anything is stored: fixed rules in a fixed
// order over what the window's controls hold, the first broken one reported with the
// control to correct and the tab that holds it. It reads no row and changes nothing.
#include "SoggettoProponente.h"

#include <QString>
#include <optional>

// The controls a rule sends the user back to.
enum class CampoSezione11 {
    Nessuno,
    txtDenomi,
    cmbCorrispondenza,
    txtLegNome,
    txtcomleg,
    txtProvLeg,
    txtGGLeg,
    txtAAAALeg,
    txtProvCC,
    txtAnnCC,
    txtGGPrece,
    txtAAAAPrece,
    txtAnnoDirettiva,
};

struct RegolaViolata {
    QString messaggio;
    QString titolo;
    CampoSezione11 campo;
    int scheda;  // the tab to bring to the front; -1 leaves the tab shown as it is
};

// The first broken rule, or none. `provNascitaAbilitata` is the enabled state of the
// province box of birth: enabled, a birthplace needs a province.
std::optional<RegolaViolata> PrimaRegolaViolata(const ValoriSezione11& v, bool provNascitaAbilitata);

// A calendar date from a day, a month and a four-character year, each made only of
// digits.
bool DataValida(const QString& giorno, const QString& mese, const QString& anno);
