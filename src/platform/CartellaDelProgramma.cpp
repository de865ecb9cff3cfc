#include "CartellaDelProgramma.h"

#include "AccessoInstallazione.h"
#include "ScarichiSuDisco.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray NomeMarca = QByteArrayLiteral(".cartella-del-programma");
// The folder's group may read the mark, so that a workstation of another account of the
// installation removes a folder that a killed step of this one left; only its owner may
// write it.
constexpr mode_t ModoMarca = S_IRUSR | S_IWUSR | S_IRGRP;
constexpr mode_t ScritturaAltrui = S_IWGRP | S_IWOTH;
// A mark is far shorter: a longer file at its name is no mark.
constexpr qsizetype MassimoMarca = 64;

QByteArray testoMarca(const struct stat& cartella)
{
    return QByteArray::number(quint64(cartella.st_ino)) + '\n';
}

// The held folder carries the mark its owner's program made in it.
bool marcata(const CartellaAperta& cartella)
{
    struct stat c{};
    if (::fstat(cartella.fd(), &c) != 0)
        return false;
    const int fd = ApriNellaCartella(cartella.fd(), NomeMarca, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat m{};
    const bool delProprietario = ::fstat(fd, &m) == 0 && S_ISREG(m.st_mode) && m.st_nlink == 1
        && m.st_uid == c.st_uid && m.st_dev == c.st_dev && (m.st_mode & ScritturaAltrui) == 0;
    QByteArray letto(MassimoMarca, Qt::Uninitialized);
    const ssize_t n = delProprietario ? ::read(fd, letto.data(), size_t(letto.size())) : -1;
    ::close(fd);
    return n >= 0 && letto.first(n) == testoMarca(c);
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

} // namespace

CartellaAperta CreaCartellaDelProgramma(const QString& percorso)
{
    const CartellaAperta dove = CartellaAperta::Di(percorso);
    const QByteArray nome = NomeDi(percorso);
    if (!dove.valida() || ::mkdirat(dove.fd(), nome.constData(), 0777) != 0)
        return CartellaAperta();
    CartellaAperta fatta = dove.sotto(nome);
    if (fatta.valida())
        AccessoInstallazione::Applica(fatta.fd(), percorso);
    if (!MarcaCartella(fatta))
        return CartellaAperta();
    return fatta;
}

bool MarcaCartella(const CartellaAperta& cartella)
{
    struct stat c{};
    if (!cartella.valida() || ::fstat(cartella.fd(), &c) != 0)
        return false;
    if (!NomiIn(cartella).isEmpty()) {
        errno = ENOTEMPTY;
        return false;
    }
    const int fd = ApriNellaCartella(cartella.fd(), NomeMarca, O_WRONLY | O_CREAT | O_EXCL, Collegamento::NonSeguito,
                                     ModoMarca);
    if (fd < 0)
        return false;
    // Where the mark cannot take the folder's group, no other account reads it.
    if (::fchown(fd, uid_t(-1), c.st_gid) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    // On disk before anything of value goes in the folder: a mark lost with a crash
    // would leave the folder for good.
    const QByteArray testo = testoMarca(c);
    const bool scritta = ::write(fd, testo.constData(), size_t(testo.size())) == testo.size() && ScaricaFile(fd);
    ::close(fd);
    return scritta;
}

bool SvuotaCartellaDelProgramma(const CartellaAperta& cartella, const QByteArray& nome, const CartellaAperta& dentro,
                                const std::function<bool(const QByteArray& nome)>& delProgramma)
{
    if (!cartella.valida() || !dentro.valida())
        return false;
    TraDuePassi(nome);
    for (const QByteArray& voce : NomiIn(dentro)) {
        if (delProgramma(voce) && ::unlinkat(dentro.fd(), voce.constData(), 0) == 0)
            TraDuePassi(voce);
    }
    // Last, so that a removal cut short leaves a folder still marked.
    ::unlinkat(dentro.fd(), NomeMarca.constData(), 0);
    return StessaVoce(cartella.fd(), nome, dentro.fd())
        && ::unlinkat(cartella.fd(), nome.constData(), AT_REMOVEDIR) == 0;
}

bool RimuoviCartellaDelProgramma(const CartellaAperta& cartella, const QByteArray& nome, const CartellaAperta& dentro,
                                 const std::function<bool(const QByteArray& nome)>& delProgramma)
{
    if (!cartella.valida() || !dentro.valida() || !svuotabile(cartella.fd(), dentro.fd()))
        return false;
    const QList<QByteArray> voci = NomiIn(dentro);
    const bool soloDelProgramma = std::all_of(voci.cbegin(), voci.cend(), [&](const QByteArray& voce) {
        return voce == NomeMarca || delProgramma(voce);
    });
    if (!voci.isEmpty() && !(soloDelProgramma && marcata(dentro)))
        return false;
    return SvuotaCartellaDelProgramma(cartella, nome, dentro, delProgramma);
}
