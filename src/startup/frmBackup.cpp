#include "frmBackup.h"
#include "ui_frmBackup.h"

#include "Aiuto.h"
#include "BaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "clsUnzip.h"
#include "clsZip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <array>
#include <cstdio>
#include <unistd.h>

namespace {

const QString TitoloDialogo = QStringLiteral("File di Archivio");
const QString FiltroArchivio =
    QStringLiteral("Backup Predefinito (QZ41VMK.zip)|QZ41VMK.zip|WinZip File (*.zip)|*.zip");
const QString NomeArchivioPredefinito = QStringLiteral("QZ41VMK.zip");
const QString CartellaEstrazione = QStringLiteral("DBUnzip");
const QString CartellaCopia = QStringLiteral("BackupDB");
const QString SezioneBaseDati = QStringLiteral("BaseDati");
const QString ChiaveFileBackup = QStringLiteral("FileBackup");
const QString TitoloErrore = QStringLiteral("Errore");
constexpr int ContestoAiuto = 900;
constexpr int SchedaSalvataggio = 0;
constexpr qsizetype MassimoVociMostrate = 10;

QString CartellaSotto(const QString& nome)
{
    return QDir(Stato::CartellaProgramma).filePath(nome);
}

// There is no drive A: to start from: without an archive, the dialog starts at home.
QString CartellaPredefinita()
{
    return QDir::homePath();
}

QString NomeFileDB()
{
    return QFileInfo(Stato::PercorsoDB).fileName();
}

QString TestoErrore(const ErroreVB& e)
{
    return "Errore " + QString::number(e.Number()) + "\n" + e.Description();
}

[[noreturn]] void ErroreFile(const QString& descrizione, const QString& percorso)
{
    throw ErroreVB(ErrAccessoFile, descrizione.arg(percorso));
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
    if (punto > 0)
        nome.truncate(punto);
    return QDir(fi.absolutePath()).filePath(nome + ".zip");
}

void ScriviFileBackup(const QString& valore)
{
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
        Immagini::PuntatoreClessidra();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Occupato()
    {
        Immagini::PuntatoreNormale();
        for (QWidget* p : pulsanti_)
            if (p)
                p->setEnabled(true);
    }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;

private:
    std::array<QPointer<QWidget>, 2> pulsanti_;
};

// Zips a consistent copy of the database, taken through a connection of its own (other
// workstations may be writing meanwhile). Returns false with the reason when the
// archive could not be written; an archive of that name is then as it was.
bool ScriviArchivio(const QString& archivio, QString& motivo)
{
    QTemporaryDir copia(CartellaSotto(QStringLiteral(".salvataggio-XXXXXX")));
    if (!copia.isValid())
        ErroreFile(QStringLiteral("Impossibile creare una cartella temporanea in '%1'."), Stato::CartellaProgramma);
    const QString istantanea = copia.filePath(NomeFileDB());
    {
        Connessione sorgente;
        sorgente.Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
        sorgente.CopiaSu(istantanea);
    }

    clsZip zip;
    zip.ElencoDeiFile = {istantanea};
    zip.NomeDelloZIP = QFileInfo(archivio).fileName();
    zip.PercorsoDiDestinazione = QFileInfo(archivio).path();
    if (zip.Zip())
        return true;
    motivo = zip.DescrizioneErrore();
    return false;
}

// The old archive's ".txt" beside it described the archive just replaced.
void RimuoviDescrizionePrecedente(const QString& archivio)
{
    const QFileInfo fi(archivio);
    QFile::remove(QDir(fi.path()).filePath(fi.completeBaseName() + ".txt"));
}

// A name from the archive as a message may show it.
QString NomeMostrabile(QString nome)
{
    for (QChar& c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    return nome.size() > 100 ? nome.left(100) + "..." : nome;
}

QString TestoVociIgnorate(const QStringList& voci)
{
    QStringList righe;
    for (const QString& v : voci.mid(0, MassimoVociMostrate))
        righe << NomeMostrabile(v);
    if (voci.size() > MassimoVociMostrate)
        righe << QStringLiteral("... e altre %1").arg(voci.size() - MassimoVociMostrate);
    return "Le seguenti voci dell'archivio non sono state ripristinate:\n" + righe.join(u'\n');
}

// Holds the database share-exclusive for the whole restore, so that no other
// workstation is connected while it is replaced. False while another one is.
bool TieniEsclusiva(Connessione& esclusiva)
{
    try {
        esclusiva.Open(Stato::PercorsoDB, ModoApertura::CondivisioneEsclusiva);
        return true;
    } catch (const ErroreVB& e) {
        if (e.Number() == ErrBaseDatiBloccata)
            return false;
        throw;
    }
}

// Leaves the extraction folder as it was found: the extracted file goes, and the
// folder with it when nothing else is in it.
struct PuliziaEstrazione {
    QString cartella;
    QString file;
    ~PuliziaEstrazione()
    {
        QFile::remove(file);
        QDir().rmdir(cartella);
    }
};

// Whether the file is a database of this installation.
bool ApreConLaChiave(const QString& percorso)
{
    return VerificaBaseDati(percorso, LeggiChiaveDB(Stato::PercorsoDB)) == EsitoVerifica::Valida;
}

// Copies the extracted file beside the database, where one rename can put it in place.
void CopiaAccanto(const QString& estratto, QTemporaryFile& accanto)
{
    const QString nonScritto = QStringLiteral("Impossibile scrivere nella cartella della base dati '%1'.");
    QFile da(estratto);
    if (!da.open(QIODevice::ReadOnly))
        ErroreFile(QStringLiteral("Impossibile leggere il file '%1'."), estratto);
    if (!accanto.open())
        ErroreFile(nonScritto, Stato::PercorsoDB);
    while (!da.atEnd()) {
        const QByteArray blocco = da.read(1 << 16);
        if (blocco.isEmpty() || accanto.write(blocco) != blocco.size())
            ErroreFile(nonScritto, Stato::PercorsoDB);
    }
    if (!accanto.flush() || ::fsync(accanto.handle()) != 0)
        ErroreFile(nonScritto, Stato::PercorsoDB);
    accanto.close();
    accanto.setPermissions(QFile::permissions(Stato::PercorsoDB));
}

bool Rinomina(const QString& da, const QString& a)
{
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// The current database goes to "BackupDB" under its own name, replacing an earlier copy
// only once the new one is complete.
void ConservaCopia(Connessione& corrente)
{
    const QString cartella = CartellaSotto(CartellaCopia);
    if (!QDir().mkpath(cartella))
        ErroreFile(QStringLiteral("Impossibile creare la cartella '%1'."), cartella);
    const QString copia = QDir(cartella).filePath(NomeFileDB());
    const QString parziale = copia + ".tmp";
    corrente.CopiaSu(parziale);
    if (!Rinomina(parziale, copia)) {
        QFile::remove(parziale);
        ErroreFile(QStringLiteral("Impossibile scrivere il file '%1'."), copia);
    }
}

// Puts the database of the archive in place of the current one. Returns why it refused,
// or nothing when done; an unexpected failure raises ErroreVB. Nothing is replaced
// unless every check has passed. `ignorate` gets the entries left in the archive.
QString RecuperaBaseDati(const QString& archivio, QStringList& ignorate)
{
    Connessione esclusiva;
    if (!TieniEsclusiva(esclusiva))
        return QStringLiteral("Impossibile ripristinare la base dati: un'altra postazione è connessa.\n"
                              "Chiudere il programma sulle altre postazioni e ritentare l'operazione.");

    const QString cartella = CartellaSotto(CartellaEstrazione);
    if (!QDir().mkpath(cartella))
        ErroreFile(QStringLiteral("Impossibile creare la cartella '%1'."), cartella);
    const PuliziaEstrazione pulizia{cartella, QDir(cartella).filePath(NomeFileDB())};

    clsUnzip unzip;
    unzip.NomeDelloZIP = QFileInfo(archivio).fileName();
    unzip.PercorsoDelloZIP = QFileInfo(archivio).path();
    unzip.PercorsoDiDestinazione = cartella;
    unzip.FileDaEstrarre = {NomeFileDB()};
    if (!unzip.UnZip())
        return "Recupero fallito\n" + unzip.DescrizioneErrore();
    ignorate = unzip.VociIgnorate();
    if (unzip.FileEstratti().isEmpty())
        return QStringLiteral("L'archivio non contiene la base dati \"%1\".\n"
                              "Nessun file è stato ripristinato.").arg(NomeFileDB());

    QTemporaryFile accanto(QDir(QFileInfo(Stato::PercorsoDB).path()).filePath(".ripristino-XXXXXX.tmp"));
    CopiaAccanto(pulizia.file, accanto);
    if (!ApreConLaChiave(accanto.fileName()))
        return QStringLiteral("Il file \"%1\" dell'archivio non è una base dati valida per questa installazione.\n"
                              "La base dati corrente non è stata sostituita.").arg(NomeFileDB());

    ConservaCopia(esclusiva);
    if (!Rinomina(accanto.fileName(), Stato::PercorsoDB))
        ErroreFile(QStringLiteral("Impossibile sostituire la base dati '%1'."), Stato::PercorsoDB);
    accanto.setAutoRemove(false);
    return QString();
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmBackup>())
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    // No close box: the window closes through its exit buttons, which reopen the database.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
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
    for (QPushButton* esci : {ui->cmdEsci_0, ui->cmdEsci_1})
        connect(esci, &QPushButton::clicked, this, &QDialog::close);
}

void frmBackup::Carica()
{
    DisabilitaMenu();
    CorsiDB().Close();
    FileINI().setSezione(SezioneBaseDati);
    const QString ultimo = FileINI().Leggi(ChiaveFileBackup, QString());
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

void frmBackup::done(int risultato)
{
    if (!chiusa_) {
        chiusa_ = true;
        RiapriBaseDati();
        RiabilitaMenu();
    }
    QDialog::done(risultato);
}

// Nothing of the program works without its database: the user may retry, or the
// program ends.
void frmBackup::RiapriBaseDati()
{
    CorsiDB().Close();
    for (;;) {
        try {
            ApriDB();
            return;
        } catch (const ErroreVB& e) {
            const int scelta = MsgBox(TestoErrore(e) + "\n\nImpossibile riaprire la base dati.\n"
                                          "Scegliere riprova per ritentare l'operazione, altrimenti il programma "
                                          "terminerà.",
                                      vbRetryCancel + vbCritical, QStringLiteral("frmBackup"));
            if (scelta != vbRetry)
                Programma::Fine();
        }
    }
}

void frmBackup::SSTab1_Click(int scheda)
{
    if (scheda == SchedaSalvataggio) {
        fileProposto_ = QDir(cartellaIniziale_).filePath(NomeArchivioPredefinito);
        ui->cmdSfogliaBak->setFocus();
        return;
    }
    const QString archivio = PercorsoArchivio(ui->txtFileBak->text());
    if (archivio.isEmpty()) {
        cartellaIniziale_ = CartellaPredefinita();
        ui->txtFileZip->clear();
        fileProposto_.clear();
    } else {
        cartellaIniziale_ = QFileInfo(archivio).absolutePath();
        ui->txtFileZip->setText(archivio);
        fileProposto_ = QFileInfo::exists(archivio) ? archivio : QString();
    }
    ui->optSost->setChecked(true);
    ui->cmdSfogliaZip->setFocus();
}

void frmBackup::Sfoglia(ModoFile modo, QLineEdit* casella)
{
    const QString scelto = ScegliFile(modo, TitoloDialogo, cartellaIniziale_, fileProposto_, FiltroArchivio);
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
    const bool sostituisce = QFileInfo::exists(archivio);
    bool scritto = false;
    QString motivo;
    try {
        const Occupato occupato(ui->cmdConfermaBak, ui->cmdEsci_0);
        scritto = ScriviArchivio(archivio, motivo);
    } catch (const ErroreVB& e) {
        MsgBox(TestoErrore(e), vbCritical, TitoloErrore);
        close();
        return;
    }
    ScriviFileBackup(scritto ? archivio : QString());
    if (!scritto) {
        MsgBox("Backup fallito\n" + motivo, vbCritical);
        return;
    }
    if (sostituisce)
        RimuoviDescrizionePrecedente(archivio);
    MsgBox(QStringLiteral("Backup eseguito con successo."), vbInformation);
}

// Whichever option is chosen, the current database is kept in "BackupDB": a restore
// must never lose the only copy of the data it replaces.
void frmBackup::cmdConfermaZip_Click()
{
    const QString archivio = ui->txtFileZip->text();
    if (archivio.isEmpty()) {
        MsgBox(QStringLiteral("Nessun file da ripristinare selezionato."), vbCritical, TitoloErrore);
        ui->cmdSfogliaZip->setFocus();
        return;
    }
    QString rifiuto;
    QStringList ignorate;
    try {
        const Occupato occupato(ui->cmdConfermaZip, ui->cmdEsci_1);
        rifiuto = RecuperaBaseDati(archivio, ignorate);
    } catch (const ErroreVB& e) {
        MsgBox(TestoErrore(e), vbCritical);
        close();
        return;
    }
    if (!ignorate.isEmpty())
        MsgBox(TestoVociIgnorate(ignorate), vbExclamation);
    if (rifiuto.isEmpty())
        MsgBox(QStringLiteral("Recupero eseguito con successo"), vbInformation);
    else
        MsgBox(rifiuto, vbCritical);
}
