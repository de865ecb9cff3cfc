#include "ArchivioBaseDati.h"

#include "AccessoInstallazione.h"
#include "BloccoBaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "Stato.h"
#include "clsUnzip.h"
#include "clsZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString CartellaEstrazione = QStringLiteral("DBUnzip");
const QString CartellaCopie = QStringLiteral("BackupDB");
// What a restore leaves beside the database while it works; only a restore, holding the
// database share-exclusive, creates these, and they go whenever no restore is running.
const QString ModelloProvvisorio = QStringLiteral(".ripristino-XXXXXX.tmp");
// A backup's copy of the database, in a folder of its own that it holds while it works.
const QString ModelloSalvataggio = QStringLiteral(".salvataggio-XXXXXX");
// The page files of a print: scratch files that nothing reads back.
const QString FiltroPagine = QStringLiteral("Pagina*.tmp");
constexpr int MassimoTabelleMostrate = 5;

QString CartellaSotto(const QString& nome)
{
    return QDir(Stato::CartellaProgramma).filePath(nome);
}

QString NomeFileDB()
{
    return QFileInfo(Stato::PercorsoDB).fileName();
}

QString NomeFileChiave()
{
    return QFileInfo(PercorsoFileChiave(Stato::PercorsoDB)).fileName();
}

[[noreturn]] void ErroreFile(const QString& descrizione, const QString& percorso)
{
    throw ErroreVB(ErrAccessoFile, descrizione.arg(percorso));
}

void CreaCartella(const QString& cartella)
{
    if (!AccessoInstallazione::CreaCartella(cartella))
        ErroreFile(QStringLiteral("Impossibile creare la cartella '%1'."), cartella);
}

// The old archive's ".txt" beside it described the archive just replaced.
void RimuoviDescrizionePrecedente(const QString& archivio)
{
    const QFileInfo fi(archivio);
    QFile::remove(QDir(fi.path()).filePath(fi.completeBaseName() + ".txt"));
}

// The extraction folder goes whatever the outcome: it never holds anything of value.
struct CartellaDiEstrazione {
    QString percorso = CartellaSotto(CartellaEstrazione);
    CartellaDiEstrazione()
    {
        PulisciResiduiInterrotti();
        CreaCartella(percorso);
    }
    ~CartellaDiEstrazione() { PulisciResiduiInterrotti(); }
    QString file(const QString& nome) const { return QDir(percorso).filePath(nome); }
};

// The extracted database, moved beside the current one, where one rename can put it in
// place; it takes the access of the database's files.
void PortaAccanto(const QString& estratto, QTemporaryFile& accanto)
{
    const QString nonScritto = QStringLiteral("Impossibile scrivere nella cartella della base dati '%1'.");
    if (!accanto.open())
        ErroreFile(nonScritto, Stato::PercorsoDB);
    accanto.close();
    QFile::remove(accanto.fileName());
    if (!QFile::rename(estratto, accanto.fileName()))
        ErroreFile(nonScritto, Stato::PercorsoDB);
    if (!DaiAccessoComeBaseDati(accanto.fileName(), FileBaseDati::Dati, Stato::PercorsoDB))
        ErroreFile(nonScritto, Stato::PercorsoDB);
}

QString RifiutoNonApribile(bool chiaveDellArchivio)
{
    const QString motivo = chiaveDellArchivio
        ? QStringLiteral("Il file \"%1\" dell'archivio non è una base dati valida o non si apre con la chiave \"%2\" "
                         "dell'archivio.").arg(NomeFileDB(), NomeFileChiave())
        : QStringLiteral("Il file \"%1\" dell'archivio non è una base dati valida per questa installazione.")
              .arg(NomeFileDB());
    return motivo + QStringLiteral("\nLa base dati corrente non è stata sostituita.");
}

QString RifiutoSchemaEstraneo(const QStringList& mancanti)
{
    QString elenco = mancanti.mid(0, MassimoTabelleMostrate).join(QStringLiteral(", "));
    if (mancanti.size() > MassimoTabelleMostrate)
        elenco += QStringLiteral(" e altre %1").arg(mancanti.size() - MassimoTabelleMostrate);
    return QStringLiteral("Il file \"%1\" dell'archivio non è una base dati di questo programma: mancano le "
                          "tabelle %2.\nLa base dati corrente non è stata sostituita.")
        .arg(NomeFileDB(), elenco);
}

// Why the candidate cannot take the database's place, or nothing.
QString RifiutoDellaCandidata(const QString& candidata, const QByteArray& chiave, bool chiaveDellArchivio)
{
    QStringList mancanti;
    switch (VerificaBaseDati(candidata, chiave, &mancanti)) {
    case EsitoVerifica::Valida:
        return QString();
    case EsitoVerifica::NonApribile:
        return RifiutoNonApribile(chiaveDellArchivio);
    case EsitoVerifica::SchemaEstraneo:
        return RifiutoSchemaEstraneo(mancanti);
    }
    return QString();
}

// The current database (closed and held share-exclusive, so the file is consistent)
// goes to "BackupDB" under its own file name, and its key beside it under the key
// file's own name, each replacing the copy an earlier restore left there.
void ConservaCopia()
{
    if (!QFileInfo(Stato::PercorsoDB).isFile())
        return;
    const QDir cartella(CartellaSotto(CartellaCopie));
    CreaCartella(cartella.path());
    const QString copia = cartella.filePath(NomeFileDB());
    if (!CopiaSostituendo(Stato::PercorsoDB, copia))
        ErroreFile(QStringLiteral("Impossibile scrivere il file '%1'."), copia);
    ScriviFileChiave(cartella.filePath(NomeFileChiave()), LeggiChiaveDB(Stato::PercorsoDB), Stato::PercorsoDB);
}

// The key goes first: should the database then fail to go in place, the old key is put
// back, so the database and its key always match.
void Sostituisci(QTemporaryFile& candidata, const QByteArray* chiaveNuova)
{
    const QString fileChiave = PercorsoFileChiave(Stato::PercorsoDB);
    const QByteArray chiaveVecchia = LeggiChiaveDB(Stato::PercorsoDB);
    if (chiaveNuova && *chiaveNuova != chiaveVecchia)
        ScriviFileChiave(fileChiave, *chiaveNuova, Stato::PercorsoDB);
    if (!RinominaSopra(candidata.fileName(), Stato::PercorsoDB)) {
        if (chiaveNuova && *chiaveNuova != chiaveVecchia)
            ScriviFileChiave(fileChiave, chiaveVecchia, Stato::PercorsoDB);
        ErroreFile(QStringLiteral("Impossibile sostituire la base dati '%1'."), Stato::PercorsoDB);
    }
    candidata.setAutoRemove(false);
}

// A backup's copy folder while the backup works: held (flock) from its creation, so
// that a start-up elsewhere takes only the folder of a backup that was killed.
class CartellaInUso {
public:
    explicit CartellaInUso(const QString& cartella) : fd_(apriCartella(cartella))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_SH);
    }
    ~CartellaInUso()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CartellaInUso(const CartellaInUso&) = delete;
    CartellaInUso& operator=(const CartellaInUso&) = delete;

    static int apriCartella(const QString& cartella)
    {
        return ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }

private:
    int fd_;
};

// The folder with what it holds; a link (or anything but a folder) as a name only.
void Rimuovi(const QString& percorso)
{
    const QFileInfo voce(percorso);
    if (voce.isDir() && !voce.isSymLink())
        QDir(percorso).removeRecursively();
    else
        QFile::remove(percorso);
}

// A copy folder that no running backup holds.
void RimuoviSeAbbandonata(const QString& cartella)
{
    const int fd = CartellaInUso::apriCartella(cartella);
    if (fd < 0) {
        Rimuovi(cartella);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        Rimuovi(cartella);
    ::close(fd);
}

QString Filtro(const QString& modello)
{
    return QString(modello).replace(QStringLiteral("XXXXXX"), QStringLiteral("*"));
}

QStringList Voci(const QDir& cartella, const QString& filtro)
{
    return cartella.entryList({filtro}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

std::optional<BloccoBaseDati> TieniEsclusiva()
{
    try {
        return BloccoBaseDati::Custodisci(Stato::PercorsoDB, ModoApertura::CondivisioneEsclusiva);
    } catch (const ErroreVB& e) {
        if (e.Number() == ErrBaseDatiBloccata)
            return std::nullopt;
        throw;
    }
}

} // namespace

bool SalvaArchivio(const QString& archivio, QString& motivo, SorgenteArchivio sorgente)
{
    QTemporaryDir copia(CartellaSotto(ModelloSalvataggio));
    if (!copia.isValid())
        ErroreFile(QStringLiteral("Impossibile creare una cartella temporanea in '%1'."), Stato::CartellaProgramma);
    const CartellaInUso inUso(copia.path());
    AccessoInstallazione::Applica(copia.path());
    const QString istantanea = copia.filePath(NomeFileDB());
    // Other workstations may be writing meanwhile: the online copy is consistent.
    if (sorgente == SorgenteArchivio::CorsiDB) {
        CorsiDB().CopiaSu(istantanea);
    } else {
        Connessione propria;
        propria.Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
        propria.CopiaSu(istantanea);
    }
    const bool sostituisce = QFileInfo::exists(archivio);

    clsZip zip;
    zip.ElencoDeiFile = {istantanea, PercorsoFileChiave(Stato::PercorsoDB)};
    zip.NomeDelloZIP = QFileInfo(archivio).fileName();
    zip.PercorsoDiDestinazione = QFileInfo(archivio).path();
    if (!zip.Zip()) {
        motivo = zip.DescrizioneErrore();
        return false;
    }
    if (sostituisce)
        RimuoviDescrizionePrecedente(archivio);
    return true;
}

QString RecuperaArchivio(const QString& archivio, CopiaSostituita copiaSostituita)
{
    const std::optional<BloccoBaseDati> esclusiva = TieniEsclusiva();
    if (!esclusiva)
        return QStringLiteral("Impossibile ripristinare la base dati: un'altra postazione è connessa.\n"
                              "Chiudere il programma sulle altre postazioni e ritentare l'operazione.");
    const CartellaDiEstrazione estrazione;

    clsUnzip unzip;
    unzip.NomeDelloZIP = QFileInfo(archivio).fileName();
    unzip.PercorsoDelloZIP = QFileInfo(archivio).path();
    unzip.PercorsoDiDestinazione = estrazione.percorso;
    unzip.FileDaEstrarre = {NomeFileDB(), NomeFileChiave()};
    if (!unzip.UnZip())
        return "Recupero fallito\n" + unzip.DescrizioneErrore();
    if (!unzip.FileEstratti().contains(NomeFileDB()))
        return QStringLiteral("L'archivio non contiene la base dati \"%1\".\n"
                              "Nessun file è stato ripristinato.").arg(NomeFileDB());
    // The program's own archives hold nothing else: one that does was made or changed
    // by someone else, and none of it is taken.
    if (!unzip.VociIgnorate().isEmpty())
        return QStringLiteral("L'archivio contiene, oltre alla base dati \"%1\" e alla sua chiave, altre "
                              "voci: non è un archivio di questo programma.\n"
                              "Nessun file è stato ripristinato.").arg(NomeFileDB());

    const bool chiaveDellArchivio = unzip.FileEstratti().contains(NomeFileChiave());
    QByteArray chiave;
    try {
        chiave = chiaveDellArchivio ? LeggiFileChiave(estrazione.file(NomeFileChiave()))
                                    : LeggiChiaveDB(Stato::PercorsoDB);
    } catch (const ErroreVB& e) {
        if (!chiaveDellArchivio)
            throw;
        return e.Description() + QStringLiteral("\nLa base dati corrente non è stata sostituita.");
    }

    QTemporaryFile candidata(QFileInfo(Stato::PercorsoDB).absoluteDir().filePath(ModelloProvvisorio));
    PortaAccanto(estrazione.file(NomeFileDB()), candidata);
    const QString rifiuto = RifiutoDellaCandidata(candidata.fileName(), chiave, chiaveDellArchivio);
    if (!rifiuto.isEmpty())
        return rifiuto;

    if (copiaSostituita == CopiaSostituita::InBackupDB)
        ConservaCopia();
    Sostituisci(candidata, chiaveDellArchivio ? &chiave : nullptr);
    return QString();
}

void PulisciResiduiInterrotti()
{
    const QDir accanto = QFileInfo(Stato::PercorsoDB).absoluteDir();
    for (const QString& nome : Voci(accanto, Filtro(ModelloProvvisorio)))
        Rimuovi(accanto.filePath(nome));
    Rimuovi(CartellaSotto(CartellaEstrazione));
    const QDir programma(Stato::CartellaProgramma);
    for (const QString& nome : Voci(programma, Filtro(ModelloSalvataggio)))
        RimuoviSeAbbandonata(programma.filePath(nome));
    for (const QString& nome : Voci(programma, FiltroPagine))
        Rimuovi(programma.filePath(nome));
}
