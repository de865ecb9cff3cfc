#include "FileSostitutivo.h"

#include "AccessoInstallazione.h"
#include "Collocazione.h"
#include "BloccoFile.h"
#include "LetturaLimitata.h"
#include "ScarichiSuDisco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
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
// The random part of a new file's name: a 64-bit number in base 36, always this long.
constexpr qsizetype CifreAccanto = 13;

// renameat() puts the new file at the name itself: a link there is replaced, never
// followed. The new name then reaches the disk with its folder (once for a step's several
// files, see UnoScaricoPerCartella); a failure of that last step leaves the rename done,
// which is what the caller asked for.
bool rinomina(const CartellaAperta& cartella, const QByteArray& nuovo, const QByteArray& nome)
{
    if (::renameat(cartella.fd(), nuovo.constData(), cartella.fd(), nome.constData()) != 0)
        return false;
    ScaricaCartella(cartella.fd());
    return true;
}

// The new file, open at `fd` and flushed, takes the target's name only if the name it
// was written at still holds it when checked: a link, a pipe or a folder swapped in
// before the check is never put in place. The check and the rename are two calls: a
// swap made in the instant between them is not caught.
bool rinominaSeTiene(const CartellaAperta& cartella, int fd, const QByteArray& nuovo, const QByteArray& nome)
{
    TraDuePassi(nuovo);
    return StessaVoce(cartella.fd(), nuovo, fd) && rinomina(cartella, nuovo, nome);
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

QString cartellaDi(const QString& percorso)
{
    return QDir::cleanPath(QFileInfo(percorso).absolutePath());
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

// The descriptor when it is a regular file; otherwise it is closed and -1 returned.
int soloRegolare(int fd)
{
    struct stat st{};
    if (fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)))
        return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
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
        fd_ = AccessoInstallazione::CreaFile(cartella_.fd(), temporaneo_, diGruppo_, ModoNuovo, PermessiNuovoFile);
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
    if (fd_ < 0)
        return false;
    // Renamed before it is closed, so that it keeps its lock to the end; once its flush
    // has put it on disk, closing it has nothing left to report.
    const bool riuscito = !errore_ && ScaricaFile(fd_) && rinominaSeTiene(cartella_, fd_, temporaneo_, nome_);
    if (riuscito)
        temporaneo_.clear();
    annulla();
    return riuscito;
}

// Only the program's own new file goes: what another account put at its name stays.
void FileSostitutivo::annulla()
{
    if (fd_ < 0)
        return;
    if (!temporaneo_.isEmpty() && StessaVoce(cartella_.fd(), temporaneo_, fd_))
        ::unlinkat(cartella_.fd(), temporaneo_.constData(), 0);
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

// The file is made first and what stands at the name removed only when something does:
// on a network file system each call is a round trip, and a print makes a hundred of
// these files at free names.
bool ScriviDaCapo(const Collocazione& dove, const QByteArray& nome, const QByteArray& byte)
{
    if (!dove.valida())
        return false;
    const int cartella = dove.cartella.fd();
    const auto crea = [&] {
        return AccessoInstallazione::CreaFile(cartella, nome, AccessoInstallazione::DiGruppo(dove), ModoNuovo,
                                              PermessiFileDiLavoro);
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

bool copiaIn(const QString& sorgente, FileSostitutivo& a)
{
    const int da = LetturaLimitata::ApriRegolare(sorgente, O_RDONLY);
    struct stat st{};
    bool copiato = da >= 0 && ::fstat(da, &st) == 0 && a.apri(st.st_mode);
    if (copiato) {
        TraDuePassi(NomeDi(sorgente));
        copiato = copiaEsatta(da, qint64(st.st_size), a);
    }
    if (da >= 0)
        ::close(da);
    return copiato && a.conferma();
}

} // namespace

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

bool RinominaSopra(const QString& nuovo, const QString& destinazione)
{
    const CartellaAperta cartella = CartellaAperta::Di(destinazione);
    if (!cartella.valida() || cartellaDi(nuovo) != cartellaDi(destinazione))
        return false;
    const int fd = soloRegolare(ApriNellaCartella(cartella.fd(), NomeDi(nuovo), O_RDONLY));
    const bool riuscito =
        fd >= 0 && ScaricaFile(fd) && rinominaSeTiene(cartella, fd, NomeDi(nuovo), NomeDi(destinazione));
    if (fd >= 0)
        ::close(fd);
    return riuscito;
}
