/*
 * Fills a combo box with the operator's seats while the dialog is being constructed, so exec only
 * decides whether to show it. Loading runs the plan check, then the list, then the default choice,
 * each under its own EseguiConRiprova. Confirming puts the seat code and the course filter in
 * Stato before the course form is built, and the picker ends when that form returns.
 */
#include "SelComp.h"
#include "ui_SelComp.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "Corsi.h"
#include "EseguiEvento.h"
#include "FinestreMenu.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "SceltaSedeCorso.h"
#include "Stato.h"
#include "VoceSede.h"

#include <QApplication>

namespace {

const QString TitoloSelezione = QStringLiteral("Selezione componente");
const QString TitoloCaricamento = QStringLiteral("Form_Load");

} // namespace

SelComp::SelComp(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SelComp>())
{
    ui->setupUi(this);
    connect(ui->cmdConfer, &QPushButton::clicked, this, [this] { EseguiEvento([this] { cmdConfer_Click(); }); });
    connect(ui->cmdAnnul, &QPushButton::clicked, this, &QDialog::reject);
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

SelComp::~SelComp() = default;

int SelComp::exec()
{
    // The flag is settled by the constructor, through Form_Load, so a caller gets Rejected here
    // without an event loop being started.
    return senzaSedi_ ? QDialog::Rejected : QDialog::exec();
}

void SelComp::Form_Load()
{
    ui->cmdConfer->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    EseguiConRiprova(ControllaPianoCorsi, TitoloCaricamento);
    EseguiConRiprova([this] { caricaSedi(); }, TitoloCaricamento);
    EseguiConRiprova([this] { sceltaPredefinita(); }, TitoloCaricamento);
    // If the default item is not in the list, findText leaves the index at -1; the first seat is
    // then taken.
    if (ui->cmbCompo->currentIndex() < 0 && ui->cmbCompo->count() > 0)
        ui->cmbCompo->setCurrentIndex(0);
}

void SelComp::caricaSedi()
{
    ui->cmbCompo->clear();
    ui->cmbCompo->addItems(VociSediOperatore());
    // Qt selects the first item added to an empty combo; the reset leaves the choice to
    // sceltaPredefinita.
    ui->cmbCompo->setCurrentIndex(-1);
}

// The seat with the lowest code is offered first.
void SelComp::sceltaPredefinita()
{
    const QString voce = VoceSedePredefinita();
    if (voce.isEmpty()) {
        MsgBox(QStringLiteral("ANOMALIA: Non è presente la sede legale dell'operatore"), vbCritical, TitoloSelezione);
        ui->cmbCompo->setEnabled(false);
        senzaSedi_ = true;
        return;
    }
    ui->cmbCompo->setCurrentIndex(ui->cmbCompo->findText(voce, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SelComp::cmdConfer_Click()
{
    if (ui->cmbCompo->count() == 0) {
        MsgBox(QStringLiteral("Non è presente nessuna sede."), vbExclamation, TitoloSelezione);
        return;
    }
    Stato::ComponenteSelezionato = CodiceSedeVoce(ui->cmbCompo->currentText());
    // Application 12 and seat 3 give "NumDoma=12 AND SedeInteressata=3".
    Stato::FiltroCorsi =
        "NumDoma=" + QString::number(Stato::NumDomaCorrente) + " AND SedeInteressata=" + Stato::ComponenteSelezionato;
    Puntatore::Clessidra();
    {
        Corsi corsi(this);
        corsi.exec();
    }
    ui->cmbCompo->setEnabled(false);
    accept();
}

void RegistraFinestreCorsi()
{
    RegistraFinestraMenu(PulsanteMenu::cmdCorsi, [] {
        SelComp picker(QApplication::activeWindow());
        picker.exec();
    });
}
