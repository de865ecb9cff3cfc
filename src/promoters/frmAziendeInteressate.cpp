/*
 * Shows the plan sheet, checks it and stores it. The constructor wires the controls, then
 * Form_Load sets what may be edited and PrimaAttivazione fills the sheet through CaricaDati; a
 * loading failure sets ChiudiSubito_, which the opener must test before exec(). Salva_Click has
 * the rules checked first and the row written only when none is broken. The size lives in
 * DimAziendaScelta beside the option buttons, since a stored code can be one that no handler here
 * sets.
 */
#include "frmAziendeInteressate.h"
#include "ui_frmAziendeInteressate.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "CaselleSuUnaRiga.h"
#include "DomandaStampata.h"
#include "EseguiConBox.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "FuocoControlli.h"
#include "Immagini.h"
#include "IntestazioneDomanda.h"
#include "MsgBox.h"
#include "PianoFormativo.h"
#include "Puntatore.h"
#include "RigaDomanda.h"
#include "SegnalaErrore.h"
#include "Stato.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int ContestoAiuto = 16000;
const QString Titolo = QStringLiteral("SEZIONE 2 - Scheda V.K.R.");

} // namespace

frmAziendeInteressate::frmAziendeInteressate(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAziendeInteressate>())
{
    ui->setupUi(this);
    ui->Salva->setIcon(Immagini::IconaPulsante(Immagini::imgSalva(), Immagini::imgSalvaD()));
    ui->Esci->setIcon(QIcon(Immagini::imgExit()));
    InstallaFiltro(ui->txtDenVKR, Filtro::ConvertiMaiuscolo);
    // Digits only, typed or pasted: the box can never hold anything but a whole number.
    ui->txNumAddetti->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->txNumAddetti));
    connect(ui->Salva, &QAction::triggered, this, [this] { EseguiEvento([this] { Salva_Click(); }); });
    connect(ui->Esci, &QAction::triggered, this, &QDialog::reject);
    // The signal also fires for the button that loses its tick, so only the one gaining it writes
    // the code.
    connect(ui->optGrande, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            DimAziendaScelta = QStringLiteral("G");
    });
    connect(ui->optMedia, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            DimAziendaScelta = QStringLiteral("M");
    });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
    if (!ChiudiSubito_)
        PrimaAttivazione();
}

frmAziendeInteressate::~frmAziendeInteressate() = default;

// Everything is enabled first and a printed application locked afterwards, so the sheet is already
// read-only when its values are loaded.
void frmAziendeInteressate::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    Puntatore::Normale();
    AbilitaToolbar(true);
    if (Stato::DomandaStampataCorrente)
        ModalitaSolaLettura();
}

void frmAziendeInteressate::ModalitaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati\r\n"
                          "dell'elenco Aziende Interessate"),
           vbExclamation, QStringLiteral("Sezione 2 - Aziende Interessate"));
    AbilitaToolbar(false);
}

// The reload replaces what the user typed with the stored row. A failed reload is only reported:
// the sheet is locked either way.
void frmAziendeInteressate::StampataAltrove()
{
    Puntatore::Normale();
    EseguiSegnalando([this] { CaricaDati(); }, Titolo);
    ModalitaSolaLettura();
}

// The header, the sheet and the totals, read once: they do not change while the window
// is open. A failure to read them says why, and the window is not shown.
void frmAziendeInteressate::PrimaAttivazione()
{
    MostraDomandaSelezionata({*ui->lblProposta, *ui->lblGrOpePres, *ui->lblOpePres, *ui->lblDenOpePres});
    ChiudiSubito_ = !EseguiSegnalando([this] { CaricaDati(); }, Titolo);
    // LeggiPiano may have left the shared cursor open and filtered before the failure.
    if (ChiudiSubito_)
        ChiudiRigaDomanda();
}

// The toolbar shows only "Salva" and "Esci": "Esci" is always enabled, "Salva" only
// while the sheet may be stored, like the frames.
void frmAziendeInteressate::AbilitaToolbar(bool modificabile)
{
    for (QWidget* cornice : {ui->Frame1, ui->Frame2, ui->Frame3, ui->Frame4, ui->Frame5})
        cornice->setEnabled(modificabile);
    ui->Salva->setEnabled(modificabile);
}

void frmAziendeInteressate::CaricaDati()
{
    const ValoriPiano v = LeggiPiano();
    ScegliDimensione(v.DimAziendaScelta);
    // Set after the buttons, whose handlers write only "G" and "M": with "G" held and "P" now
    // stored, ScegliDimensione clears optGrande but the field would stay "G".
    DimAziendaScelta = v.DimAziendaScelta;
    MostraSuUnaRiga(*ui->txNumAddetti, v.txNumAddetti);
    MostraSuUnaRiga(*ui->txtDenVKR, v.txtDenVKR);
    const TotaliPiano totali = LeggiTotaliPiano();
    ui->txtTotCorsi->setText(totali.txtTotCorsi);
    ui->txtTotAllievi->setText(totali.txtTotAllievi);
    ui->txtMonteOre->setText(totali.txtMonteOre);
    ui->txtTotSpesaCorsi->setText(totali.txtTotSpesaCorsi);
    ui->chkFINvmk1->setChecked(v.chkFINvmk1);
    ui->chkFINvmk2->setChecked(v.chkFINvmk2);
    ui->chkFINvmk3->setChecked(v.chkFINvmk3);
    ui->chkPRS1->setChecked(v.chkPRS1);
    ui->chkPRS2->setChecked(v.chkPRS2);
}

// The option of the code ticked, every other cleared: clearing them all needs their
// exclusivity lifted for the moment.
void frmAziendeInteressate::ScegliDimensione(const QString& codice)
{
    const std::pair<QRadioButton*, const char*> opzioni[] = {
        {ui->optGrande, "G"}, {ui->optMedia, "M"}, {ui->optPiccola, "P"}, {ui->optMicro, "Y"}};
    for (const auto& [opzione, codiceOpzione] : opzioni) {
        // A ticked button in an exclusive group ignores setChecked(false): going from "G" to "",
        // optGrande would stay ticked.
        opzione->setAutoExclusive(false);
        opzione->setChecked(codice == QLatin1String(codiceOpzione));
        opzione->setAutoExclusive(true);
    }
}

ValoriPiano frmAziendeInteressate::ValoriControlli() const
{
    ValoriPiano v;
    v.txtDenVKR = ui->txtDenVKR->text();
    v.txNumAddetti = ui->txNumAddetti->text();
    // From the field, not from the buttons, so a stored "P" or "Y" is passed on as it was read.
    v.DimAziendaScelta = DimAziendaScelta;
    v.optGrande = ui->optGrande->isChecked();
    v.optMedia = ui->optMedia->isChecked();
    v.chkFINvmk1 = ui->chkFINvmk1->isChecked();
    v.chkFINvmk2 = ui->chkFINvmk2->isChecked();
    v.chkFINvmk3 = ui->chkFINvmk3->isChecked();
    v.chkPRS1 = ui->chkPRS1->isChecked();
    v.chkPRS2 = ui->chkPRS2->isChecked();
    return v;
}

bool frmAziendeInteressate::ControllaDati()
{
    const std::optional<RegolaPiano> violata = PrimaRegolaPianoViolata(ValoriControlli());
    if (!violata)
        return true;
    Puntatore::Normale();
    MsgBox(violata->messaggio, vbCritical, QStringLiteral("Controllo dati"));
    // The size and the aim name no control, so for them the focus is not moved here.
    if (violata->campo == CampoPiano::txtDenVKR)
        FuocoPerCorreggere(*ui->txtDenVKR);
    else if (violata->campo == CampoPiano::txNumAddetti)
        FuocoPerCorreggere(*ui->txNumAddetti);
    return false;
}

// Every failure asks Retry (the whole save again) or Cancel (the window closes with
// nothing stored). True once the row is stored.
bool frmAziendeInteressate::SalvaDati()
{
    // Read once, before the first attempt, so that each Retry writes the same values.
    const ValoriPiano valori = ValoriControlli();
    BoxErrore box = BoxErroreSalvataggio();
    box.puntatoreNormale = true;
    bool salvato = false;
    // The printed case is handled outside the Retry box: StampataAltrove locks the sheet and the
    // window stays open.
    if (!EseguiSeNonStampata([&] { salvato = EseguiConBox([&] { SalvaPiano(valori); }, box); },
                             [this] { StampataAltrove(); }))
        return false;
    if (salvato)
        return true;
    // SalvaPiano closes the cursor only when it succeeds, so after Cancel it is closed here.
    ChiudiRigaDomanda();
    done(QDialog::Rejected);
    return false;
}

void frmAziendeInteressate::Salva_Click()
{
    if (ControllaDati() && SalvaDati())
        MsgBox(QStringLiteral("Salvataggio effettuato con successo."), vbInformation,
               QStringLiteral("Salvataggio dati"));
}
