#include "FileSostitutivo.h"

#include "AccessoInstallazione.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TentativiNome = 100;
constexpr mode_t PermessiNuovoFile = 0666; // less the user's umask, as any new file
constexpr mode_t PermessiFileDiLavoro = 0600;
constexpr qint64 BloccoCopia = 64 * 1024;
constexpr int ModoInCoda = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;

bool sincronizza(const QByteArray& percorso, int modo)
{
    const int fd = ::open(percorso.constData(), modo | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// rename() puts the new file at the name itself: a link there is replaced, never
// followed. The new name then reaches the disk with its folder; a failure of that last
// step leaves the rename done, which is what the caller asked for.
bool rinomina(const QByteArray& nuovo, const QString& destinazione)
{
    if (std::rename(nuovo.constData(), QFile::encodeName(destinazione).constData()) != 0)
        return false;
    sincronizza(QFile::encodeName(QFileInfo(destinazione).absolutePath()), O_RDONLY | O_DIRECTORY);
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
QByteArray nomeAccanto(const QString& percorso)
{
    const QFileInfo destinazione(percorso);
    const QString nome = QStringLiteral("%1/.%2.%3")
                             .arg(destinazione.absolutePath(), destinazione.fileName())
                             .arg(QRandomGenerator::global()->generate64(), 0, 36);
    return QFile::encodeName(nome);
}

// The regular file at the name, opened to append; -1 when anything else, or nothing,
// stands there. A pipe is opened without waiting for a reader.
int apriInCoda(const QByteArray& nome)
{
    const int fd = ::open(nome.constData(), ModoInCoda | O_NONBLOCK);
    struct stat st{};
    if (fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)))
        return fd;
    ::close(fd);
    return -1;
}

bool fileRegolare(const QByteArray& nome)
{
    struct stat st{};
    return ::lstat(nome.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

FileSostitutivo::FileSostitutivo(const QString& percorso) : percorso_(percorso) {}

FileSostitutivo::~FileSostitutivo()
{
    annulla();
}

bool FileSostitutivo::apri()
{
    annulla();
    errore_ = false;
    for (int i = 0; i < TentativiNome && fd_ < 0; ++i) {
        temporaneo_ = nomeAccanto(percorso_);
        fd_ = AccessoInstallazione::CreaFile(QFile::decodeName(temporaneo_), O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                                             PermessiNuovoFile);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0)
        temporaneo_.clear();
    return fd_ >= 0;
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
    bool riuscito = !errore_ && ::fsync(fd_) == 0;
    riuscito = ::close(fd_) == 0 && riuscito;
    fd_ = -1;
    riuscito = riuscito && rinomina(temporaneo_, percorso_);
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
        ::unlink(temporaneo_.constData());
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
    const QByteArray nome = QFile::encodeName(percorso);
    if (::unlink(nome.constData()) != 0 && errno != ENOENT)
        return false;
    const int fd = AccessoInstallazione::CreaFile(percorso, O_WRONLY | O_NOFOLLOW | O_CLOEXEC, PermessiFileDiLavoro);
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    if (::close(fd) == 0 && scritti)
        return true;
    ::unlink(nome.constData());
    return false;
}

bool CopiaSostituendo(const QString& sorgente, const QString& destinazione)
{
    QFile da(sorgente);
    FileSostitutivo a(destinazione);
    if (!da.open(QIODevice::ReadOnly) || !a.apri())
        return false;
    while (!da.atEnd()) {
        const QByteArray blocco = da.read(BloccoCopia);
        if (blocco.isEmpty() || !a.scrivi(blocco))
            return false;
    }
    return a.conferma();
}

// A missing file is created with the installation's access; an existing one keeps its own.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte)
{
    const QByteArray nome = QFile::encodeName(percorso);
    int fd = apriInCoda(nome);
    if (fd < 0 && TogliNonRegolare(nome))
        fd = AccessoInstallazione::CreaFile(percorso, ModoInCoda, PermessiNuovoFile);
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    return ::close(fd) == 0 && scritti;
}

bool TogliNonRegolare(const QByteArray& nome)
{
    return !fileRegolare(nome) && (::unlink(nome.constData()) == 0 || errno == ENOENT);
}

bool RinominaSopra(const QString& nuovo, const QString& destinazione)
{
    const QByteArray nome = QFile::encodeName(nuovo);
    return sincronizza(nome, O_RDONLY) && rinomina(nome, destinazione);
}
