/*
 * Opens folders as owned descriptors and removes entries relative to them, so that a folder
 * renamed on the way does not redirect a step. Di holds the folder that contains a path: inside
 * the shared program folder it goes down name by name refusing links, elsewhere it opens the path
 * at once. Removal alternates between togli, which unlinks a name or finds a folder there, and
 * svuotaERimuovi, which empties that folder and removes it. Both decide by errno, so no call that
 * may change it can come between a failure and its reading.
 */
#include "CartellaAperta.h"

#include "AccessoInstallazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int ModoCartella = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;
// A name swapped back and forth between a folder and a link is given up after a few rounds.
constexpr int TentativiVoce = 3;
// Deeper folders than any the program makes are left: a removal never runs out of
// descriptors or stack on a tree someone else built.
constexpr int MassimaProfondita = 32;

std::function<void(const QByteArray&)>& traDuePassi()
{
    // One hook for the whole process, empty until set; no lock guards it, so it must not be
    // replaced while another thread removes.
    static std::function<void(const QByteArray&)> passo;
    return passo;
}

int apriSotto(int cartella, const QByteArray& nome)
{
    return ::openat(cartella, nome.constData(), ModoCartella | O_NOFOLLOW);
}

// What a removal may empty: a folder on the file system of the folder holding it, made
// by this account or by a workstation of the installation (its parent's group).
bool svuotabile(int padre, int cartella)
{
    struct stat p{};
    struct stat c{};
    return ::fstat(padre, &p) == 0 && ::fstat(cartella, &c) == 0 && c.st_dev == p.st_dev
        && (c.st_uid == ::geteuid() || c.st_gid == p.st_gid);
}

QList<QByteArray> nomiIn(int cartella)
{
    QList<QByteArray> nomi;
    // closedir closes the descriptor it was given, so a duplicate is handed over and the caller's
    // stays open. The two share one read position, hence the rewind. Names are collected before
    // anything is removed, since removing during the reading could make it skip entries.
    const int copia = ::dup(cartella);
    DIR* d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        if (copia >= 0)
            ::close(copia);
        return nomi;
    }
    ::rewinddir(d);
    while (const dirent* voce = ::readdir(d)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..")
            nomi << nome;
    }
    ::closedir(d);
    return nomi;
}

bool togli(int cartella, const QByteArray& nome, int profondita);

bool svuota(int cartella, int profondita)
{
    bool svuotata = true;
    // togli stands before the && so that one entry that cannot be removed does not stop the
    // removal of the others.
    for (const QByteArray& nome : nomiIn(cartella))
        svuotata = togli(cartella, nome, profondita) && svuotata;
    if (!svuotata)
        errno = ENOTEMPTY;
    return svuotata;
}

// False with errno ENOTDIR or ELOOP when the name no longer holds a folder.
bool svuotaERimuovi(int cartella, const QByteArray& nome, int profondita)
{
    // The folder first named is depth 0: levels 0 to 31 are entered, and one at 32 is left, which
    // keeps its parents too.
    if (profondita >= MassimaProfondita) {
        errno = ENAMETOOLONG;
        return false;
    }
    const CartellaAperta dentro(apriSotto(cartella, nome));
    if (!dentro.valida())
        return false;
    if (!svuotabile(cartella, dentro.fd())) {
        errno = EPERM;
        return false;
    }
    TraDuePassi(nome);
    // The name may have changed hands meanwhile: AT_REMOVEDIR takes only an empty folder, and a
    // link there gives ENOTDIR, on which togli tries again.
    return svuota(dentro.fd(), profondita + 1) && ::unlinkat(cartella, nome.constData(), AT_REMOVEDIR) == 0;
}

bool togli(int cartella, const QByteArray& nome, int profondita)
{
    for (int i = 0; i < TentativiVoce; ++i) {
        if (::unlinkat(cartella, nome.constData(), 0) == 0 || errno == ENOENT) {
            TraDuePassi(nome);
            return true;
        }
        // Linux answers EISDIR when unlink meets a folder; any other error is final.
        if (errno != EISDIR)
            return false;
        if (svuotaERimuovi(cartella, nome, profondita)) {
            TraDuePassi(nome);
            return true;
        }
        if (errno != ENOTDIR && errno != ELOOP)
            return false;
    }
    return false;
}

QString assoluto(const QString& percorso)
{
    // cleanPath resolves ".." by text alone: "/a/l/../b" becomes "/a/b" even where l is a link.
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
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
    const QString cartella = assoluto(QFileInfo(percorso).absolutePath());
    const std::optional<AccessoInstallazione::Posto> posto = AccessoInstallazione::PostoCondiviso(cartella);
    if (!posto)
        return CartellaAperta(::open(QFile::encodeName(cartella).constData(), ModoCartella));
    CartellaAperta aperta(::open(QFile::encodeName(posto->cartella).constData(), ModoCartella));
    // Each name is opened from the folder held before it; once one fails, the rest open nothing
    // and the result is invalid.
    for (const QString& parte : posto->sotto)
        aperta = aperta.sotto(QFile::encodeName(parte));
    return aperta;
}

CartellaAperta CartellaAperta::Stessa(const QString& cartella)
{
    // The last step refuses a link at the folder's own name, outside the shared folder too.
    return Di(cartella).sotto(NomeDi(cartella));
}

CartellaAperta CartellaAperta::sotto(const QByteArray& nome) const
{
    return CartellaAperta(valida() ? apriSotto(fd_, nome) : -1);
}

QByteArray NomeDi(const QString& percorso)
{
    // The path must not end with a slash: "/a/b" gives "b", "/a/b/" an empty name.
    return QFile::encodeName(QFileInfo(percorso).fileName());
}

bool TogliVoce(int cartella, const QByteArray& nome)
{
    return togli(cartella, nome, 0);
}

bool Rimuovi(const QString& percorso)
{
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    if (!cartella.valida())
        return errno == ENOENT;
    return TogliVoce(cartella.fd(), NomeDi(percorso));
}

bool RimuoviFile(const QString& percorso)
{
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    if (!cartella.valida())
        return errno == ENOENT;
    return ::unlinkat(cartella.fd(), NomeDi(percorso).constData(), 0) == 0 || errno == ENOENT;
}

bool TogliNonRegolare(int cartella, const QByteArray& nome)
{
    // False means something still stands at the name: a regular file, left on purpose, or an entry
    // that unlink refuses, such as a folder. A missing name counts as removed.
    struct stat st{};
    if (::fstatat(cartella, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        return false;
    if (::unlinkat(cartella, nome.constData(), 0) != 0 && errno != ENOENT)
        return false;
    TraDuePassi(nome);
    return true;
}

bool TogliNonRegolare(const QByteArray& percorso)
{
    const QString voce = QFile::decodeName(percorso);
    const CartellaAperta cartella = CartellaAperta::Di(voce);
    if (!cartella.valida())
        return errno == ENOENT;
    return TogliNonRegolare(cartella.fd(), NomeDi(voce));
}

bool VoceDiQuestoAccount(const struct stat& st)
{
    // A file with a second hard link is refused, as it can be reached by another name too; a
    // folder's count is not looked at, since subfolders may raise it.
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
