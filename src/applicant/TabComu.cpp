/*
 * Fills a modal grid with municipalities from a shared cursor, copies the chosen row into global
 * state through a callback, and releases the cursor when the dialog ends.
 */
#include "TabComu.h"
#include "ui_TabComu.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "DataEnvironment.h"
#include "LegameGriglia.h"
#include "Puntatore.h"
#include "SceltaDaTabella.h"
#include "Stato.h"

namespace {

Recordset& rsQryComuniProv()
{
    return DE().rs(QStringLiteral("QryComuniProv"));
}

} // namespace

// The indexes follow the column list built in the constructor, where 2 is Cap and 3 is SigProv;
// reordering that list means changing them here too.
void ConsegnaComune(const LegameGriglia& griglia)
{
    Stato::ComuneScelto.Codice = griglia.testoCorrente(0);
    Stato::ComuneScelto.Denominazione = griglia.testoCorrente(1);
    Stato::ComuneScelto.SigProv = griglia.testoCorrente(3);
    Stato::ComuneScelto.Cap = griglia.testoCorrente(2);
}

TabComu::TabComu(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TabComu>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    scelta_ = new SceltaDaTabella(
        {*this, *ui->GrdComu, *ui->txtRicComu, *ui->cmdCerca2, *ui->cmdSele2, *ui->cmdEsci2},
        {{QStringLiteral("Cod. Istat"), QStringLiteral("CodComune"), {}},
         {QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), {}},
         {QStringLiteral("CAP"), QStringLiteral("Cap"), {}},
         {QStringLiteral("Prov"), QStringLiteral("SigProv"), {}}},
        1,
        {QStringLiteral("Nessun comune trovato"), QStringLiteral("Ricerca comune"),
         QStringLiteral("Selezionare un comune oppure Uscire"), QString()},
        ConsegnaComune);
    EseguiConRiprova([this] {
        Recordset& rs = rsQryComuniProv();
        // The cursor is shared, so it may already be open; closing it first lets this block run
        // again from the start.
        if (rs.aperto())
            rs.Close();
        rs.setSort(QStringLiteral("Denominazione"));
        rs.Open();
        scelta_->collega(rs);
    });
    Puntatore::Normale();
}

// Defined here because unique_ptr needs the complete Ui::TabComu, which the header only declares.
TabComu::~TabComu() = default;

void TabComu::done(int esito)
{
    Recordset& rs = rsQryComuniProv();
    if (rs.aperto())
        rs.Close();
    rs.clearFilter();
    QDialog::done(esito);
}
