#pragma once
// The area kind of a plan of the current application and what each kind keeps: the
// municipalities (territorial), the economic sectors (sectoral) or the stored
// description (professional). A switch to another kind deletes what the others keep,
// in one transaction; the stored kind (COD_AREA) is the save's alone. Also the text of
// the application's territorial area (AreeTerritoriali). Nothing here traps.
#include <QString>

struct DatiArea {
    bool territoriale = false;
    bool settoriale = false;
    bool professionale = false;

    bool nessuno() const { return !territoriale && !settoriale && !professionale; }
};

// Which kinds hold data for the plan; a description of blanks holds none.
DatiArea DatiPresenti(const QString& piano);
// The data of the kinds named go, in one transaction: the plan's municipalities, its
// sectors, the description of its row.
void CancellaDatiArea(const QString& piano, const DatiArea& dati);

// The description of the territorial area whose code is the province code; "" when
// the code names none.
QString AmbitoTerritoriale(const QString& provincia);
