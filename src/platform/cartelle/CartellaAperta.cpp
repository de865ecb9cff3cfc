#include "CartellaAperta.h"

#include "Collocazione.h"
#include "StessoFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int ModoCartella = O_RDONLY | O_DIRECTORY;

std::function<void(const QByteArray&)>& traDuePassi()
{
    static std::function<void(const QByteArray&)> passo;
    return passo;
}

// ELOOP when a link stands at the name, as for any name opened without following one
// (the system tells ENOTDIR when a folder is asked for).
int apriSotto(int cartella, const QByteArray& nome)
{
    const int fd = ApriNellaCartella(cartella, nome, ModoCartella);
    struct stat st{};
    if (fd < 0 && errno == ENOTDIR && ::fstatat(cartella, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(st.st_mode))
        errno = ELOOP;
    return fd;
}

bool rimossa(int cartella, const QByteArray& nome)
{
    if (::unlinkat(cartella, nome.constData(), 0) != 0 && errno != ENOENT)
        return false;
    TraDuePassi(nome);
    return true;
}

// The file system has no rename that refuses a taken name (a network file system: NFS,
// sshfs answer EINVAL).
bool senzaRifiuto(int errore)
{
    return errore == EINVAL || errore == ENOSYS || errore == EOPNOTSUPP;
}

// A file: a second link at the new name, which the system never makes over a name
// taken, and the old name removed.
bool rinominaFileSeLibero(int cartella, const QByteArray& da, const QByteArray& a)
{
    if (::linkat(cartella, da.constData(), cartella, a.constData(), 0) != 0)
        return false;
    ::unlinkat(cartella, da.constData(), 0);
    return true;
}

// The new name checked free, then a plain rename, which over a folder can replace only
// an empty one and never a file: a folder has no second link. Between the check and the
// rename another may take the name; the caller checks that the new name leads to what
// it holds.
bool rinominaSeNomeLibero(int cartella, const QByteArray& da, const QByteArray& a)
{
    struct stat st{};
    if (::fstatat(cartella, a.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::renameat(cartella, da.constData(), cartella, a.constData()) == 0;
}

// The item seen is not held open: once another removed it, a new file may take its
// inode. The kind of item tells it from the file: only a link, a pipe or a device is
// ever removed, never a regular file or a folder.
bool stessaVoceVista(const struct stat& ora, const struct stat& visto)
{
    return StessoFile(ora, visto) && (ora.st_mode & S_IFMT) == (visto.st_mode & S_IFMT);
}

// A name of its own beside `nome`, hidden, for what the program moves aside there.
QByteArray nomeDaParte(const QByteArray& nome)
{
    return "." + nome + ".via-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Moves what stands at `da` to the new name `a` in one step, never over a name taken.
// Where the file system cannot refuse a taken name in the rename itself, `a` is checked
// free and then renamed to: a second link and the old name removed (a file's way in
// rinominaSeLibero) would remove whatever stands at `da` by then.
bool spostaInUnPasso(int cartella, const QByteArray& da, const QByteArray& a)
{
    if (::renameat2(cartella, da.constData(), cartella, a.constData(), RENAME_NOREPLACE) == 0)
        return true;
    return senzaRifiuto(errno) && rinominaSeNomeLibero(cartella, da, a);
}

// Removes the item seen at the name (`visto`: a link, a pipe, a device) without ever
// removing another item that took the name after it was seen (another workstation's new
// file): the name's item is moved aside, to a name of the program's own, and removed
// there only when it is the item seen. Anything else goes back to the name (errno
// EAGAIN), or stays aside when the name was taken again meanwhile: it is never removed.
// Between the look and the move the aside name is told (TraDuePassi).
bool toltaDaParte(int cartella, const QByteArray& nome, const struct stat& visto)
{
    const QByteArray parte = nomeDaParte(nome);
    TraDuePassi(parte);
    if (!spostaInUnPasso(cartella, nome, parte))
        return errno == ENOENT;
    struct stat spostato{};
    if (::fstatat(cartella, parte.constData(), &spostato, AT_SYMLINK_NOFOLLOW) == 0 && stessaVoceVista(spostato, visto))
        return ::unlinkat(cartella, parte.constData(), 0) == 0 || errno == ENOENT;
    CartellaAperta(::fcntl(cartella, F_DUPFD_CLOEXEC, 0)).rinominaSeLibero(parte, nome);
    errno = EAGAIN;
    return false;
}

} // namespace

CartellaAperta::~CartellaAperta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

CartellaAperta::CartellaAperta(CartellaAperta&& altra) noexcept : fd_(altra.fd_)
{
    altra.fd_ = -1;
}

CartellaAperta& CartellaAperta::operator=(CartellaAperta&& altra) noexcept
{
    if (this != &altra) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = altra.fd_;
        altra.fd_ = -1;
    }
    return *this;
}

CartellaAperta CartellaAperta::Di(const QString& percorso)
{
    return Colloca(percorso).cartella;
}

CartellaAperta CartellaAperta::Stessa(const QString& cartella)
{
    const Collocazione dove = Colloca(cartella, AlNome::Seguito);
    return dove.cartella.sotto(dove.nome);
}

CartellaAperta CartellaAperta::sotto(const QByteArray& nome) const
{
    return CartellaAperta(valida() ? apriSotto(fd_, nome) : -1);
}

bool CartellaAperta::rinominaSeLibero(const QByteArray& da, const QByteArray& a) const
{
    if (::renameat2(fd_, da.constData(), fd_, a.constData(), RENAME_NOREPLACE) == 0)
        return true;
    struct stat st{};
    if (!senzaRifiuto(errno) || ::fstatat(fd_, da.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISDIR(st.st_mode) ? rinominaSeNomeLibero(fd_, da, a) : rinominaFileSeLibero(fd_, da, a);
}

int ApriNellaCartella(int cartella, const QByteArray& nome, int flag, Collegamento collegamento, mode_t modo)
{
    const int senzaSeguire = collegamento == Collegamento::NonSeguito ? O_NOFOLLOW : 0;
    return ::openat(cartella, nome.constData(), flag | senzaSeguire | O_NONBLOCK | O_CLOEXEC, modo);
}

QByteArray NomeDi(const QString& percorso)
{
    return QFile::encodeName(QFileInfo(percorso).fileName());
}

bool RimuoviNonCartella(const QString& percorso)
{
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    if (!cartella.valida())
        return errno == ENOENT;
    return rimossa(cartella.fd(), NomeDi(percorso));
}

bool RimuoviNonRegolare(int cartella, const QByteArray& nome)
{
    // Nothing is removed by the name itself: a new file may take it at any moment.
    struct stat visto{};
    if (::fstatat(cartella, nome.constData(), &visto, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(visto.st_mode))
            errno = EISDIR;
        if (S_ISREG(visto.st_mode) || S_ISDIR(visto.st_mode) || !toltaDaParte(cartella, nome, visto))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    TraDuePassi(nome);
    return true;
}

bool RimuoviNonRegolare(const QByteArray& percorso)
{
    const QString voce = QFile::decodeName(percorso);
    const CartellaAperta cartella = CartellaAperta::Di(voce);
    if (!cartella.valida())
        return errno == ENOENT;
    return RimuoviNonRegolare(cartella.fd(), NomeDi(voce));
}

bool RimuoviRegolare(int cartella, const QByteArray& nome)
{
    struct stat st{};
    if (::fstatat(cartella, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && rimossa(cartella, nome);
}

QList<QByteArray> NomiIn(const CartellaAperta& cartella)
{
    QList<QByteArray> nomi;
    // The folder opened anew through itself, not the held descriptor read again: a
    // network file system lists a folder as it stood when that descriptor was opened
    // (sshfs keeps an opened folder's list), and would hide what was made in it since.
    const int copia = cartella.valida() ? ::openat(cartella.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR* d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        if (copia >= 0)
            ::close(copia);
        return nomi;
    }
    while (const dirent* voce = ::readdir(d)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..")
            nomi << nome;
    }
    ::closedir(d);
    return nomi;
}

bool StessaVoce(int cartella, const QByteArray& nome, int fd)
{
    struct stat alNome{};
    struct stat aperta{};
    return ::fstatat(cartella, nome.constData(), &alNome, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &aperta) == 0
        && StessoFile(alNome, aperta);
}

int DallInizio(int fd)
{
    const int proprio = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (proprio >= 0 && ::lseek(proprio, 0, SEEK_SET) != 0) {
        ::close(proprio);
        return -1;
    }
    return proprio;
}

bool RimuoviTenuto(int cartella, const QByteArray& nome, int fd)
{
    return StessaVoce(cartella, nome, fd) && ::unlinkat(cartella, nome.constData(), 0) == 0;
}

bool RimuoviChiudendo(int cartella, const QByteArray& nome, int fd)
{
    const bool suo = StessaVoce(cartella, nome, fd);
    ::close(fd);
    return suo && ::unlinkat(cartella, nome.constData(), 0) == 0;
}

bool VoceDiQuestoAccount(const struct stat& st)
{
    return st.st_uid == ::geteuid() && ((S_ISREG(st.st_mode) && st.st_nlink <= 1) || S_ISDIR(st.st_mode));
}

void ImpostaTraDuePassi(std::function<void(const QByteArray& nome)> passo)
{
    traDuePassi() = std::move(passo);
}

void TraDuePassi(const QByteArray& nome)
{
    if (traDuePassi())
        traDuePassi()(nome);
}
