#include "ArchivioBaseDati.h"

#include "AccessoInstallazione.h"
#include "BaseDati.h"
#include "BloccoBaseDati.h"
#include "BloccoFile.h"
#include "CartellaAperta.h"
#include "CartellaDelProgramma.h"
#include "CartellaOErrore.h"
#include "CartellaRiservata.h"
#include "ChiaveBaseDati.h"
#include "Collocazione.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "Stato.h"
#include "StessoFile.h"
#include "clsUnzip.h"
#include "clsZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <functional>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name that another step takes meanwhile is tried again with other letters.
constexpr int TentativiNome = 100;

const QString CartellaEstrazione = QStringLiteral("DBUnzip");
const QString CartellaCopie = QStringLiteral("BackupDB");
// The folder a restore makes beside the database for its candidate, which SQLite checks
// by its path there; only a restore, holding the database share-exclusive, creates
// these, and they go whenever no restore is running.
const QString ModelloProvvisorio = QStringLiteral(".ripristino-XXXXXX");
// A backup's copy of the database, in a folder of its own that it holds while it works.
// The folder is made under another name and takes this one once it is held, so that a
// start-up elsewhere never finds it unheld.
const QString ModelloSalvataggio = QStringLiteral(".salvataggio-XXXXXX");
const QString ModelloNuovoSalvataggio = QStringLiteral(".nuovo-salvataggio-XXXXXX");
// The file inside it whose record lock holds the folder.
const QByteArray FileInUso = QByteArrayLiteral(".in-uso");
// The page files of a print: scratch files that nothing reads back.
const QRegularExpression NomePagina(QStringLiteral("^Pagina[0-9]+\\.tmp$"));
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

// A name of the kind, XXXXXX replaced by six random letters and digits.
QByteArray NomeNuovo(const QString& modello)
{
    static const char cifre[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray lettere(6, Qt::Uninitialized);
    for (char& c : lettere)
        c = cifre[QRandomGenerator::global()->bounded(int(sizeof(cifre) - 1))];
    return QFile::encodeName(modello).replace("XXXXXX", lettere);
}

// A folder that lasts beyond the step, made or taken as the installation makes it, held.
CartellaTenuta TieniCartella(const QString& cartella)
{
    return TenutaOErrore(TieniCartellaDelProgramma(cartella), cartella, ErrAccessoFile);
}

// The old archive's ".txt" beside it described the archive just replaced.
void RimuoviDescrizionePrecedente(const QString& archivio)
{
    const QFileInfo fi(archivio);
    RimuoviNonCartella(QDir(fi.path()).filePath(fi.completeBaseName() + ".txt"));
}

// A folder made anew and marked as the program's, held from birth. One that the clean-up
// left at its name is not the program's (a user's folder that another account renamed):
// nothing is ever written into it.
CartellaTenuta CreaCartellaPropria(const QString& cartella)
{
    return TenutaOErrore(CreaCartellaDelProgramma(cartella), cartella, ErrAccessoFile);
}

// The files a step made in a folder it holds, each held open from its making, in a
// folder another account may change: read through its descriptor, and removed at the
// end only while its name still leads to it (RimuoviChiudendo). What another account put
// at one of their names meanwhile stays where it is, and keeps the folder.
class FileDelPasso {
public:
    FileDelPasso() = default;
    ~FileDelPasso()
    {
        for (const int fd : std::as_const(fd_))
            ::close(fd);
    }
    FileDelPasso(const FileDelPasso&) = delete;
    FileDelPasso& operator=(const FileDelPasso&) = delete;

    void tieni(const QByteArray& nome, int fd) { fd_.insert(nome, fd); }
    // The file held at `nome`, -1 when none is.
    int fd(const QByteArray& nome) const { return fd_.value(nome, -1); }
    // Each closed and removed from the folder held as `cartella`, which is emptied next:
    // a lock on one of them lasts until then.
    void rimuovi(int cartella)
    {
        for (auto f = fd_.cbegin(); f != fd_.cend(); ++f)
            RimuoviChiudendo(cartella, f.key(), f.value());
        fd_.clear();
    }

private:
    QMap<QByteArray, int> fd_;
};

// The folder of a step still running holds nothing by name but its mark: what it made
// in it goes through FileDelPasso.
bool NessunAltro(const QByteArray&)
{
    return false;
}

// What a restore extracts: the database and its key, and the new files of their
// extraction (a restore that was killed leaves them).
bool NomeDellEstrazione(const QByteArray& nome)
{
    const QByteArray db = QFile::encodeName(NomeFileDB());
    const QByteArray chiave = QFile::encodeName(NomeFileChiave());
    return nome == db || nome == chiave || NuovoFileAccanto(nome, db) || NuovoFileAccanto(nome, chiave);
}

// The extraction folder goes whatever the outcome: it never holds anything of value.
// What a restore left in it from before goes first. The files extracted are held from
// their making, and read and removed only through their descriptors.
class CartellaDiEstrazione {
public:
    const QString percorso = CartellaSotto(CartellaEstrazione);

    CartellaDiEstrazione()
    {
        PulisciResiduiInterrotti();
        tenuta_ = CreaCartellaPropria(percorso);
    }
    ~CartellaDiEstrazione()
    {
        file_.rimuovi(fd());
        SvuotaCartellaDelProgramma(tenuta_.padre, tenuta_.nome, tenuta_.cartella, NessunAltro);
    }
    CartellaDiEstrazione(const CartellaDiEstrazione&) = delete;
    CartellaDiEstrazione& operator=(const CartellaDiEstrazione&) = delete;

    const CartellaTenuta& tenuta() const { return tenuta_; }
    int fd() const { return tenuta_.cartella.fd(); }
    // The files extracted, handed over by clsUnzip::PrendiFileTenuti.
    void tieni(const QMap<QString, int>& estratti)
    {
        for (auto e = estratti.cbegin(); e != estratti.cend(); ++e)
            file_.tieni(QFile::encodeName(e.key()), e.value());
    }
    // The file extracted as `nome`, -1 when none was.
    int estratto(const QString& nome) const { return file_.fd(QFile::encodeName(nome)); }

private:
    CartellaTenuta tenuta_;
    FileDelPasso file_;
};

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

// What a restore's candidate folder holds: the database and the new file of its copy.
bool NomeDellaCandidata(const QByteArray& nome)
{
    const QByteArray db = QFile::encodeName(NomeFileDB());
    return nome == db || NuovoFileAccanto(nome, db);
}

// The extracted database, copied from the extraction folder as held into a folder of
// its own beside the current one, which no other account may enter: SQLite checks it by
// its path there, and one rename through the folders held puts the very file copied in
// place. It takes the access of the database's files by its descriptor. The folder goes
// whatever the outcome.
class Candidata {
public:
    explicit Candidata(const CartellaDiEstrazione& estrazione)
        : accanto_(CartellaAperta::Di(Stato::PercorsoDB)), nomeDB_(QFile::encodeName(NomeFileDB()))
    {
        for (int i = 0; i < TentativiNome && !cartella_.valida(); ++i) {
            nome_ = NomeNuovo(ModelloProvvisorio);
            cartella_ = CreaCartellaRiservata(accanto_, nome_);
            if (!cartella_.valida() && errno != EEXIST)
                break;
        }
        if (!cartella_.valida() || !CopiaSostituendo(estrazione.estratto(NomeFileDB()), cartella_, nomeDB_, false))
            nonScritta();
        fd_ = ApriNellaCartella(cartella_.fd(), nomeDB_, O_RDONLY);
        if (fd_ < 0 || !DaiAccessoComeBaseDati(fd_, FileBaseDati::Dati, Stato::PercorsoDB))
            nonScritta();
    }
    ~Candidata()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (cartella_.valida())
            SvuotaCartellaDelProgramma(accanto_, nome_, cartella_, NomeDellaCandidata);
    }
    Candidata(const Candidata&) = delete;
    Candidata& operator=(const Candidata&) = delete;

    // Why it cannot take the database's place, or nothing: SQLite checks it at its path,
    // which leads to it only while the folder's name does (another account may rename
    // the folder, never enter it).
    QString rifiuto(const QByteArray& chiave, bool chiaveDellArchivio) const
    {
        if (!alSuoNome())
            nonScritta();
        const QString percorso =
            QFileInfo(Stato::PercorsoDB).absoluteDir().filePath(QFile::decodeName(nome_ + "/" + nomeDB_));
        const QString motivo = RifiutoDellaCandidata(percorso, chiave, chiaveDellArchivio);
        if (!alSuoNome())
            nonScritta();
        return motivo;
    }

    // The file copied, over the database.
    bool mettiAlPosto() const { return RinominaTenuto(cartella_, nomeDB_, fd_, accanto_, nomeDB_); }

private:
    bool alSuoNome() const { return StessaVoce(accanto_.fd(), nome_, cartella_.fd()); }

    [[noreturn]] static void nonScritta()
    {
        ErroreFile(QStringLiteral("Impossibile scrivere nella cartella della base dati '%1'."), Stato::PercorsoDB);
    }

    CartellaAperta accanto_;
    QByteArray nomeDB_;
    QByteArray nome_;
    CartellaAperta cartella_;
    int fd_ = -1;
};

// The current database (closed and held share-exclusive, so the file is consistent)
// goes to "BackupDB" under its own file name, and its key beside it under the key
// file's own name, each replacing the copy an earlier restore left there.
void ConservaCopia()
{
    if (!QFileInfo(Stato::PercorsoDB).isFile())
        return;
    const QString percorso = CartellaSotto(CartellaCopie);
    const CartellaTenuta copie = TieniCartella(percorso);
    if (!CopiaSostituendo(Stato::PercorsoDB, copie.cartella, QFile::encodeName(NomeFileDB()), copie.diGruppo))
        ErroreFile(QStringLiteral("Impossibile scrivere il file '%1'."), QDir(percorso).filePath(NomeFileDB()));
    ScriviFileChiave(copie.cartella, QFile::encodeName(NomeFileChiave()), LeggiChiaveDB(Stato::PercorsoDB),
                     Stato::PercorsoDB);
}

// The key goes first: should the database then fail to go in place, the old key is put
// back, so the database and its key always match.
void Sostituisci(const Candidata& candidata, const QByteArray* chiaveNuova)
{
    const QString fileChiave = PercorsoFileChiave(Stato::PercorsoDB);
    const QByteArray chiaveVecchia = LeggiChiaveDB(Stato::PercorsoDB);
    if (chiaveNuova && *chiaveNuova != chiaveVecchia)
        ScriviFileChiave(fileChiave, *chiaveNuova, Stato::PercorsoDB);
    if (!candidata.mettiAlPosto()) {
        if (chiaveNuova && *chiaveNuova != chiaveVecchia)
            ScriviFileChiave(fileChiave, chiaveVecchia, Stato::PercorsoDB);
        ErroreFile(QStringLiteral("Impossibile sostituire la base dati '%1'."), Stato::PercorsoDB);
    }
}

// What a backup puts in its copy folder: the lock file, the copy of the database and the
// journal SQLite kept beside the copy while writing it (a backup that was killed leaves
// them).
bool NomeDelSalvataggio(const QByteArray& nome)
{
    const QByteArray copia = QFile::encodeName(NomeFileDB());
    return nome == FileInUso || nome == copia || nome == copia + "-journal";
}

// A backup's copy folder while the backup works: held from its creation by a record
// lock on a file of its own inside it, as the database is held, which network file
// systems carry to the other workstations; a start-up elsewhere takes only the folder
// of a backup that was killed, whose lock went with it. The folder goes at the end.
class CartellaInUso {
public:
    CartellaInUso()
    {
        Collocazione dove = Colloca(CartellaSotto(ModelloNuovoSalvataggio));
        diGruppo_ = AccessoInstallazione::DiGruppo(dove);
        programma_ = std::move(dove.cartella);
        for (int i = 0; i < TentativiNome && !cartella_.valida(); ++i) {
            nome_ = NomeNuovo(ModelloNuovoSalvataggio);
            cartella_ = CreaCartellaDelProgramma(programma_, nome_, diGruppo_);
            if (!cartella_.valida() && errno != EEXIST)
                break;
        }
        if (cartella_.valida())
            TraDuePassi(nome_);
        if (!cartella_.valida() || !bloccaInUso() || !battezza()) {
            const int errore = errno;
            lascia();
            if (errore == EBUSY)
                throw ErroreVB(ErrAccessoFile, MotivoCartellaNonTenuta(percorso(), errore));
            ErroreFile(QStringLiteral("Impossibile creare una cartella temporanea in '%1'."),
                       Stato::CartellaProgramma);
        }
    }
    ~CartellaInUso() { lascia(); }
    CartellaInUso(const CartellaInUso&) = delete;
    CartellaInUso& operator=(const CartellaInUso&) = delete;

    int fd() const { return cartella_.fd(); }
    bool diGruppo() const { return diGruppo_; }
    // The file the backup made in it as `nome`, held open as `fd` (taken over): removed
    // with the folder through it.
    void tieni(const QByteArray& nome, int fd) { file_.tieni(nome, fd); }

    // Only the folder of a backup no longer running: its lock file is missing (the backup
    // was killed before making it) or nobody holds it.
    static bool abbandonata(const CartellaAperta& cartella)
    {
        const int fd = ApriNellaCartella(cartella.fd(), FileInUso, O_RDWR);
        if (fd < 0)
            return errno == ENOENT;
        const bool libera = BloccaFile(fd, F_WRLCK);
        ::close(fd);
        return libera;
    }

    // The folder of a backup killed before its folder took its name: as abandoned, and
    // untouched for an hour as well, since a backup just starting holds it only once it
    // has made its lock file.
    static bool abbandonataSenzaNome(const CartellaAperta& cartella)
    {
        return IntoccatoDaUnOra(cartella.fd()) && abbandonata(cartella);
    }

private:
    QString percorso() const { return CartellaSotto(QFile::decodeName(nome_)); }

    // Only the folder this backup made and checked is ever emptied, of what it made.
    void lascia()
    {
        if (!cartella_.valida())
            return;
        file_.rimuovi(cartella_.fd());
        SvuotaCartellaDelProgramma(programma_, nome_, cartella_, NessunAltro);
    }

    bool bloccaInUso()
    {
        const int fd = AccessoInstallazione::CreaFile(cartella_.fd(), FileInUso, diGruppo_, O_RDWR, 0600);
        if (fd >= 0)
            file_.tieni(FileInUso, fd);
        return fd >= 0 && BloccaFile(fd, F_RDLCK);
    }

    // The held folder takes its backup's name, never over anything, and keeps it only
    // when the new name leads to it: a folder that another account swapped in at the old
    // name meanwhile, renamed in its place, gets its name back (errno EBUSY).
    bool battezza()
    {
        const QByteArray finale = QFile::encodeName(ModelloSalvataggio).replace("XXXXXX", nome_.right(6));
        if (!programma_.rinominaSeLibero(nome_, finale))
            return false;
        if (!StessaVoce(programma_.fd(), finale, cartella_.fd())) {
            programma_.rinominaSeLibero(finale, nome_);
            errno = EBUSY;
            return false;
        }
        nome_ = finale;
        return true;
    }

    bool diGruppo_ = false;
    CartellaAperta programma_;
    QByteArray nome_;
    CartellaAperta cartella_;
    FileDelPasso file_;
};

// The program's names of a kind of scratch file: XXXXXX stands for the six letters and
// digits that make each one unique.
QRegularExpression NomiDa(const QString& modello)
{
    return QRegularExpression(
        "^" + QRegularExpression::escape(modello).replace(QStringLiteral("XXXXXX"), QStringLiteral("[A-Za-z0-9]{6}"))
        + "$");
}

bool Corrisponde(const QRegularExpression& nomi, const QByteArray& nome)
{
    return nomi.match(QFile::decodeName(nome)).hasMatch();
}

// The folder at the name, when `lasciata` says the program is done with it, removed
// when it is the program's own (RimuoviCartellaDelProgramma); a link or a pipe at the
// name goes as a name, anything else stays.
void RimuoviCartellaLasciata(const CartellaAperta& programma, const QByteArray& nome,
                             const std::function<bool(const QByteArray&)>& delProgramma,
                             const std::function<bool(const CartellaAperta&)>& lasciata)
{
    const CartellaAperta dentro = programma.sotto(nome);
    if (!dentro.valida())
        RimuoviNonRegolare(programma.fd(), nome);
    else if (lasciata(dentro))
        RimuoviCartellaDelProgramma(programma, nome, dentro, delProgramma);
}

// The copy folders that killed backups left: one with its name once no backup holds it,
// one that never had it once it is an hour old too.
void RimuoviSalvataggiLasciati(const CartellaAperta& programma)
{
    const QRegularExpression salvataggi = NomiDa(ModelloSalvataggio);
    const QRegularExpression nuovi = NomiDa(ModelloNuovoSalvataggio);
    for (const QByteArray& nome : NomiIn(programma)) {
        if (Corrisponde(salvataggi, nome))
            RimuoviCartellaLasciata(programma, nome, NomeDelSalvataggio, CartellaInUso::abbandonata);
        else if (Corrisponde(nuovi, nome))
            RimuoviCartellaLasciata(programma, nome, NomeDelSalvataggio, CartellaInUso::abbandonataSenzaNome);
    }
}

using Nomi = std::function<bool(const QByteArray& nome)>;

// The files the clean-up takes from a folder, by their names.
struct Residui {
    Nomi subito;      // regular files that no step still running makes: they go at once
    Nomi abbandonati; // files a step holds while it works (BloccoFile): they go once abandoned
};

Residui Insieme(const Residui& uni, const Residui& altri)
{
    return {[=](const QByteArray& nome) { return uni.subito(nome) || altri.subito(nome); },
            [=](const QByteArray& nome) { return uni.abbandonati(nome) || altri.abbandonati(nome); }};
}

// In the program folder: a failed print's page files, and the new files of the writes
// that a crash interrupted (the exit's copies of the database and their keys among them).
Residui ResiduiDelProgramma()
{
    return {[](const QByteArray& nome) { return Corrisponde(NomePagina, nome); },
            [](const QByteArray& nome) { return NuovoFileAccanto(nome); }};
}

// Beside the database, only the names the program writes there: the new key file; the
// copy that a registry update takes and its new file. No update is running while the
// clean-up runs (it holds the database): a copy left beside it is no longer needed, as
// the opening has rolled back whatever the update left unconfirmed.
Residui ResiduiAccantoAllaBaseDati()
{
    const QByteArray copia = NomeDi(PercorsoCopiaDB(Stato::PercorsoDB));
    const QByteArray chiave = QFile::encodeName(NomeFileChiave());
    return {[](const QByteArray&) { return false; },
            [=](const QByteArray& nome) {
                return nome == copia || NuovoFileAccanto(nome, copia) || NuovoFileAccanto(nome, chiave);
            }};
}

// The restore's candidate folders beside the database (no restore runs meanwhile).
void RimuoviCandidateLasciate(const CartellaAperta& accanto)
{
    const QRegularExpression candidate = NomiDa(ModelloProvvisorio);
    for (const QByteArray& nome : NomiIn(accanto)) {
        if (Corrisponde(candidate, nome))
            RimuoviCartellaLasciata(accanto, nome, NomeDellaCandidata, [](const CartellaAperta&) { return true; });
    }
}

void RimuoviFileLasciati(const CartellaAperta& cartella, const Residui& residui)
{
    for (const QByteArray& nome : NomiIn(cartella)) {
        if (residui.subito(nome))
            RimuoviRegolare(cartella.fd(), nome);
        else if (residui.abbandonati(nome))
            RimuoviFileAbbandonato(cartella.fd(), nome);
    }
}

bool StessaCartella(const CartellaAperta& una, const CartellaAperta& altra)
{
    return StessoFile(una.fd(), altra.fd());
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
    CartellaInUso copia;
    const QByteArray istantanea = QFile::encodeName(NomeFileDB());
    // Other workstations may be writing meanwhile: the online copy is consistent.
    int copiata = -1;
    if (sorgente == SorgenteArchivio::CorsiDB) {
        copiata = CorsiDB().CopiaNellaCartella(copia.fd(), istantanea, copia.diGruppo());
    } else {
        Connessione propria;
        propria.Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
        copiata = propria.CopiaNellaCartella(copia.fd(), istantanea, copia.diGruppo());
    }
    copia.tieni(istantanea, copiata);
    const bool sostituisce = QFileInfo::exists(archivio);

    clsZip zip;
    zip.FileTenuti = {{copiata, istantanea}};
    zip.ElencoDeiFile = {PercorsoFileChiave(Stato::PercorsoDB)};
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
    CartellaDiEstrazione estrazione;

    clsUnzip unzip;
    unzip.NomeDelloZIP = QFileInfo(archivio).fileName();
    unzip.PercorsoDelloZIP = QFileInfo(archivio).path();
    unzip.PercorsoDiDestinazione = estrazione.percorso;
    unzip.CartellaDiDestinazione = &estrazione.tenuta();
    unzip.FileDaEstrarre = {NomeFileDB(), NomeFileChiave()};
    const bool estratto = unzip.UnZip();
    estrazione.tieni(unzip.PrendiFileTenuti());
    if (!estratto)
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
        chiave = chiaveDellArchivio ? LeggiFileChiave(estrazione.estratto(NomeFileChiave()), NomeFileChiave())
                                    : LeggiChiaveDB(Stato::PercorsoDB);
    } catch (const ErroreVB& e) {
        if (!chiaveDellArchivio)
            throw;
        return e.Description() + QStringLiteral("\nLa base dati corrente non è stata sostituita.");
    }

    const Candidata candidata(estrazione);
    const QString rifiuto = candidata.rifiuto(chiave, chiaveDellArchivio);
    if (!rifiuto.isEmpty())
        return rifiuto;

    if (copiaSostituita == CopiaSostituita::InBackupDB)
        ConservaCopia();
    Sostituisci(candidata, chiaveDellArchivio ? &chiave : nullptr);
    return QString();
}

void PulisciResiduiInterrotti()
{
    const CartellaAperta programma = CartellaAperta::Di(CartellaSotto(CartellaEstrazione));
    if (!programma.valida())
        return;
    RimuoviCartellaLasciata(programma, QFile::encodeName(CartellaEstrazione), NomeDellEstrazione,
                            [](const CartellaAperta&) { return true; });
    RimuoviSalvataggiLasciati(programma);
    const CartellaAperta accanto = CartellaAperta::Di(Stato::PercorsoDB);
    if (accanto.valida())
        RimuoviCandidateLasciate(accanto);
    if (accanto.valida() && StessaCartella(accanto, programma)) {
        RimuoviFileLasciati(programma, Insieme(ResiduiDelProgramma(), ResiduiAccantoAllaBaseDati()));
        return;
    }
    RimuoviFileLasciati(programma, ResiduiDelProgramma());
    if (accanto.valida())
        RimuoviFileLasciati(accanto, ResiduiAccantoAllaBaseDati());
}
