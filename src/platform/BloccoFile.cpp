/*
 * Sets or clears at once a lock from byte 0 with zero length, which reaches to whatever end the
 * file later has.
 */
#include "BloccoFile.h"

#include <cstdio>
#include <fcntl.h>

bool BloccaFile(int fd, short tipo)
{
    struct flock blocco{};
    blocco.l_type = tipo;
    blocco.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &blocco) == 0;
}
