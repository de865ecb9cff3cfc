/*
 * Fills the seat list while the dialog is being built and passes the choice through Stato.
 * SedeScelta carries the seat to select on the way in and the chosen one on the way out, so it
 * must be set before construction.
 */
#include "FrmEleSedi.h"
#include "ui_FrmEleSedi.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "CarattereFisso.h"
#include "ElencoSedi.h"
#include "EseguiEvento.h"
#include "Immagini.h"
#include "Puntatore.h"
#include "Stato.h"

namespace {

constexpr int ContestoAiuto = 4000;

} // namespace

FrmEleSedi::FrmEleSedi(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::FrmEleSedi>())
{
    ui->setupUi(this);
    ui->lstSedi->setFont(CarattereFisso());
    CollegaClic(*ui->cmdSele2, [this] { cmdSele2_Click(); });
    CollegaClic(*ui->cmdEsci2, [this] { reject(); });
    connect(ui->lstSedi, &QListWidget::itemDoubleClicked, this, [this] { EseguiEvento([this] { cmdSele2_Click(); }); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

// Defined here, where Ui::FrmEleSedi is a complete type, as unique_ptr needs to delete it.
FrmEleSedi::~FrmEleSedi() = default;

// Section 1.4 set the hourglass.
void FrmEleSedi::Form_Load()
{
    ui->lstSedi->clear();
    Puntatore::Normale();
    ui->cmdSele2->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdEsci2->setIcon(QIcon(Immagini::imgAnnulla()));
    EseguiConRiprova(
        [this] {
            const ElencoSedi elenco = LeggiElencoSedi(Stato::SedeScelta);
            // The block can run again on a retry, so it empties the list first and no line appears
            // twice.
            ui->lstSedi->clear();
            ui->lstSedi->addItems(elenco.righe);
            ui->lstSedi->setCurrentRow(elenco.scelta);
        },
        QStringLiteral("FrmEleSedi_Load"));
}

void FrmEleSedi::cmdSele2_Click()
{
    const QListWidgetItem* scelta = ui->lstSedi->currentItem();
    // The current line can be unselected, so being current is not enough to count as chosen.
    Stato::SedeScelta = scelta && scelta->isSelected() ? CodiceSede(scelta->text()) : QString();
    Stato::SedeSceltaOK = true;
    accept();
}
