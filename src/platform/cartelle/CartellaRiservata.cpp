#include "CartellaRiservata.h"

#include "CartellaDelProgramma.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr mode_t SoloProprietario = S_IRWXU;

// Anything put in it before it was closed to the others (a group-writable folder on a
// umask of 002) makes it no folder of the program's alone: only its mark stands there.
bool soloLaMarca(const CartellaAperta& cartella)
{
    return NomiIn(cartella).size() == 1;
}

} // namespace

CartellaAperta CreaCartellaRiservata(const CartellaAperta& padre, const QByteArray& nome)
{
    CartellaAperta fatta = CreaCartellaDelProgramma(padre, nome, false);
    if (!fatta.valida())
        return fatta;
    if (::fchmod(fatta.fd(), SoloProprietario) != 0 || !soloLaMarca(fatta)) {
        errno = EBUSY;
        return CartellaAperta();
    }
    return fatta;
}
