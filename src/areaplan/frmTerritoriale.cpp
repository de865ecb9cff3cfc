/*
 * Sets up the municipality picker by giving SceltaPerPiano four columns, a recordset filtered by
 * the province code, and the duplicate test, which reads CodComune from column 0.
 */
#include "frmTerritoriale.h"
#include "ui_frmTerritoriale.h"

#include "DataEnvironment.h"
#include "ElenchiPiano.h"
#include "LegameGriglia.h"
#include "Stato.h"
#include "TabComu.h"

namespace {

// Only these codes narrow the list: "4" keeps the rows whose codAreaTerr is 4, while a code such
// as "7" lists every municipality.
const QStringList AreeTerritoriali = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};

// Always read afresh: the province code decides the filter.
Recordset& comuniDellArea()
{
    Recordset& rs = DE().rs(QStringLiteral("QryComuniProv"));
    // Closed first because it may still be open with an earlier filter; the new filter and order
    // are set before it opens again.
    if (rs.aperto())
        rs.Close();
    // The else branch matters as well: without clearFilter, a filter set for an earlier
    // application would stay in force.
    if (AreeTerritoriali.contains(Stato::ProvCodice))
        rs.setFilter(QStringLiteral("codAreaTerr = ?"), {Stato::ProvCodice});
    else
        rs.clearFilter();
    rs.setSort(QStringLiteral("Denominazione"));
    rs.Open();
    return rs;
}

} // namespace

frmTerritoriale::frmTerritoriale(QWidget* parent) : SceltaPerPiano(parent), ui(std::make_unique<Ui::frmTerritoriale>())
{
    ui->setupUi(this);
    imposta({*this, *ui->GrdComu, *ui->txtRicComu, *ui->cmdCerca2, *ui->cmdSele2, *ui->cmdEsci2},
            {{{QStringLiteral("Cod. Istat"), QStringLiteral("CodComune"), {}},
              {QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), {}},
              {QStringLiteral("CAP"), QStringLiteral("Cap"), {}},
              {QStringLiteral("Prov"), QStringLiteral("SigProv"), {}}},
             1,
             {QStringLiteral("Nessun comune trovato"), QStringLiteral("Ricerca comune"),
              QStringLiteral("Selezionare un comune oppure Uscire"), QString()},
             comuniDellArea,
             [](const LegameGriglia& g) { return ComuneInElenco(Stato::TLRCorrente, g.testoCorrente(0)); },
             QStringLiteral("Comune già presente in elenco!"),
             QStringLiteral("Area Territoriale"),
             ConsegnaComune,
             [] { Stato::ComuneScelto = {}; }});
}

frmTerritoriale::~frmTerritoriale() = default;
