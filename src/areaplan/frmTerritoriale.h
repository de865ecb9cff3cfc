#pragma once
// The municipality picker of an area plan ("Area Territoriale - Elenco dei comuni
// Valdessani"): the municipalities of the application's territorial area (all of them
// when the province code names none), by name. Conferma hands the municipality over in
// Stato::ComuneScelto, which the caller empties first, unless the plan lists it already.
#include "SceltaPerPiano.h"

#include <memory>

namespace Ui {
class frmTerritoriale;
}

class frmTerritoriale : public SceltaPerPiano {
    Q_OBJECT
public:
    explicit frmTerritoriale(QWidget* parent = nullptr);
    ~frmTerritoriale() override;

private:
    std::unique_ptr<Ui::frmTerritoriale> ui;
};
