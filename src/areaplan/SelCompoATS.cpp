#include "SelCompoATS.h"
#include "ui_SelCompoATS.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "CarattereFisso.h"
#include "EseguiEvento.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "SediATS.h"
#include "Stato.h"
#include "VoceSede.h"

#include <QEvent>

namespace {

// The delivery types the list offers, by their one-letter code.
const QStringList TipiErogazione = {QStringLiteral("F - Formazione"), QStringLiteral("N - No formazione")};

// The item of a stored type: none stored is the first; a code the list does not offer
// ("L", "E") none.
int voceTipo(const QString& codice)
{
    if (codice.isEmpty())
        return 0;
    for (int i = 0; i < TipiErogazione.size(); ++i)
        if (TipiErogazione.at(i).startsWith(codice + " - "))
            return i;
    return -1;
}

bool eRichiedente()
{
    return Stato::GrupOpeATS == Stato::GrupOpeDomanda && Stato::OperatoreATS == Stato::OperatoreDomanda;
}

} // namespace

SelCompoATS::SelCompoATS(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SelCompoATS>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    ui->cmbCompo->setFont(CarattereFisso());
    CollegaClic(*ui->cmdConfer, [this] { cmdConfer_Click(); });
    connect(ui->cmdAnnul, &QAbstractButton::clicked, this, &QDialog::reject);
    Form_Load();
}

SelCompoATS::~SelCompoATS() = default;

// The list selects its first item on the first addItem: the seat of the member's row is
// chosen afresh, and none when no item has its code.
void SelCompoATS::Form_Load()
{
    ui->cmdConfer->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    EseguiConRiprova(
        [this] {
            ui->cmbCompo->clear();
            for (const SedeATS& sede : SediQualificate(Stato::GrupOpeATS, Stato::OperatoreATS))
                ui->cmbCompo->addItem(VoceSede(sede));
        },
        windowTitle());
    int scelta = -1;
    for (int i = 0; i < ui->cmbCompo->count() && scelta < 0; ++i)
        if (CodiceSedeVoce(ui->cmbCompo->itemText(i)) == Stato::ComponenteGrigliaATS)
            scelta = i;
    ui->cmbCompo->setCurrentIndex(scelta);
}

bool SelCompoATS::event(QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        EseguiEvento([this] { Form_Activate(); });
    return QDialog::event(e);
}

// Only the applicant can lead the association.
void SelCompoATS::Form_Activate()
{
    const bool richiedente = eRichiedente();
    ui->chkCapofila->setVisible(richiedente);
    ui->chkCapofila->setChecked(richiedente && Stato::CapofilaATS);
    if (!richiedente)
        Stato::CapofilaATS = false;
    CaricaTipoErogazione();
}

void SelCompoATS::CaricaTipoErogazione()
{
    ui->CmbTipoEroga->clear();
    ui->CmbTipoEroga->addItems(TipiErogazione);
    ui->CmbTipoEroga->setCurrentIndex(voceTipo(Stato::TipoErogazioneGrigliaATS));
}

// A type the list does not offer stays as stored when none is chosen.
void SelCompoATS::cmdConfer_Click()
{
    if (ui->cmbCompo->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Nessuna componente selezionata."));
        Stato::ComponenteATS.clear();
        return;
    }
    Stato::ComponenteATS = CodiceSedeVoce(ui->cmbCompo->currentText());
    const QString tipo = ui->CmbTipoEroga->currentText();
    Stato::TipoErogazioneATS = tipo.isEmpty() ? Stato::TipoErogazioneGrigliaATS : tipo.left(1);
    Stato::CapofilaATS = ui->chkCapofila->isChecked();
    accept();
}

void SelCompoATS::reject()
{
    Stato::ComponenteATS = QStringLiteral("0");
    QDialog::reject();
}
