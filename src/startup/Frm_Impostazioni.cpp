/*
 * Runs the installation settings window. Each activation queues Form_Activate, which holds the
 * user in the role choice until the INI file has a role, then copies it to Stato. The browse
 * button fills fileScelto_, and the OK button checks that file before handing its path and name to
 * Stato and accepting the dialog. The exit button asks first and then ends the program.
 */
#include "Frm_Impostazioni.h"
#include "ui_Frm_Impostazioni.h"

#include "Aiuto.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "frmServerClient.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>

namespace {

constexpr int ContestoAiuto = 15000;
constexpr int LunghezzaMostrata = 55;

const QString TitoloControllo = QStringLiteral("Controllo dati");
const QString FiltroBaseDati = QStringLiteral("Base dati QZ41VMK (*.db)|*.db");
const QString EstensioneBaseDati = QStringLiteral(".DB");

QString VersioneNelINI()
{
    FileINI().setSezione(QStringLiteral("Installazione"));
    return FileINI().Leggi(QStringLiteral("Versione"), QString());
}

} // namespace

Frm_Impostazioni::Frm_Impostazioni(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Frm_Impostazioni>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    // CustomizeWindowHint is needed for the window system to honour the removal of the close
    // button.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    connect(ui->cmdSfoglia, &QPushButton::clicked, this, &Frm_Impostazioni::cmdSfoglia_Click);
    connect(ui->Cmd_Ok, &QPushButton::clicked, this, &Frm_Impostazioni::Cmd_Ok_Click);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &Frm_Impostazioni::cmdEsci_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, [] { MostraAiuto(ContestoAiuto); });
    Form_Load();
}

Frm_Impostazioni::~Frm_Impostazioni() = default;

void Frm_Impostazioni::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    FileINI().setSezione(QStringLiteral("Help"));
    // The two parts are joined with nothing between them, so CartellaProgramma must already end
    // with a "/".
    Stato::FileAiuto = Stato::CartellaProgramma + FileINI().Leggi(QStringLiteral("FILEHELP"), QString());
    if (!FileAiutoPresente())
        MsgBox(QStringLiteral("File di Aiuto non presente"), vbExclamation, QStringLiteral("Imposta Aiuto"));
    ui->Cmd_Ok->setIcon(Immagini::imgSalva());
    ui->cmdEsci->setIcon(Immagini::imgExit());
    ui->cmdHelp->setIcon(Immagini::imgHelp());
}

// The pending events of the nested choice may activate this window again: that
// activation finds this one running and leaves the choice to it.
void Frm_Impostazioni::Form_Activate()
{
    if (inAttivazione_)
        return;
    // The flag goes back to false on every way out, also when an error is thrown from the nested
    // choice.
    const QScopedValueRollback<bool> inCorso(inAttivazione_, true);
    // The result of the choice window is not looked at: the INI file is read again after each
    // round, and what it holds decides whether to ask once more.
    while (VersioneNelINI().isEmpty()) {
        frmServerClient scelta(this);
        scelta.exec();
    }
    Stato::VersioneInstallazione = VersioneNelINI();
}

bool Frm_Impostazioni::event(QEvent* evento)
{
    // The zero timer lets this event finish before a modal window opens on top of it. The show
    // event queues the same step, so it may run twice; the second run finds the role set and just
    // reads it again.
    if (evento->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &Frm_Impostazioni::Form_Activate);
    return QDialog::event(evento);
}

// A window manager may decline to activate a new window; the first activation step
// then still runs, right after the window is shown.
void Frm_Impostazioni::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        QTimer::singleShot(0, this, &Frm_Impostazioni::Form_Activate);
}

// A cancelled dialog keeps the file chosen before.
void Frm_Impostazioni::cmdSfoglia_Click()
{
    const QString scelto = ScegliFile(ModoFile::Apri, QStringLiteral("Scegliere il database"),
                                      Stato::CartellaProgramma, QString(), FiltroBaseDati);
    if (scelto.isEmpty())
        return;
    fileScelto_ = scelto;
    // A path of 55 characters is shown whole; one of 56 is shown as its first 55 and "...", with
    // the full path in the tooltip. The tooltip is cleared for a short path, or the previous one
    // would remain.
    if (scelto.size() <= LunghezzaMostrata) {
        ui->txtDatabase->setText(scelto);
        ui->txtDatabase->setToolTip(QString());
    } else {
        ui->txtDatabase->setText(scelto.left(LunghezzaMostrata) + QStringLiteral("..."));
        ui->txtDatabase->setToolTip(scelto);
    }
}

// The box only shows the choice (cut when long); the checks use the file chosen.
bool Frm_Impostazioni::SceltaValida()
{
    if (ui->txtDatabase->text().isEmpty()) {
        MsgBox(QStringLiteral("Selezionare una base dati."), vbCritical, TitoloControllo);
        return false;
    }
    // The last three characters are compared in upper case: "dati.db" gives ".DB" and passes,
    // "dati.db.bak" gives "BAK" and is refused.
    if (fileScelto_.right(EstensioneBaseDati.size()).toUpper() != EstensioneBaseDati) {
        MsgBox(QStringLiteral("Il file selezionato non è una base dati del programma."), vbCritical, TitoloControllo);
        return false;
    }
    if (!QFileInfo(fileScelto_).isFile()) {
        MsgBox(QStringLiteral("File inesistente."), vbCritical, TitoloControllo);
        return false;
    }
    return true;
}

void Frm_Impostazioni::Cmd_Ok_Click()
{
    // The mode is stored before the checks, so a refused file leaves it set; the next OK
    // overwrites it. The path and name are stored after the checks have passed.
    Stato::TipoInstallazione =
        ui->opt_Locale->isChecked() ? QStringLiteral("StandAlone") : QStringLiteral("Multiutenza");
    if (!SceltaValida())
        return;
    Stato::PercorsoDB = fileScelto_;
    Stato::NomeFileDB = QFileInfo(fileScelto_).fileName();
    accept();
}

void Frm_Impostazioni::cmdEsci_Click()
{
    ConfermaInterruzioneInstallazione();
}

void ConfermaInterruzioneInstallazione()
{
    if (MsgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), vbYesNo + vbInformation,
               QStringLiteral("Installazione"))
        == vbYes)
        Programma::Fine();
}
