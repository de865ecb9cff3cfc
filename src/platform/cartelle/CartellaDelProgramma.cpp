#include "CartellaDelProgramma.h"

#include "AccessoInstallazione.h"
#include "Collocazione.h"
#include "Nascita.h"
#include "ScarichiSuDisco.h"
#include "ScritturaDiAltri.h"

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
        && m.st_uid == c.st_uid && m.st_dev == c.st_dev && SoloIlProprietarioScrive(m.st_mode);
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

// The folder held is the one just made at the name: nothing in it, this account's, on
// its parent's file system, born no earlier than the moment before its making, and the
// name still leads to it. A folder of the user's that another account swapped in at
// once, by renaming, fails one of them; where the file system gives no birth time, an
// empty one passes, and then holds nothing to lose.
bool appenaFatta(const CartellaAperta& padre, const QByteArray& nome, const CartellaAperta& cartella,
                 const std::optional<struct statx_timestamp>& primaDellaCreazione)
{
    struct stat p{};
    struct stat c{};
    return ::fstat(padre.fd(), &p) == 0 && ::fstat(cartella.fd(), &c) == 0 && S_ISDIR(c.st_mode)
        && c.st_uid == ::geteuid() && c.st_dev == p.st_dev && NomiIn(cartella).isEmpty()
        && NatoDa(cartella.fd(), primaDellaCreazione) && StessaVoce(padre.fd(), nome, cartella.fd());
}

// A folder found at the name where another account may have put it, taken where no
// other account could have (its parent is this account's or root's, and neither its
// group nor others may write it, so no other account renames its entries) or as what
// the installation makes there: a folder of the parent's group that the group may read,
// write and search, whoever's it is, as the workstations of a Multiutenza installation
// make them, which holds nothing of the user's alone; on a StandAlone installation also
// a folder of this account that no other may write and that carries the mark the
// program gave it at its making. Without the mark such a folder may be a private folder
// of the user's that another account renamed to the name.
bool daPrendere(const CartellaTenuta& tenuta)
{
    struct stat p{};
    struct stat c{};
    if (::fstat(tenuta.padre.fd(), &p) != 0 || ::fstat(tenuta.cartella.fd(), &c) != 0 || c.st_dev != p.st_dev)
        return false;
    const bool padreProprio = (p.st_uid == ::geteuid() || p.st_uid == 0) && SoloIlProprietarioScrive(p.st_mode);
    const bool delGruppo = c.st_gid == p.st_gid && (c.st_mode & S_IRWXG) == S_IRWXG;
    const bool propria = !tenuta.diGruppo && c.st_uid == ::geteuid() && SoloIlProprietarioScrive(c.st_mode);
    return padreProprio || delGruppo || (propria && marcata(tenuta.cartella));
}

// The folder made at the name and held from birth, with the installation's access: see
// CreaCartellaDelProgramma, which marks it too.
CartellaAperta creaTenuta(const CartellaAperta& padre, const QByteArray& nome, bool diGruppo)
{
    if (!padre.valida())
        return CartellaAperta();
    const std::optional<struct statx_timestamp> primaDellaCreazione = IstantePrimaDiCreare(padre.fd());
    if (::mkdirat(padre.fd(), nome.constData(), 0777) != 0)
        return CartellaAperta();
    TraDuePassi(nome);
    CartellaAperta fatta = padre.sotto(nome);
    if (!fatta.valida() || !appenaFatta(padre, nome, fatta, primaDellaCreazione)) {
        errno = EBUSY;
        return CartellaAperta();
    }
    AccessoInstallazione::DaiAccessoNellaCartella(fatta.fd(), padre.fd(), diGruppo);
    return fatta;
}

} // namespace

CartellaAperta CreaCartellaDelProgramma(const CartellaAperta& padre, const QByteArray& nome, bool diGruppo)
{
    CartellaAperta fatta = creaTenuta(padre, nome, diGruppo);
    if (!MarcaCartella(fatta))
        return CartellaAperta();
    return fatta;
}

CartellaTenuta CreaCartellaDelProgramma(const QString& percorso)
{
    Collocazione dove = Colloca(percorso);
    CartellaTenuta tenuta{std::move(dove.cartella), dove.nome, {}, AccessoInstallazione::DiGruppo(dove)};
    tenuta.cartella = CreaCartellaDelProgramma(tenuta.padre, tenuta.nome, tenuta.diGruppo);
    return tenuta;
}

CartellaTenuta TieniCartellaDelProgramma(const QString& percorso)
{
    Collocazione dove = Colloca(percorso, AlNome::Seguito);
    const bool fidata = dove.fidata;
    CartellaTenuta tenuta{std::move(dove.cartella), dove.nome, {}, AccessoInstallazione::DiGruppo(dove)};
    if (!tenuta.padre.valida())
        return tenuta;
    tenuta.cartella = tenuta.padre.sotto(tenuta.nome);
    if (!tenuta.valida() && errno != ENOENT && (fidata || !RimuoviNonRegolare(tenuta.padre.fd(), tenuta.nome)))
        return tenuta;
    if (!tenuta.valida()) {
        tenuta.cartella = CreaCartellaDelProgramma(tenuta.padre, tenuta.nome, tenuta.diGruppo);
        if (tenuta.valida() || errno != EEXIST)
            return tenuta;
        // Made by another workstation in the meantime.
        tenuta.cartella = tenuta.padre.sotto(tenuta.nome);
    }
    if (tenuta.valida() && !fidata && !daPrendere(tenuta)) {
        tenuta.cartella = CartellaAperta();
        errno = EEXIST;
    }
    return tenuta;
}

QString MotivoCartellaNonTenuta(const QString& percorso, int errore)
{
    switch (errore) {
    case EEXIST:
        return QStringLiteral("Impossibile creare la cartella '%1': al suo nome c'è già una cartella che il programma "
                              "non ha creato o che contiene file non suoi. Spostarla o rinominarla e ritentare "
                              "l'operazione.").arg(percorso);
    case EBUSY:
        return QStringLiteral("Impossibile creare la cartella '%1': appena creata, al suo nome è comparsa un'altra "
                              "cartella, che il programma ha lasciato com'era. Ritentare l'operazione.").arg(percorso);
    default:
        return QStringLiteral("Impossibile creare la cartella '%1'.").arg(percorso);
    }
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
