#pragma once
// What the two print dialogs (SelBozza, StBozza) read: their captions by the title the
// caller set (TitoloStampa), the application's seats with courses, and the interval typed
// between printed pages.
#include <QString>
#include <QStringList>
#include <optional>

struct TitoliStampa {
    QString caption;        // of both dialogs
    QString tipoStampa;     // SelBozza's lblTipoStampa; StBozza's is its capitals
    int contestoAiuto;
};

// Only "Stampa Bozza" and "Stampa Definitivo", compared exactly, have captions; with any
// other title the dialogs keep those of their design.
std::optional<TitoliStampa> TitoliPerStampa(const QString& titoloStampa);

// One entry per seat of the current application that has courses: seat number, " - ",
// the first 30 characters of its name, " - ", its kind, " - ", its address. Raises on a
// failure to read (the caller traps).
QStringList VociSediConCorsi();

// The interval's leading digits as a whole number; 0 for none.
int SecondiIntervallo(const QString& testo);
