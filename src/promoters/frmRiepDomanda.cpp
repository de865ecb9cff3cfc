/*
 * Ties the ten check boxes to the attachment flags by position: caselle() fixes the order, and
 * loading, storing and enabling all walk it. Construction opens the application's row, reads the
 * flags and, for a printed application, warns and disables the boxes; done() closes the row again.
 * The confirm handler stores only while the application is still unprinted, and a failed or
 * refused store leads back to the stored flags with the window left open.
 */
#include "frmRiepDomanda.h"
#include "ui_frmRiepDomanda.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "Allegati.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "Eventi.h"
#include "Immagini.h"
#include "IntestazioneDomanda.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "RigaDomanda.h"
#include "SegnalaErrore.h"
#include "Stato.h"

namespace {

constexpr int ContestoAiuto = 3000;
const QString Titolo = QStringLiteral("Riepilogo dati della domanda (schede allegate)");

} // namespace

frmRiepDomanda::frmRiepDomanda(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRiepDomanda>())
{
    ui->setupUi(this);
    CollegaClic(*ui->cmdConferma, [this] { cmdConferma_Click(); });
    CollegaClic(*ui->cmdAiuto, [] { MostraAiuto(ContestoAiuto); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

frmRiepDomanda::~frmRiepDomanda() = default;

// Entry i belongs to flag i of FlagAllegati, so chk1 is entry 0 and chk10 entry 9. Changing the
// order would show and store the flags under other attachments.
std::array<QCheckBox*, NumeroAllegati> frmRiepDomanda::caselle() const
{
    return {ui->chk1, ui->chk2, ui->chk3, ui->chk4, ui->chk5, ui->chk6, ui->chk7, ui->chk8, ui->chk9, ui->chk10};
}

void frmRiepDomanda::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    MostraDomandaSelezionata({*ui->lblProposta, *ui->lblGrOpePres, *ui->lblOpePres, *ui->lblDenOpePres});
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    ui->cmdConferma->setIcon(QIcon(Immagini::imgConferma()));
    // Opening the row and reading the flags form one step, so a Retry repeats both; giving up ends
    // the program.
    EseguiConRiprova([this] {
        ApriRigaDomanda();
        CaricaAllegati();
    });
    AbilitaAllegati(true);
    if (Stato::DomandaStampataCorrente)
        ModalitaSolaLettura();
}

void frmRiepDomanda::ModalitaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"), vbExclamation,
           QStringLiteral("Riepilogo dati della Proposta"));
    AbilitaAllegati(false);
}

void frmRiepDomanda::StampataAltrove()
{
    // A failure reported here does not stop the two calls below, so the boxes end up disabled in
    // any case.
    EseguiSegnalando([] { ApriRigaDomanda(); }, Titolo);
    RileggiAllegati();
    ModalitaSolaLettura();
}

// The pointer stays the hourglass until the window is active.
void frmRiepDomanda::CaricaAllegati()
{
    const FlagAllegati flag = LeggiAllegati();
    const auto c = caselle();
    for (int i = 0; i < NumeroAllegati; ++i)
        c[size_t(i)]->setChecked(flag[size_t(i)]);
    Puntatore::Clessidra();
    LasciaScorrereEventi();
}

void frmRiepDomanda::AbilitaAllegati(bool abilitati)
{
    for (QCheckBox* c : caselle())
        c->setEnabled(abilitati);
}

bool frmRiepDomanda::event(QEvent* evento)
{
    // The event still goes on to QDialog below: the activation work is added to the dialog's own
    // handling and does not replace it.
    if (evento->type() == QEvent::WindowActivate)
        EseguiEvento([this] { Form_Activate(); });
    return QDialog::event(evento);
}

void frmRiepDomanda::Form_Activate()
{
    MenuDelProgramma().NascondiControllo();
    Puntatore::Normale();
    ui->cmdConferma->setFocus();
}

// Only a ticked box is a yes. A failed store says why and shows the stored flags again;
// the window stays open. A printed application's flags are only shown: nothing is
// stored.
void frmRiepDomanda::cmdConferma_Click()
{
    if (Stato::DomandaStampataCorrente) {
        done(QDialog::Accepted);
        return;
    }
    FlagAllegati flag{};
    const auto c = caselle();
    for (int i = 0; i < NumeroAllegati; ++i)
        flag[size_t(i)] = c[size_t(i)]->checkState() == Qt::Checked;
    bool salvati = false;
    // Two results are kept apart: the call returns false when the application was printed
    // meanwhile, and StampataAltrove() has then already refreshed the window; salvati tells
    // whether the store itself succeeded.
    if (!EseguiSeNonStampata([&] { salvati = EseguiSegnalando([&] { ScriviAllegati(flag); }, Titolo); },
                             [this] { StampataAltrove(); }))
        return;
    if (salvati)
        done(QDialog::Accepted);
    else
        RileggiAllegati();
}

void frmRiepDomanda::RileggiAllegati()
{
    EseguiSegnalando(
        [this] {
            // Without a current row there are no flags to read, and the boxes keep what they show.
            if (!DE().rs(QStringLiteral("QryDomande")).Eof())
                CaricaAllegati();
        },
        Titolo);
    // CaricaAllegati() leaves the hourglass on for Form_Activate() to clear, but here the window
    // is already open and no activation need follow.
    Puntatore::Normale();
}

void frmRiepDomanda::done(int esito)
{
    ChiudiRigaDomanda();
    QDialog::done(esito);
}
