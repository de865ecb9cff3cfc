#include "FileSostitutivo.h"

#include "AccessoInstallazione.h"
#include "Collocazione.h"
#include "BloccoFile.h"
#include "LetturaLimitata.h"
#include "ScarichiSuDisco.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TentativiNome = 100;
// A file another workstation makes between a failed opening and the creation is opened
// again; a name that keeps changing is given up.
constexpr int TentativiAlNome = 3;
constexpr mode_t PermessiNuovoFile = 0666; // less the user's umask, as any new file
constexpr mode_t PermessiFileDiLavoro = 0600;
constexpr qsizetype BloccoCopia = 64 * 1024;
constexpr int ModoInCoda = O_WRONLY | O_APPEND;
constexpr int ModoNuovo = O_WRONLY;
// The new file beside a target is read back too, once put in place (confermaTenendo).
constexpr int ModoAccanto = O_RDWR;
// The random part of a new file's name: a 64-bit number in base 36, always this long.
constexpr qsizetype CifreAccanto = 13;

// renameat() puts the new file at the name itself: a link there is replaced, never
// followed. The new name then reaches the disk with its folder (once for a step's several
// files, see UnoScaricoPerCartella); a failure of that last step leaves the rename done,
// which is what the caller asked for.
bool rinomina(const CartellaAperta& da, const QByteArray& nuovo, const CartellaAperta& verso, const QByteArray& nome)
{
    if (::renameat(da.fd(), nuovo.constData(), verso.fd(), nome.constData()) != 0)
        return false;
    ScaricaCartella(verso.fd());
    return true;
}

bool scriviTutto(int fd, const QByteArray& byte)
{
    qsizetype scritti = 0;
    while (scritti < byte.size()) {
        const ssize_t n = ::write(fd, byte.constData() + scritti, size_t(byte.size() - scritti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        scritti += n;
    }
    return true;
}

// A new name beside the target, hidden, that no file has yet.
QByteArray nomeAccanto(const QByteArray& nome)
{
    return "." + nome + "." + QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(CifreAccanto, '0');
}

bool cifraAccanto(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The modes of the regular file of this account at the name, which its new file keeps;
// none when anything else, or nothing, stands there. Another account's file (a member's
// 0666 file where the user's own link leads into a group folder) says nothing of what
// the user wants: the new file is made as any new file there.
std::optional<mode_t> modiDaTenere(const CartellaAperta& cartella, const QByteArray& nome)
{
    struct stat st{};
    if (::fstatat(cartella.fd(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
        || st.st_uid != ::geteuid())
        return std::nullopt;
    return st.st_mode;
}

// The descriptor when it is a file the program may take for its own at the name: a
// regular file, of one name where another account may change names. Otherwise it is
// closed and -1 returned, errno EMLINK for a file with another name.
int soloFileProprio(int fd, bool fidata)
{
    if (fd < 0)
        return -1;
    struct stat st{};
    const bool regolare = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regolare && (fidata || st.st_nlink <= 1))
        return fd;
    ::close(fd);
    errno = regolare ? EMLINK : EINVAL;
    return -1;
}

// Exactly `dimensione` bytes of `da`, the file as it stood when opened: a writer that
// keeps it growing meanwhile cannot keep the copy going, and one that cut it short
// fails the copy, which would be a truncated file put in place.
bool copiaEsatta(int da, qint64 dimensione, FileSostitutivo& a)
{
    QByteArray blocco(BloccoCopia, Qt::Uninitialized);
    for (qint64 resta = dimensione; resta > 0;) {
        const ssize_t letti = ::read(da, blocco.data(), size_t(std::min<qint64>(blocco.size(), resta)));
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti <= 0 || !a.scrivi(blocco.first(letti)))
            return false;
        resta -= letti;
    }
    return true;
}

} // namespace

FileSostitutivo::FileSostitutivo(const QString& percorso) : percorso_(percorso) {}

FileSostitutivo::FileSostitutivo(const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo)
    : cartella_(cartella.valida() ? ::fcntl(cartella.fd(), F_DUPFD_CLOEXEC, 0) : -1), nome_(nome), diGruppo_(diGruppo)
{
}

FileSostitutivo::~FileSostitutivo()
{
    annulla();
}

bool FileSostitutivo::apri(std::optional<mode_t> modi)
{
    annulla();
    errore_ = false;
    if (!percorso_.isEmpty()) {
        Collocazione dove = Colloca(percorso_, AlNome::Seguito);
        diGruppo_ = AccessoInstallazione::DiGruppo(dove);
        cartella_ = std::move(dove.cartella);
        nome_ = dove.nome;
    }
    if (!cartella_.valida())
        return false;
    for (int i = 0; i < TentativiNome && fd_ < 0; ++i) {
        temporaneo_ = nomeAccanto(nome_);
        fd_ = AccessoInstallazione::CreaFile(cartella_.fd(), temporaneo_, diGruppo_, ModoAccanto, PermessiNuovoFile);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temporaneo_.clear();
        return false;
    }
    // Held until it has its name or is dropped: a start-up elsewhere leaves it alone.
    BloccaFile(fd_, F_WRLCK);
    if (const std::optional<mode_t> daTenere = modi ? modi : modiDaTenere(cartella_, nome_))
        AccessoInstallazione::TieniModi(fd_, diGruppo_, *daTenere);
    return true;
}

void FileSostitutivo::nonOltre(mode_t modi)
{
    struct stat st{};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0)
        ::fchmod(fd_, st.st_mode & modi & 0777);
}

bool FileSostitutivo::scrivi(const QByteArray& byte)
{
    if (fd_ < 0 || errore_ || !scriviTutto(fd_, byte))
        errore_ = true;
    return !errore_;
}

// The file stays open until it is in place: while it is held open its inode cannot go
// to another file, so the same device and inode at the name are the file written.
bool FileSostitutivo::conferma()
{
    const int fd = confermaTenendo();
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

int FileSostitutivo::confermaTenendo()
{
    if (fd_ < 0)
        return -1;
    // Renamed before it is closed, so that it keeps its lock to the end; once its flush
    // has put it on disk, closing it has nothing left to report.
    int tenuto = -1;
    if (!errore_ && RinominaTenuto(cartella_, temporaneo_, fd_, cartella_, nome_)) {
        temporaneo_.clear();
        tenuto = std::exchange(fd_, -1);
    }
    annulla();
    return tenuto;
}

// Only the program's own new file goes: what another account put at its name stays.
void FileSostitutivo::annulla()
{
    if (fd_ < 0)
        return;
    if (!temporaneo_.isEmpty())
        RimuoviTenuto(cartella_.fd(), temporaneo_, fd_);
    temporaneo_.clear();
    ::close(fd_);
    fd_ = -1;
}

bool NuovoFileAccanto(const QByteArray& nome, const QByteArray& destinazione)
{
    const qsizetype bersaglio = nome.size() - CifreAccanto - 2;
    const QByteArray cifre = nome.right(CifreAccanto);
    return bersaglio > 0 && nome.startsWith('.') && nome.at(bersaglio + 1) == '.'
        && std::all_of(cifre.cbegin(), cifre.cend(), cifraAccanto)
        && (destinazione.isEmpty() || nome.mid(1, bersaglio) == destinazione);
}

namespace {

bool scriviTuttoIn(FileSostitutivo& file, const QByteArray& byte)
{
    return file.apri() && file.scrivi(byte) && file.conferma();
}

} // namespace

bool ScriviSostituendo(const QString& percorso, const QByteArray& byte)
{
    FileSostitutivo file(percorso);
    return scriviTuttoIn(file, byte);
}

bool ScriviSostituendo(const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo, const QByteArray& byte)
{
    FileSostitutivo file(cartella, nome, diGruppo);
    return scriviTuttoIn(file, byte);
}

bool ScriviDaCapo(const Collocazione& dove, const QByteArray& nome, const QByteArray& byte)
{
    return dove.valida() && ScriviDaCapo(dove.cartella.fd(), nome, AccessoInstallazione::DiGruppo(dove), byte);
}

// The file is made first and what stands at the name removed only when something does:
// on a network file system each call is a round trip, and a print makes a hundred of
// these files at free names.
bool ScriviDaCapo(int cartella, const QByteArray& nome, bool diGruppo, const QByteArray& byte)
{
    const auto crea = [&] {
        return AccessoInstallazione::CreaFile(cartella, nome, diGruppo, ModoNuovo, PermessiFileDiLavoro);
    };
    int fd = crea();
    if (fd < 0 && errno == EEXIST && ::unlinkat(cartella, nome.constData(), 0) == 0)
        fd = crea();
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    if (::close(fd) == 0 && scritti)
        return true;
    ::unlinkat(cartella, nome.constData(), 0);
    return false;
}

namespace {

// The source held open as `da` (closed here), copied as it stood when opened into the
// new file, opened here.
bool copiaNelNuovo(int da, const QByteArray& nome, FileSostitutivo& a)
{
    struct stat st{};
    bool copiato = da >= 0 && ::fstat(da, &st) == 0 && S_ISREG(st.st_mode) && a.apri(st.st_mode);
    if (copiato) {
        TraDuePassi(nome);
        copiato = copiaEsatta(da, qint64(st.st_size), a);
    }
    if (da >= 0)
        ::close(da);
    return copiato;
}

bool copiaIn(const QString& sorgente, FileSostitutivo& a)
{
    return CopiaNelNuovoFile(sorgente, a) && a.conferma();
}

} // namespace

bool CopiaNelNuovoFile(const QString& sorgente, FileSostitutivo& a)
{
    return copiaNelNuovo(LetturaLimitata::ApriRegolare(sorgente, O_RDONLY), NomeDi(sorgente), a);
}

bool CopiaSostituendo(const QString& sorgente, const QString& destinazione)
{
    FileSostitutivo a(destinazione);
    return copiaIn(sorgente, a);
}

bool CopiaSostituendo(const QString& sorgente, const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo)
{
    FileSostitutivo a(cartella, nome, diGruppo);
    return copiaIn(sorgente, a);
}

bool CopiaSostituendo(int da, const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo)
{
    FileSostitutivo a(cartella, nome, diGruppo);
    return copiaNelNuovo(DallInizio(da), nome, a) && a.conferma();
}

// A link at the name is opened as a name (ELOOP): the walk already followed the user's
// own. A pipe is opened without waiting for a reader. A file another workstation made
// while a link was being removed is opened on the next round.
int ApriOCreaFile(const Collocazione& dove, int flag, bool diGruppo, mode_t modo, bool* fatto)
{
    const int cartella = dove.cartella.fd();
    int fd = -1;
    if (fatto)
        *fatto = false;
    for (int i = 0; dove.valida() && fd < 0 && i < TentativiAlNome; ++i) {
        fd = soloFileProprio(ApriNellaCartella(cartella, dove.nome, flag), dove.fidata);
        if (fd >= 0 || errno == EMLINK)
            break;
        const bool libero = dove.fidata ? errno == ENOENT : RimuoviNonRegolare(cartella, dove.nome);
        if (!libero && errno == EAGAIN)
            continue;
        if (!libero)
            break;
        fd = AccessoInstallazione::CreaFile(cartella, dove.nome, diGruppo, flag, modo);
        if (fatto)
            *fatto = fd >= 0;
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

// A missing file is created with the installation's access; an existing one keeps its own.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte)
{
    const Collocazione dove = Colloca(percorso, AlNome::Seguito);
    const int fd = ApriOCreaFile(dove, ModoInCoda, AccessoInstallazione::DiGruppo(dove), PermessiNuovoFile);
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    return ::close(fd) == 0 && scritti;
}

namespace {

// Where the file held open as `fd` stands now, "" when it has no name.
QByteArray doveSta(int fd)
{
    char dove[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), dove, sizeof dove);
    return n > 0 && n < ssize_t(sizeof dove) && dove[0] == '/' ? QByteArray(dove, n) : QByteArray();
}

// A swap another account made in the instant between the check and the rename put its
// file at the name, and the held file where that file stood: the two are exchanged back
// at once, so that its file is where it put it and the held file has its name.
bool rimessoAlPosto(const CartellaAperta& verso, const QByteArray& nuovo, int fd)
{
    if (StessaVoce(verso.fd(), nuovo, fd))
        return true;
    const QByteArray dove = doveSta(fd);
    return !dove.isEmpty() && ::renameat2(verso.fd(), nuovo.constData(), AT_FDCWD, dove.constData(), RENAME_EXCHANGE) == 0
        && StessaVoce(verso.fd(), nuovo, fd);
}

} // namespace

bool RinominaTenuto(const CartellaAperta& cartella, const QByteArray& nome, int fd, const CartellaAperta& verso,
                    const QByteArray& nuovo)
{
    if (!ScaricaFile(fd))
        return false;
    TraDuePassi(nome);
    return StessaVoce(cartella.fd(), nome, fd) && rinomina(cartella, nome, verso, nuovo)
        && rimessoAlPosto(verso, nuovo, fd);
}
