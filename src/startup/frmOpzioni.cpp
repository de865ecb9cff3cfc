/*
 * Edits installation settings kept in an INI file together with per-user settings, in one dialog.
 * Loading fills the controls, and the same signal handlers that serve the user's edits then raise
 * two flags: one for any change, one for changes to the installation type or database path. Those
 * flags decide whether Annulla asks about saving, and whether saving writes the INI file and ends
 * the program. The INI reader keeps a current section between calls, so setSezione has to come
 * before the reads and writes that depend on it.
 */
#include "frmOpzioni.h"
#include "ui_frmOpzioni.h"

#include "Aiuto.h"
#include "ControlloEmail.h"
#include "DataEnvironment.h"
#include "FiltriTasti.h"
#include "MsgBox.h"
#include "OpzioniMenu.h"
#include "Programma.h"
#include "Stato.h"

#include <QDir>

namespace {

const QString NomeFileINI = QStringLiteral("QZ41VMK.INI");
const QString FiltroDatabase = QStringLiteral("Database (*.db)|*.db");
const QString UltimoAggiornamentoPredefinito = QStringLiteral("__/__/____");
const QString TitoloSalvataggioDati = QStringLiteral("Salvataggio dati");
constexpr int ContestoAiuto = 1200;

// The per-user keys of this window.
const QString ChiaveServerMail = QStringLiteral("ServerMail");
const QString ChiaveUltimoAggiornamento = QStringLiteral("LastUpdate");

// The host names of the maker's two mail servers are settings of the installation.
const QString SezioneServerPosta = QStringLiteral("CONNESSIONE");
const QString ChiaveServerPosta = QStringLiteral("SERVERPOSTA");
const QString ChiaveServerPostaINT = QStringLiteral("SERVERPOSTAINT");

} // namespace

frmOpzioni::frmOpzioni(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmOpzioni>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    InstallaFiltro(ui->txtDatabase, Filtro::VerificaCancelletto);
    InstallaFiltro(ui->txtEMail, Filtro::VerificaCancelletto);
    // The handlers are connected before the load because choosing the stored mail server must also
    // show or hide txtMioServ through MostraServerProprio.
    CollegaGestori();
    Carica();
}

// Defined here, where ui_frmOpzioni.h makes Ui::frmOpzioni a complete type; the unique_ptr could
// not delete it from the header's forward declaration.
frmOpzioni::~frmOpzioni() = default;

// Filling the controls at load runs these handlers too, as typing would; the load
// clears the flags afterwards.
void frmOpzioni::CollegaGestori()
{
    for (QCheckBox* casella : {ui->ckSottolinea, ui->ckAumenta, ui->ckCambia})
        connect(casella, &QCheckBox::toggled, this, &frmOpzioni::SegnaModifica);
    connect(ui->txtEMail, &QLineEdit::textChanged, this, &frmOpzioni::SegnaModifica);
    connect(ui->txtMioServ, &QLineEdit::textChanged, this, &frmOpzioni::SegnaModifica);
    connect(ui->txtDatabase, &QLineEdit::textChanged, this, &frmOpzioni::SegnaModificaInstallazione);

    // An option's click is its becoming selected.
    const auto allaScelta = [this](QRadioButton* opzione, auto azione) {
        // Moving from one option to another emits toggled twice, false for the old one and true
        // for the new; only the true one acts. The action is captured by copy, since the parameter
        // is gone by the time the signal fires.
        connect(opzione, &QRadioButton::toggled, this, [azione](bool scelta) {
            if (scelta)
                azione();
        });
    };
    allaScelta(ui->optLocale, [this] { SegnaModificaInstallazione(); });
    allaScelta(ui->optMultiutenza, [this] { SegnaModificaInstallazione(); });
    allaScelta(ui->optMioServ, [this] { MostraServerProprio(true); });
    allaScelta(ui->optServKalvor, [this] { MostraServerProprio(false); });
    allaScelta(ui->optServKalvorINT, [this] { MostraServerProprio(false); });

    connect(ui->cmdSfoglia, &QPushButton::clicked, this, &frmOpzioni::cmdSfoglia_Click);
    connect(ui->cmdSalva, &QPushButton::clicked, this, &frmOpzioni::SalvaOpzioni);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmOpzioni::cmdAnnulla_Click);
}

void frmOpzioni::Carica()
{
    // Must precede CaricaInstallazione and CaricaServerPosta, which both read through ini_.
    ini_.setNomeFile(QDir(Stato::CartellaProgramma).filePath(NomeFileINI));
    CaricaInstallazione();
    ui->txtEMail->setText(LeggiEmailUtente(EmailDaCompilare));
    CaricaServerPosta();
    // The date is appended to the caption already in the label, so a second run of the load would
    // add it twice.
    ui->lblUltimoAgg->setText(ui->lblUltimoAgg->text() + QStringLiteral("  ")
                              + LeggiImpostazioneUtente(ChiaveUltimoAggiornamento, UltimoAggiornamentoPredefinito));

    const OpzioniMenu::Opzioni opzioni = OpzioniMenu::LeggiOpzioniSalvate();
    ui->ckSottolinea->setChecked(opzioni.sottolinea);
    ui->ckAumenta->setChecked(opzioni.aumenta);
    ui->ckCambia->setChecked(opzioni.cambia);

    OpzioniModificate_ = false;
    InstallazioneModificata_ = false;
}

void frmOpzioni::CaricaInstallazione()
{
    ini_.setSezione(QStringLiteral("Installazione"));
    // Only the exact text "Multiutenza" selects the shared mode; a missing key or any other value,
    // such as the "StandAlone" written on saving, selects the local one.
    const bool multiutenza = ini_.Leggi(QStringLiteral("Tipo"), QString()) == QLatin1String("Multiutenza");
    (multiutenza ? ui->optMultiutenza : ui->optLocale)->setChecked(true);
    ini_.setSezione(QStringLiteral("BaseDati"));
    ui->txtDatabase->setText(ini_.Leggi(QStringLiteral("Database"), QString()));
}

// An option whose host name the installation does not give cannot be chosen, so that
// no empty server name is ever stored.
void frmOpzioni::CaricaServerPosta()
{
    ini_.setSezione(SezioneServerPosta);
    serverPosta1_ = ini_.Leggi(ChiaveServerPosta, QString());
    serverPosta2_ = ini_.Leggi(ChiaveServerPostaINT, QString());
    ui->optServKalvor->setText(serverPosta1_ + QStringLiteral(" (consigliato)"));
    ui->optServKalvorINT->setText(serverPosta2_);
    ui->optServKalvor->setEnabled(!serverPosta1_.isEmpty());
    ui->optServKalvorINT->setEnabled(!serverPosta2_.isEmpty());

    const QString scelto = LeggiImpostazioneUtente(ChiaveServerMail);
    // Leaving here on an empty setting also keeps it from matching an empty host name below, which
    // would select a disabled option.
    if (scelto.isEmpty())
        return;
    if (scelto == serverPosta1_) {
        ui->optServKalvor->setChecked(true);
    } else if (scelto == serverPosta2_) {
        ui->optServKalvorINT->setChecked(true);
    } else {
        // A stored name that matches neither host counts as the user's own: with hosts "a" and
        // "b", a stored "c" selects optMioServ and appears in its box. The same happens to a
        // formerly offered host once the installation names another.
        ui->optMioServ->setChecked(true);
        ui->txtMioServ->setText(scelto);
    }
}

void frmOpzioni::MostraServerProprio(bool visibile)
{
    ui->txtMioServ->setVisible(visibile);
    SegnaModifica();
}

// The flag records that something was touched, not that it differs from what is stored: ticking a
// box and clearing it again still leaves it set.
void frmOpzioni::SegnaModifica()
{
    OpzioniModificate_ = true;
}

// Sets both flags because cmdAnnulla_Click looks only at OpzioniModificate_; with the installation
// flag alone, the change would be dropped without a question.
void frmOpzioni::SegnaModificaInstallazione()
{
    OpzioniModificate_ = true;
    InstallazioneModificata_ = true;
}

void frmOpzioni::cmdSfoglia_Click()
{
    const QString scelto =
        ScegliFile(ModoFile::Apri, QStringLiteral("Database"), Stato::CartellaProgramma, QString(), FiltroDatabase);
    // An empty result keeps the present path. A different path raises the installation flag
    // through textChanged, while picking the same one emits no signal and so asks for no restart.
    if (!scelto.isEmpty())
        ui->txtDatabase->setText(scelto);
}

// After a Yes, a refused save leaves the window open with the entries and flags intact, because
// only SalvaOpzioni itself accepts the dialog.
void frmOpzioni::cmdAnnulla_Click()
{
    if (!OpzioniModificate_) {
        reject();
        return;
    }
    if (MsgBox(QStringLiteral("Salvare le modifiche effettuate?"), vbYesNo + vbInformation,
               QStringLiteral("Salvataggio"))
        == vbYes)
        SalvaOpzioni();
    else
        reject();
}

// Every check comes before the first write: a refused entry leaves the INI file and
// the per-user settings as they were.
bool frmOpzioni::SalvaOpzioni()
{
    // The e-mail check runs first and stops the other when it fails, so the user sees one message
    // at a time.
    if (!EmailAccettata() || !ServerPostaValido())
        return false;
    // The INI file goes first because its write can report failure: returning here leaves the
    // per-user settings untouched and the flags set, so Salva can be tried again.
    if (InstallazioneModificata_ && !ScriviInstallazione())
        return false;

    SalvaEmailUtente(ui->txtEMail->text());
    SalvaServerPosta();
    if (InstallazioneModificata_)
        RiavvioNecessario();

    OpzioniMenu::SalvaOpzioniMenu(
        {ui->ckSottolinea->isChecked(), ui->ckAumenta->isChecked(), ui->ckCambia->isChecked()});
    OpzioniModificate_ = false;
    InstallazioneModificata_ = false;
    accept();
    return true;
}

// The check shows the first broken rule itself and puts the focus back in the box.
bool frmOpzioni::EmailAccettata()
{
    // The verdict comes back through the shared Stato::EmailValida, so it is read straight after
    // the check that sets it.
    ControllaEmailCampo(ui->txtEMail);
    return Stato::EmailValida;
}

bool frmOpzioni::ServerPostaValido()
{
    // The own name matters only while its option is selected. Blanks are trimmed for the test, so
    // a box holding three spaces is refused like an empty one.
    if (!ui->optMioServ->isChecked() || !ui->txtMioServ->text().trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("Indicare l'indirizzo del proprio server di posta."), vbCritical, TitoloSalvataggioDati);
    return false;
}

// A write the file refuses is reported, so that no restart is asked for a change
// that was never stored.
bool frmOpzioni::ScriviInstallazione()
{
    ini_.setSezione(QStringLiteral("Installazione"));
    const QString tipo = ui->optMultiutenza->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone");
    bool scritto = ini_.Scrivi(QStringLiteral("Tipo"), tipo) != 0;
    ini_.setSezione(QStringLiteral("BaseDati"));
    // The path is not written once the type has failed; a zero from either Scrivi makes the whole
    // save fail.
    scritto = scritto && ini_.Scrivi(QStringLiteral("Database"), ui->txtDatabase->text()) != 0;
    if (!scritto)
        MsgBox(QStringLiteral("Impossibile scrivere le impostazioni di installazione nel file QZ41VMK.INI."),
               vbCritical, TitoloSalvataggioDati);
    return scritto;
}

// With no option chosen the stored server stays as it was.
void frmOpzioni::SalvaServerPosta()
{
    if (ui->optServKalvor->isChecked())
        SalvaImpostazioneUtente(ChiaveServerMail, serverPosta1_);
    else if (ui->optServKalvorINT->isChecked())
        SalvaImpostazioneUtente(ChiaveServerMail, serverPosta2_);
    else if (ui->optMioServ->isChecked())
        SalvaImpostazioneUtente(ChiaveServerMail, ui->txtMioServ->text());
}

void frmOpzioni::RiavvioNecessario()
{
    MsgBox(QStringLiteral("Sono state modificate delle impostazioni di installazione.\n"
                          "E' necessario riavviare l'applicativo."),
           vbInformation, TitoloSalvataggioDati);
    // The connection is closed before the program ends; Programma::Fine does not come back, as the
    // [[noreturn]] declaration requires.
    CorsiDB().Close();
    Programma::Fine();
}
