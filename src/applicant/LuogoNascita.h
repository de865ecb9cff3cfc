#pragma once
// The legal representative's birthplace looked up in the tables of municipalities
// (rsComuni) and foreign states (rsStatiEsteri) by its whole name, letter case aside;
// the name is a bound value of the search, never part of a pattern. Each look-up opens
// its cursor when it is closed and closes it afterwards.
#include <QString>
#include <optional>

// The province abbreviation of the municipality of that name ("" when its province is
// unknown), or no value when no municipality has the name.
std::optional<QString> SiglaProvinciaComune(const QString& nome);

// Whether a foreign state has that name.
bool EStatoEstero(const QString& nome);
