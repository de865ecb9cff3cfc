/*
 * Saves the database to a zip archive or restores it from one while the program's own connection
 * is closed. Construction disables the parent menu, closes the connection under a kept lock and
 * proposes the last archive; done() reverses this by reopening the database, releasing the lock
 * and enabling the menu. The two tabs share a starting folder and a proposed file, which follow
 * the user's choices. An ErroreVB during a save or a restore closes the window, while a refusal
 * leaves it open. A successful restore is announced when the window closes.
 */
#include "frmBackup.h"
#include "ui_frmBackup.h"

#include "Aiuto.h"
#include "ArchivioBaseDati.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "EseguiConBox.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"
#include "SchedeDaTastiera.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace {

const QString TitoloDialogo = QStringLiteral("File di Archivio");
// Descriptions and patterns alternate, separated by "|": first the default archive name alone,
// then every zip file.
const QString FiltroArchivio =
    QStringLiteral("Backup Predefinito (QZ41VMK.zip)|QZ41VMK.zip|WinZip File (*.zip)|*.zip");
const QString NomeArchivioPredefinito = QStringLiteral("QZ41VMK.zip");
const QString SezioneBaseDati = QStringLiteral("BaseDati");
const QString ChiaveFileBackup = QStringLiteral("FileBackup");
const QString TitoloErrore = QStringLiteral("Errore");
constexpr int ContestoAiuto = 900;
constexpr int SchedaSalvataggio = 0;

// There is no drive A: to start from: without an archive, the dialog starts at home.
QString CartellaPredefinita()
{
    return QDir::homePath();
}

// The archive a typed name stands for: its extension, if any, becomes ".zip".
// Empty when the text names no file.
QString PercorsoArchivio(const QString& testo)
{
    const QFileInfo fi(testo);
    QString nome = fi.fileName();
    if (nome.isEmpty())
        return QString();
    const qsizetype punto = nome.lastIndexOf(u'.');
    // "D:/copie/marzo.bak" becomes "D:/copie/marzo.zip", and "a.b.zip" stays as it is because only
    // the last extension is cut. A dot in first place is part of the name: ".marzo" gives
    // ".marzo.zip". A bare name is completed with the working directory.
    if (punto > 0)
        nome.truncate(punto);
    return QDir(fi.absolutePath()).filePath(nome + ".zip");
}

void ScriviFileBackup(const QString& valore)
{
    // The section must be set before each read or write, since the key alone does not say where it
    // belongs.
    FileINI().setSezione(SezioneBaseDati);
    FileINI().Scrivi(ChiaveFileBackup, valore);
}

// The busy state of a running step: hourglass, the tab's confirm and exit buttons
// disabled.
class Occupato {
public:
    Occupato(QWidget* conferma, QWidget* esci) : pulsanti_{conferma, esci}
    {
        for (QWidget* p : pulsanti_)
            p->setEnabled(false);
        Puntatore::Clessidra();
        // The disabled buttons and the pointer get drawn, but clicks and keys stay out until the
        // step is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Occupato()
    {
        Puntatore::Normale();
        // A button destroyed while the step ran has become a null QPointer and is skipped.
        for (QWidget* p : pulsanti_)
            if (p)
                p->setEnabled(true);
    }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;

private:
    std::array<QPointer<QWidget>, 2> pulsanti_;
};

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmBackup>())
{
    ui->setupUi(this);
    CtrlTabDaOgniControllo(*ui->SSTab1);
    AiutoConF1(*this, ContestoAiuto);
    // No close box: the window closes through its exit buttons, which reopen the database.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window deletes itself after closing, from the event loop, so a handler that calls
    // close() can still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown modeless, yet the main menu must stay out of reach while the database is closed.
    setWindowModality(Qt::WindowModal);
    Immagini::ApplicaSfondo(*this);
    for (QPushButton* conferma : {ui->cmdConfermaBak, ui->cmdConfermaZip})
        conferma->setIcon(Immagini::imgConferma());
    for (QPushButton* esci : {ui->cmdEsci_0, ui->cmdEsci_1})
        esci->setIcon(Immagini::imgAnnulla());
    InstallaFiltro(ui->txtFileBak, Filtro::VerificaCancelletto);
    InstallaFiltro(ui->txtFileZip, Filtro::VerificaCancelletto);
    CollegaGestori();
    Carica();
}

frmBackup::~frmBackup() = default;

void frmBackup::CollegaGestori()
{
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, &frmBackup::SSTab1_Click);
    connect(ui->cmdSfogliaBak, &QPushButton::clicked, this, [this] { Sfoglia(ModoFile::Salva, ui->txtFileBak); });
    connect(ui->cmdSfogliaZip, &QPushButton::clicked, this, [this] { Sfoglia(ModoFile::Apri, ui->txtFileZip); });
    connect(ui->cmdConfermaBak, &QPushButton::clicked, this, &frmBackup::cmdConfermaBak_Click);
    connect(ui->cmdConfermaZip, &QPushButton::clicked, this, &frmBackup::cmdConfermaZip_Click);
    // Closing a visible dialog passes through reject() to done(), where the database is reopened.
    for (QPushButton* esci : {ui->cmdEsci_0, ui->cmdEsci_1})
        connect(esci, &QPushButton::clicked, this, &QDialog::close);
}

// The connection closes with its lock kept: no other workstation can take the database
// while the window has it closed.
void frmBackup::Carica()
{
    // The menu goes first, so that nothing can be started from it once the connection is closed.
    // Each step is retried on its own, without repeating those that succeeded.
    const std::function<void()> passi[] = {
        [this] { DisabilitaMenu(); },
        [this] { blocco_.emplace(ChiudiTenendoBlocco()); },
        [this] { MostraUltimoArchivio(); },
    };
    for (const auto& passo : passi) {
        if (!EseguiPassoDiCaricamento(passo)) {
            // The constructor is still running here. A hidden dialog would close without passing
            // through done(), so the call is queued until the event loop runs, when the window can
            // be on screen and done() can undo the steps already taken.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
    }
}

// Retry runs the failing step again; false when the user gives up.
bool frmBackup::EseguiPassoDiCaricamento(const std::function<void()>& passo)
{
    return EseguiConBox(passo, {[](const ErroreVB& e) {
                                    return "Si è verificato il seguente errore: " + QString::number(e.Number()) + " - "
                                        + e.Description() + "\nRitentare l'operazione?";
                                },
                                vbRetryCancel + vbCritical, QStringLiteral("frmBackup_Load"), true});
}

void frmBackup::MostraUltimoArchivio()
{
    FileINI().setSezione(SezioneBaseDati);
    const QString ultimo = FileINI().Leggi(ChiaveFileBackup, QString());
    // With "D:/copie/marzo.zip" stored, the folder is "D:/copie" and the proposal is the default
    // name in it. With nothing stored, the folder is the home directory and both boxes are empty.
    cartellaIniziale_ = ultimo.isEmpty() ? CartellaPredefinita() : QFileInfo(ultimo).absolutePath();
    ui->txtFileBak->setText(ultimo);
    ui->txtFileZip->setText(ultimo);
    fileProposto_ = QDir(cartellaIniziale_).filePath(NomeArchivioPredefinito);
}

// The main menu's own controls are disabled; its windows (this one) stay usable.
void frmBackup::DisabilitaMenu()
{
    if (!parentWidget())
        return;
    for (QWidget* w : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only the controls that were enabled are noted, so RiabilitaMenu does not turn on one
        // that the menu itself had disabled.
        if (!w->isWindow() && w->isEnabled()) {
            w->setEnabled(false);
            menuDisabilitato_ << w;
        }
    }
}

void frmBackup::RiabilitaMenu()
{
    for (const QPointer<QWidget>& w : std::as_const(menuDisabilitato_))
        if (w)
            w->setEnabled(true);
    menuDisabilitato_.clear();
}

// The connection comes back under the kept lock, which then goes back to its mode.
void frmBackup::done(int risultato)
{
    if (!chiusa_) {
        // Set before the reopening, which may show a message box: a second call to done() in the
        // meantime must not repeat the sequence.
        chiusa_ = true;
        RiapriBaseDati();
        // The lock is released only after the reopening, leaving no moment in which another
        // workstation could take the database.
        blocco_.reset();
        RiabilitaMenu();
    }
    QDialog::done(risultato);
    // The signal goes out last, with the database open and the menu enabled, so its receivers can
    // use both. The exchange clears the flag, so one restore is announced once.
    if (std::exchange(recuperata_, false))
        emit baseDatiRecuperata();
}

// Nothing of the program works without its database: the user may retry, or the
// program ends.
void frmBackup::RiapriBaseDati()
{
    CorsiDB().Close();
    const BoxErrore box{[](const ErroreVB& e) {
                            return TestoErrore(e) + "\n\nImpossibile riaprire la base dati.\n"
                                                    "Scegliere riprova per ritentare l'operazione, altrimenti il "
                                                    "programma terminerà.";
                        },
                        vbRetryCancel + vbCritical, QStringLiteral("frmBackup")};
    // EseguiConBox gives false when the user stops retrying; done() therefore goes on only with an
    // open database.
    if (!EseguiConBox([] { ApriDB(); }, box))
        Programma::Fine();
}

void frmBackup::SSTab1_Click(int scheda)
{
    if (scheda == SchedaSalvataggio) {
        fileProposto_ = QDir(cartellaIniziale_).filePath(NomeArchivioPredefinito);
        ui->cmdSfogliaBak->setFocus();
        return;
    }
    // The restore tab starts from the name in the save tab: "D:/copie/marzo" there puts
    // "D:/copie/marzo.zip" here and makes "D:/copie" the starting folder.
    const QString archivio = PercorsoArchivio(ui->txtFileBak->text());
    if (archivio.isEmpty()) {
        cartellaIniziale_ = CartellaPredefinita();
        ui->txtFileZip->clear();
        fileProposto_.clear();
    } else {
        cartellaIniziale_ = QFileInfo(archivio).absolutePath();
        ui->txtFileZip->setText(archivio);
        // The file is proposed for opening only if it exists; otherwise the dialog gets just the
        // folder.
        fileProposto_ = QFileInfo::exists(archivio) ? archivio : QString();
    }
    // Every change to this tab selects optSost again, so keeping the replaced database has to be
    // chosen each time.
    ui->optSost->setChecked(true);
    ui->cmdSfogliaZip->setFocus();
}

void frmBackup::Sfoglia(ModoFile modo, QLineEdit* casella)
{
    const QString scelto = ScegliFile(modo, TitoloDialogo, cartellaIniziale_, fileProposto_, FiltroArchivio);
    // An empty result means that no file was chosen; the box and the proposal stay as they were.
    if (scelto.isEmpty())
        return;
    casella->setText(scelto);
    fileProposto_ = scelto;
}

void frmBackup::cmdConfermaBak_Click()
{
    const QString archivio = PercorsoArchivio(ui->txtFileBak->text());
    if (archivio.isEmpty()) {
        MsgBox(QStringLiteral("Selezionare prima un nome per l'Archivio di Backup."), vbCritical, TitoloErrore);
        ui->cmdSfogliaBak->setFocus();
        return;
    }
    bool scritto = false;
    QString motivo;
    try {
        // Being local to the try block, this object is destroyed before the catch runs, so the
        // error box appears with a normal pointer and enabled buttons.
        const Occupato occupato(ui->cmdConfermaBak, ui->cmdEsci_0);
        scritto = SalvaArchivio(archivio, motivo);
    } catch (const ErroreVB& e) {
        MsgBox(TestoErrore(e), vbCritical, TitoloErrore);
        close();
        return;
    }
    // A failed backup erases the stored path, so the next opening starts with empty boxes. After
    // an exception this line is not reached and the old path stays.
    ScriviFileBackup(scritto ? archivio : QString());
    if (!scritto) {
        MsgBox("Backup fallito\n" + motivo, vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Backup eseguito con successo."), vbInformation);
}

// With optAll the replaced database is kept in "BackupDB"; with optSost nothing is.
void frmBackup::cmdConfermaZip_Click()
{
    // The path is used as written, without the change of extension that the save tab applies.
    const QString archivio = ui->txtFileZip->text();
    if (archivio.isEmpty()) {
        MsgBox(QStringLiteral("Nessun file da ripristinare selezionato."), vbCritical, TitoloErrore);
        ui->cmdSfogliaZip->setFocus();
        return;
    }
    const CopiaSostituita copia = ui->optAll->isChecked() ? CopiaSostituita::InBackupDB : CopiaSostituita::Nessuna;
    QString rifiuto;
    try {
        const Occupato occupato(ui->cmdConfermaZip, ui->cmdEsci_1);
        rifiuto = RecuperaArchivio(archivio, copia);
    } catch (const ErroreVB& e) {
        MsgBox(TestoErrore(e), vbCritical);
        close();
        return;
    }
    // An empty text means that the restore succeeded; any other text is the reason for the
    // refusal, shown as it is.
    if (rifiuto.isEmpty()) {
        // Only noted here: the signal waits for done(), because the connection is still closed.
        recuperata_ = true;
        MsgBox(QStringLiteral("Recupero eseguito con successo"), vbInformation);
    } else
        MsgBox(rifiuto, vbCritical);
}
