/*
 * Fills the list with the seat's courses, preselects the current one and, on confirmation, passes
 * on the code cut from the start of the chosen entry.
 */
#include "EleCorsi.h"
#include "ui_EleCorsi.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "ArchivioCorsi.h"
#include "Immagini.h"
#include "Puntatore.h"
#include "Stato.h"

namespace {

constexpr int LunghezzaCodice = 4;

} // namespace

EleCorsi::EleCorsi(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EleCorsi>())
{
    ui->setupUi(this);
    connect(ui->cmdSele2, &QPushButton::clicked, this, &EleCorsi::cmdSele2_Click);
    connect(ui->lstAllCorsi, &QListWidget::itemDoubleClicked, ui->cmdSele2, &QPushButton::click);
    connect(ui->cmdEsci2, &QPushButton::clicked, this, &QDialog::reject);
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

EleCorsi::~EleCorsi() = default;

void EleCorsi::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    ui->cmdSele2->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdEsci2->setIcon(QIcon(Immagini::imgAnnulla()));
    Puntatore::Normale();
    // Clearing belongs to the step itself, so running it again cannot list the courses twice.
    EseguiConRiprova(
        [this] {
            ui->lstAllCorsi->clear();
            ui->lstAllCorsi->addItems(VociCorsiDellaSede());
        },
        QStringLiteral("Form_Load"));
    // The added space makes the whole code match, not just its beginning.
    const QList<QListWidgetItem*> corrente =
        ui->lstAllCorsi->findItems(Stato::CorsoCorrente + QStringLiteral(" "), Qt::MatchStartsWith);
    ui->lstAllCorsi->setCurrentRow(corrente.isEmpty() ? 0 : ui->lstAllCorsi->row(corrente.first()));
}

void EleCorsi::cmdSele2_Click()
{
    // An empty list has no current item; the dialog then still accepts, with CorsoScelto
    // unchanged.
    if (const QListWidgetItem* scelto = ui->lstAllCorsi->currentItem())
        Stato::CorsoScelto = scelto->text().left(LunghezzaCodice);
    accept();
}
