#include "FileSostitutivo.h"

#include "AccessoInstallazione.h"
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
// A log another workstation makes between a failed opening and the creation is opened
// again; a name that keeps changing is given up.
constexpr int TentativiInCoda = 3;
constexpr mode_t PermessiNuovoFile = 0666; // less the user's umask, as any new file
constexpr mode_t PermessiFileDiLavoro = 0600;
constexpr qsizetype BloccoCopia = 64 * 1024;
constexpr int ModoInCoda = O_WRONLY | O_APPEND | O_CLOEXEC;
constexpr int ModoNuovo = O_WRONLY | O_NOFOLLOW | O_CLOEXEC;

// A link is followed only where the folder is the user's alone.
int senzaSeguireSeCondiviso(const QString& percorso)
{
    return AccessoInstallazione::Condiviso(percorso) ? O_NOFOLLOW : 0;
}

// The file the program rewrites: on a StandAlone installation the one the user's link
// at the name points to, as any editor does; in the shared folder the name itself.
QString fileDaSostituire(const QString& percorso)
{
    const QFileInfo voce(percorso);
    if (!voce.isSymLink() || AccessoInstallazione::Condiviso(percorso))
        return percorso;
    const QString reale = voce.canonicalFilePath();
    return reale.isEmpty() ? percorso : reale;
}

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
    return "." + nome + "." + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The modes of the regular file at the name; none when anything else, or nothing, stands there.
std::optional<mode_t> modiDelFile(const CartellaAperta& cartella, const QByteArray& nome)
{
    struct stat st{};
    if (::fstatat(cartella.fd(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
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

// The regular file at the name, opened to append; -1 when anything else, or nothing,
// stands there. A pipe is opened without waiting for a reader.
int apriInCoda(const CartellaAperta& cartella, const QByteArray& nome, int modo)
{
    return soloRegolare(::openat(cartella.fd(), nome.constData(), modo | O_NONBLOCK));
}

} // namespace

FileSostitutivo::FileSostitutivo(const QString& percorso) : percorso_(percorso) {}

FileSostitutivo::~FileSostitutivo()
{
    annulla();
}

bool FileSostitutivo::apri(std::optional<mode_t> modi)
{
    annulla();
    errore_ = false;
    destinazione_ = fileDaSostituire(percorso_);
    cartella_ = CartellaAperta::Di(destinazione_);
    nome_ = NomeDi(destinazione_);
    if (!cartella_.valida())
        return false;
    for (int i = 0; i < TentativiNome && fd_ < 0; ++i) {
        temporaneo_ = nomeAccanto(nome_);
        fd_ = AccessoInstallazione::CreaFile(cartella_.fd(), temporaneo_, destinazione_, ModoNuovo,
                                             PermessiNuovoFile);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temporaneo_.clear();
        return false;
    }
    if (const std::optional<mode_t> daTenere = modi ? modi : modiDelFile(cartella_, nome_))
        AccessoInstallazione::TieniModi(fd_, destinazione_, *daTenere);
    return true;
}

bool FileSostitutivo::scrivi(const QByteArray& byte)
{
    if (fd_ < 0 || errore_ || !scriviTutto(fd_, byte))
        errore_ = true;
    return !errore_;
}

bool FileSostitutivo::conferma()
{
    if (fd_ < 0)
        return false;
    bool riuscito = !errore_ && ScaricaFile(fd_);
    riuscito = ::close(fd_) == 0 && riuscito;
    fd_ = -1;
    riuscito = riuscito && rinomina(cartella_, temporaneo_, nome_);
    if (riuscito)
        temporaneo_.clear();
    annulla();
    return riuscito;
}

void FileSostitutivo::annulla()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaneo_.isEmpty()) {
        ::unlinkat(cartella_.fd(), temporaneo_.constData(), 0);
        temporaneo_.clear();
    }
}

bool ScriviSostituendo(const QString& percorso, const QByteArray& byte)
{
    FileSostitutivo file(percorso);
    return file.apri() && file.scrivi(byte) && file.conferma();
}

bool ScriviDaCapo(const QString& percorso, const QByteArray& byte)
{
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    const QByteArray nome = NomeDi(percorso);
    if (!cartella.valida() || (::unlinkat(cartella.fd(), nome.constData(), 0) != 0 && errno != ENOENT))
        return false;
    const int fd = AccessoInstallazione::CreaFile(cartella.fd(), nome, percorso, ModoNuovo, PermessiFileDiLavoro);
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    if (::close(fd) == 0 && scritti)
        return true;
    ::unlinkat(cartella.fd(), nome.constData(), 0);
    return false;
}

bool CopiaSostituendo(const QString& sorgente, const QString& destinazione)
{
    const int da = LetturaLimitata::ApriRegolare(sorgente, O_RDONLY);
    struct stat st{};
    FileSostitutivo a(destinazione);
    bool copiato = da >= 0 && ::fstat(da, &st) == 0 && a.apri(st.st_mode);
    // The copy is the file as it stood when opened: a writer that keeps it growing
    // meanwhile cannot keep the copy going.
    qint64 resta = copiato ? qint64(st.st_size) : 0;
    QByteArray blocco(BloccoCopia, Qt::Uninitialized);
    while (copiato && resta > 0) {
        const ssize_t letti = ::read(da, blocco.data(), size_t(std::min<qint64>(blocco.size(), resta)));
        if (letti == 0 || (letti < 0 && errno != EINTR))
            copiato = letti == 0;
        if (letti <= 0)
            break;
        resta -= letti;
        copiato = a.scrivi(blocco.first(letti));
    }
    if (da >= 0)
        ::close(da);
    return copiato && a.conferma();
}

// A missing file is created with the installation's access; an existing one keeps its own.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte)
{
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    const QByteArray nome = NomeDi(percorso);
    const int modo = ModoInCoda | senzaSeguireSeCondiviso(percorso);
    int fd = -1;
    for (int i = 0; cartella.valida() && fd < 0 && i < TentativiInCoda; ++i) {
        fd = apriInCoda(cartella, nome, modo);
        if (fd < 0 && TogliNonRegolare(cartella.fd(), nome))
            fd = AccessoInstallazione::CreaFile(cartella.fd(), nome, percorso, modo | O_NOFOLLOW, PermessiNuovoFile);
        if (fd < 0 && errno != EEXIST)
            break;
    }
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
    const int fd = soloRegolare(
        ::openat(cartella.fd(), NomeDi(nuovo).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const bool scritto = fd >= 0 && ScaricaFile(fd);
    if (fd >= 0)
        ::close(fd);
    return scritto && rinomina(cartella, NomeDi(nuovo), NomeDi(destinazione));
}
