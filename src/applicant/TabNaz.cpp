/*
 * Builds the state picker's window and leaves the list, the search and the buttons to a
 * SceltaDaTabella. The constructor sets up the widgets first, then hands them over, and last ties
 * the StatiEsteri recordset to them. A choice comes back through consegnaStato, which writes it to
 * the shared fields of Stato.
 */
#include "TabNaz.h"
#include "ui_TabNaz.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "DataEnvironment.h"
#include "Immagini.h"
#include "LegameGriglia.h"
#include "SceltaDaTabella.h"
#include "Stato.h"

namespace {

const QString Ordine = QStringLiteral("DenomStato");

// Columns 0 and 1 are CodStato and DenomStato, in the order of the constructor's column list;
// reordering that list would swap code and name here.
void consegnaStato(const LegameGriglia& griglia)
{
    Stato::StatoEsteroCodice = griglia.testoCorrente(0);
    Stato::StatoEsteroNome = griglia.testoCorrente(1);
}

} // namespace

TabNaz::TabNaz(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TabNaz>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    Immagini::ApplicaSfondo(*this);
    scelta_ = new SceltaDaTabella({*this, *ui->GrdNaz, *ui->txtRicNaz, *ui->cmdCerca2, *ui->cmdSele2, *ui->cmdEsci2},
                                  {{QStringLiteral("Codice"), QStringLiteral("CodStato"), {}},
                                   {QStringLiteral("Deniminazione"), QStringLiteral("DenomStato"), {}}},
                                  1,
                                  {QStringLiteral("Nessuno Stato trovato"), QStringLiteral("Ricerca stato"),
                                   QStringLiteral("Selezionare uno Stato Estero oppure Uscire"),
                                   QStringLiteral("Stati esteri")},
                                  consegnaStato);
    EseguiConRiprova([this] {
        Recordset& rs = DE().rs(QStringLiteral("StatiEsteri"));
        // The recordset outlives the window, so a later opening finds the order already set and
        // leaves it alone.
        if (rs.Sort() != Ordine)
            rs.setSort(Ordine);
        scelta_->collega(rs);
    });
}

// Defined here, where ui_TabNaz.h makes Ui::TabNaz complete, as unique_ptr needs to delete it.
TabNaz::~TabNaz() = default;
