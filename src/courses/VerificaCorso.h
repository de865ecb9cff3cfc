#pragma once
// The 25 rules a course must pass before it is stored, in their order, on what the
// course form shows. A rule reads numbers as the boxes show them; a text that is no
// number reads 0, so the rule that needs the number refuses it. The rules after
// Parametro A's (18 to 25) are meant to run once the fixed Parametro A stands in its
// box, on the totals computed with it.
#include "ValoriCorso.h"

#include <QString>
#include <optional>

// The controls a rule points the user to.
enum class CampoCorso {
    Presenza, DenCorso, Asse, Misura, Azione, Dest, Scol, Area, SottoArea, Cert,
    NumAll, DurataOre, DurataOreFaD, A1, Ore11, C1, Spesa, SpesaNumAll
};

struct RegolaViolata {
    int regola = 0;
    QString messaggio;
    std::optional<QString> titolo; // none: the program's own title
    int stile = 0;               // MsgBox icon and buttons
    CampoCorso campo = CampoCorso::DenCorso;
    int pagina = 0;              // the tab of SSTab1 to bring to the front
    bool obbligatorio = false;   // a required value: shown by ControllaCampoObbligatorio
    bool puntatorePredefinito = false;
    bool fuocoSoloSeAbilitato = false;
};

constexpr int UltimaRegolaPrimaDelParametroA = 17;
constexpr int UltimaRegola = 25;

// The first of the rules `prima`..`ultima` that the course breaks; none when it
// passes them all.
std::optional<RegolaViolata> PrimaRegolaViolata(const ValoriCorso& v, int prima, int ultima);
