#pragma once
// The main menu's hover effects: underline, bold and colour of the caption label under
// the mouse. Held in memory for the menu and kept in the per-user settings
// "OptSottolinea", "OptAumenta" and "OptCambia" ("0" or "1").

namespace OpzioniMenu {

inline bool OptSottolinea = false;
inline bool OptAumenta = false;
inline bool OptCambia = true;

struct Opzioni {
    bool sottolinea = false;
    bool aumenta = false;
    bool cambia = true;
    friend bool operator==(const Opzioni&, const Opzioni&) = default;
};

// The three stored options; a missing or non-numeric value gives its default (off,
// off, on); any other number than 0 means on.
Opzioni LeggiOpzioniSalvate();

// Sets the flags in memory from the stored options (the menu's load).
void CaricaOpzioniMenu();

// Stores the options and sets the flags in memory, so the next hover uses them.
void SalvaOpzioniMenu(const Opzioni& opzioni);

} // namespace OpzioniMenu
