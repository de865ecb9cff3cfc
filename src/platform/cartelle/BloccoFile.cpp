/*
 * Judges a leftover file and removes its name, checking type, age and lock on one descriptor.
 */
#include "BloccoFile.h"

#include "CartellaAperta.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Seconds.
constexpr time_t EtaAbbandono = 60 * 60;

} // namespace

bool BloccaFile(int fd, short tipo)
{
    // Zero l_len covers the file however it grows; F_OFD_SETLK requires l_pid zero.
    struct flock blocco{};
    blocco.l_type = tipo;
    blocco.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &blocco) == 0;
}

bool IntoccatoDaUnOra(int fd)
{
    struct stat st{};
    // A modification time ahead of this clock gives a negative age, hence false.
    return ::fstat(fd, &st) == 0 && ::time(nullptr) - st.st_mtime > EtaAbbandono;
}

bool Abbandonato(int fd)
{
    struct stat st{};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IntoccatoDaUnOra(fd) && BloccaFile(fd, F_RDLCK);
}

bool RimuoviFileAbbandonato(int cartella, const QByteArray& nome)
{
    const int fd = ApriNellaCartella(cartella, nome, O_RDONLY);
    const bool rimosso = fd >= 0 && Abbandonato(fd) && StessaVoce(cartella, nome, fd)
        && ::unlinkat(cartella, nome.constData(), 0) == 0;
    // Closing drops the read lock Abbandonato took, so the removal happens under it.
    if (fd >= 0)
        ::close(fd);
    return rimosso;
}
