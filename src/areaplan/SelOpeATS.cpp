/*
 * Fills a combo box with one line per registry operator and, on confirmation, splits the chosen
 * line back into group and number. Both go into Stato before the seat test, which reads them
 * there, and are cleared again when the operator is refused, so that a group left in Stato means a
 * pick.
 */
#include "SelOpeATS.h"
#include "ui_SelOpeATS.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "EseguiEvento.h"
#include "General.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "SediATS.h"
#include "Stato.h"

namespace {

// Form_Load joins with it and cmdConfer_Click splits by it: in "A  12  NOME" element 0 is "A" and
// element 1 is "12".
const QString Separatore = QStringLiteral("  ");

} // namespace

SelOpeATS::SelOpeATS(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SelOpeATS>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    CollegaClic(*ui->cmdConfer, [this] { cmdConfer_Click(); });
    connect(ui->cmdAnnul, &QAbstractButton::clicked, this, &QDialog::reject);
    Form_Load();
}

SelOpeATS::~SelOpeATS() = default;

void SelOpeATS::Form_Load()
{
    ui->cmdConfer->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    EseguiConRiprova([this] {
        // Cleared inside the step, so that a Retry does not list the operators twice.
        ui->cmbOpe->clear();
        for (const OperatoreRegistro& o : OperatoriRegistro())
            ui->cmbOpe->addItem(o.GrupOpe + Separatore + o.Operatore + Separatore + o.Denominazione);
    });
    ui->cmbOpe->setCurrentIndex(ui->cmbOpe->count() > 0 ? 0 : -1);
}

void SelOpeATS::cmdConfer_Click()
{
    const QString voce = ui->cmbOpe->currentText();
    if (voce.isEmpty())
        return;
    Stato::GrupOpeATS = EstraiElemento(voce, Separatore, 0);
    Stato::OperatoreATS = EstraiElemento(voce, Separatore, 1);
    bool conSedi = false;
    EseguiConRiprova([&] { conSedi = OperatoreHaSediArea(Stato::GrupOpeATS, Stato::OperatoreATS); }, windowTitle());
    if (conSedi) {
        accept();
        return;
    }
    MsgBox("L'ente selezionato, " + Stato::GrupOpeATS + "-" + Stato::OperatoreATS
               + ", non ha sedi nell'ambito territoriale indicato nella domanda.",
           vbInformation, QStringLiteral("Operatore non selezionabile"));
    // The window stays open for another choice, and closing it now must not look like a pick.
    Stato::GrupOpeATS.clear();
    Stato::OperatoreATS.clear();
}
