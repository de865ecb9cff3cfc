/*
 * Sets up the general picker SceltaPerPiano for economic activities. The constructor hands it the
 * widgets, the columns, the messages and the callbacks that open the records, look for the
 * activity in the current plan, and store or empty the choice.
 */
#include "TabAEco.h"
#include "ui_TabAEco.h"

#include "DataEnvironment.h"
#include "ElenchiPiano.h"
#include "LegameGriglia.h"
#include "Stato.h"

namespace {

// Opened when closed, in the table's own order: its rows are kept by their identifier,
// the order in which the shipped table holds them.
Recordset& attivita()
{
    Recordset& rs = DE().rs(QStringLiteral("DB_T_ATECO_2007"));
    rs.setSort(QStringLiteral("ID_ATECO"));
    if (!rs.aperto())
        rs.Open();
    return rs;
}

} // namespace

TabAEco::TabAEco(QWidget* parent) : SceltaPerPiano(parent), ui(std::make_unique<Ui::TabAEco>())
{
    ui->setupUi(this);
    // The callbacks read cells by position in this column list: 0 is the identifier, 3 the
    // section. Moving a column means changing those numbers too.
    imposta({*this, *ui->GrdAEco, *ui->txtRicComu, *ui->cmdCerca2, *ui->cmdSele2, *ui->cmdEsci2},
            {{{QStringLiteral("ID"), QStringLiteral("ID_ATECO"), {}},
              {QStringLiteral("GRUPPO"), QStringLiteral("COD_GRUPPO"), {}},
              {QStringLiteral("Descrizione"), QStringLiteral("DESCR_GRUPPO"), {}},
              {QStringLiteral("Sezione"), QStringLiteral("COD_SEZIONE"), {}}},
             2,
             {QStringLiteral("Nessuna descrizione trovata"), QStringLiteral("Ricerca Attività Economica"),
              QStringLiteral("Selezionare un'attività oppure uscire"), QString()},
             attivita,
             [](const LegameGriglia& g) { return SettoreInElenco(Stato::TLRCorrente, g.testoCorrente(0)); },
             QStringLiteral("Attività già presente in elenco!"),
             QStringLiteral("Area Settoriale"),
             [](const LegameGriglia& g) { Stato::AttivitaScelta = {g.testoCorrente(0), g.testoCorrente(3)}; },
             [] { Stato::AttivitaScelta.ID_ATECO.clear(); }});
}

// Defined here because the unique_ptr needs the complete Ui::TabAEco to delete it, and the header
// only declares that class.
TabAEco::~TabAEco() = default;
