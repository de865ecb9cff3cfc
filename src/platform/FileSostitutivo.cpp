#include "FileSostitutivo.h"

#include "AccessoInstallazione.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int TentativiNome = 100;
constexpr mode_t PermessiNuovoFile = 0666; // less the user's umask, as any new file
constexpr mode_t PermessiFileDiLavoro = 0600;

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

// A missing file is created with the installation's access; an existing one keeps its own.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte)
{
    constexpr int modo = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
    int fd = AccessoInstallazione::CreaFile(percorso, modo, PermessiNuovoFile);
    if (fd < 0 && errno == EEXIST)
        fd = ::open(QFile::encodeName(percorso).constData(), modo);
    if (fd < 0)
        return false;
    const bool scritti = scriviTutto(fd, byte);
    return ::close(fd) == 0 && scritti;
}

bool RinominaSopra(const QString& nuovo, const QString& destinazione)
{
    const QByteArray nome = QFile::encodeName(nuovo);
    return sincronizza(nome, O_RDONLY) && rinomina(nome, destinazione);
}
