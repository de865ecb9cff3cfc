#include "frmServerClient.h"
#include "ui_frmServerClient.h"

#include "Aiuto.h"
#include "CartellaAperta.h"
#include "Frm_Impostazioni.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <utility>

namespace {

constexpr int ContestoAiuto = 15000;

} // namespace

frmServerClient::frmServerClient(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmServerClient>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    setWindowTitle(QString(22, QLatin1Char(' ')) + QStringLiteral("Versione dell'applicativo"));
    Immagini::ApplicaSfondo(*this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmServerClient::cmdOK_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &ConfermaInterruzioneInstallazione);
    Stato::VersioneInstallazione.clear();
}

frmServerClient::~frmServerClient() = default;

void frmServerClient::cmdOK_Click()
{
    if (ui->optServer->isChecked()) {
        Stato::VersioneInstallazione = QStringLiteral("SERVER");
    } else if (ui->optClient->isChecked()) {
        Stato::VersioneInstallazione = QStringLiteral("CLIENT");
        RinominaFileClient();
    } else {
        MsgBox(QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"), vbCritical,
               QStringLiteral("Controllo dati"));
        return;
    }
    FileINI().setSezione(QStringLiteral("Installazione"));
    FileINI().Scrivi(QStringLiteral("Versione"), Stato::VersioneInstallazione);
    accept();
}

// Each rename is one step on the names of the program folder, held once: a name is
// renamed as it stands (a link as a link), never copied, and a new name another
// account takes meanwhile is never written through.
void RinominaFileClient()
{
    static const std::pair<const char*, const char*> rinomine[] = {
        {"QZ41VMK.db", "QZ41VMK.cli"}, {"oper.tx1", "oper.cli"},         {"compo.tx1", "compo.cli"},
        {"sediocc.tx1", "sediocc.cli"}, {"sediutil.tx1", "sediutil.cli"},
    };
    const CartellaAperta programma = CartellaAperta::Di(Stato::CartellaProgramma + QLatin1String(rinomine[0].first));
    for (const auto& [da, a] : rinomine)
        programma.rinominaSeLibero(da, a);
}
