/*
 * Lets the user choose a plan and closes with it only if that plan passes PianoCompilato; the
 * result travels through Stato, not through the dialog.
 */
#include "selezionaTLR.h"
#include "ui_selezionaTLR.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "EseguiEvento.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "SchedaTLR.h"
#include "Stato.h"

selezionaTLR::selezionaTLR(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::selezionaTLR>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    ui->cmdConfer->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    ui->cmdConfer->setFocus();
    CollegaClic(*ui->cmdConfer, [this] { cmdConfer_Click(); });
    // reject is virtual, so this connection runs the override below, which also clears the plan.
    connect(ui->cmdAnnul, &QAbstractButton::clicked, this, &QDialog::reject);
}

selezionaTLR::~selezionaTLR() = default;

// Neither option chosen: the second plan is the one tested.
void selezionaTLR::cmdConfer_Click()
{
    const QString piano = ui->Opt0001->isChecked() ? PrimoPiano : SecondoPiano;
    bool compilato = false;
    EseguiConRiprova([&] { compilato = PianoCompilato(piano); }, windowTitle());
    if (compilato) {
        Stato::TLRCorrente = piano;
    } else {
        MsgBox("Il TLR " + piano + " non è stato compilato in modo completo, non è possibile selezionarlo",
               vbInformation, QStringLiteral("TLR incompleto."));
        Stato::TLRCorrente.clear();
    }
    // An empty code means the plan was refused: the dialog stays open for another choice.
    if (Stato::TLRCorrente.isEmpty())
        return;
    Stato::TLRSelezionato = Stato::TLRCorrente;
    accept();
}

void selezionaTLR::reject()
{
    // Cleared before closing, so the caller finds no plan; Stato::TLRSelezionato keeps its earlier
    // value.
    Stato::TLRCorrente.clear();
    QDialog::reject();
}
