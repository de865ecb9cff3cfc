#include "SostituzioneFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool sincronizza(const QString& percorso, int modo)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), modo | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool SostituisciFile(const QString& nuovo, const QString& destinazione)
{
    if (!sincronizza(nuovo, O_RDONLY))
        return false;
    if (std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(destinazione).constData()) != 0)
        return false;
    // The new name itself reaches the disk with its folder; a failure here leaves the
    // rename done, which is what the caller asked for.
    sincronizza(QFileInfo(destinazione).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}
