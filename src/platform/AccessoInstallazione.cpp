#include "AccessoInstallazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AccessoInstallazione {

namespace {

constexpr mode_t CartellaDiGruppo = S_IRWXU | S_IRWXG;
constexpr mode_t FileDiGruppo = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t ScritturaAltrui = S_IWGRP | S_IWOTH;

std::function<QString()>& cartellaCondivisa()
{
    static std::function<QString()> cartella;
    return cartella;
}

// Where the item really is: the folder that holds it, every link resolved, then its name.
QString percorsoReale(const QString& percorso)
{
    const QFileInfo voce(percorso);
    return QFileInfo(voce.absolutePath()).canonicalFilePath() + u'/' + voce.fileName();
}

bool condiviso(const QString& percorso)
{
    const QString cartella = cartellaCondivisa() ? cartellaCondivisa()() : QString();
    if (cartella.isEmpty())
        return false;
    QString radice = QFileInfo(cartella).canonicalFilePath();
    if (radice.isEmpty())
        return false;
    if (!radice.endsWith(u'/'))
        radice += u'/';
    return percorsoReale(percorso).startsWith(radice);
}

gid_t gruppoDellaCartella(const QString& percorso)
{
    struct stat st{};
    if (::stat(QFile::encodeName(QFileInfo(percorso).absolutePath()).constData(), &st) != 0)
        return gid_t(-1);
    return st.st_gid;
}

// The group goes first: the item is opened to the group's writing only once it belongs
// to that group.
void daiAccesso(int fd, const QString& percorso)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return;
    const gid_t gruppo = gruppoDellaCartella(percorso);
    const bool delGruppo = gruppo != gid_t(-1) && (st.st_gid == gruppo || ::fchown(fd, uid_t(-1), gruppo) == 0);
    mode_t modo = (st.st_mode & 07777) & ~ScritturaAltrui;
    if (delGruppo)
        modo = S_ISDIR(st.st_mode) ? CartellaDiGruppo | (st.st_mode & S_ISGID) : FileDiGruppo;
    ::fchmod(fd, modo);
}

} // namespace

void ImpostaCartellaCondivisa(std::function<QString()> cartella)
{
    cartellaCondivisa() = std::move(cartella);
}

bool CreaCartella(const QString& cartella)
{
    if (QFileInfo(cartella).isSymLink() && condiviso(cartella))
        QFile::remove(cartella);
    if (QFileInfo(cartella).isDir())
        return true;
    if (!QDir().mkdir(cartella))
        return false;
    Applica(cartella);
    return true;
}

int CreaFile(const QString& percorso, int flag, mode_t modo)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), flag | O_CREAT | O_EXCL, modo);
    if (fd >= 0)
        Applica(fd, percorso);
    return fd;
}

void Applica(int fd, const QString& percorso)
{
    if (condiviso(percorso))
        daiAccesso(fd, percorso);
}

void Applica(const QString& percorso)
{
    if (!condiviso(percorso))
        return;
    const int fd = ApriVoce(percorso);
    if (fd < 0)
        return;
    daiAccesso(fd, percorso);
    ::close(fd);
}

int ApriVoce(const QString& percorso)
{
    return ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

} // namespace AccessoInstallazione
