#include "FileSqliteSenzaCollegamenti.h"

#include "FileSostitutivo.h"

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>

#include <cstring>

namespace {

using AperturaDiSistema = int (*)(const char*, int, int);
AperturaDiSistema aperturaDiSistema = nullptr;

bool finisceCon(const char* percorso, const char* fine)
{
    const std::size_t lp = std::strlen(percorso);
    const std::size_t lf = std::strlen(fine);
    return lp >= lf && std::strcmp(percorso + lp - lf, fine) == 0;
}

// A file SQLite may make, or one of the journals beside a database, which are made by
// whichever workstation writes first: never a file the user chose to link elsewhere.
bool fileFattoDaSqlite(const char* percorso, int modi)
{
    return (modi & O_CREAT) || finisceCon(percorso, "-journal") || finisceCon(percorso, "-wal")
        || finisceCon(percorso, "-shm");
}

int apriSenzaCollegamenti(const char* percorso, int modi, int permessi)
{
    if (!fileFattoDaSqlite(percorso, modi))
        return aperturaDiSistema(percorso, modi | O_NONBLOCK, permessi);
    RimuoviNonRegolare(QByteArray(percorso));
    return aperturaDiSistema(percorso, modi | O_NOFOLLOW | O_NONBLOCK, permessi);
}

bool impostaApertura()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
        return false;
    aperturaDiSistema = reinterpret_cast<AperturaDiSistema>(vfs->xGetSystemCall(vfs, "open"));
    return aperturaDiSistema
        && vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(apriSenzaCollegamenti))
        == SQLITE_OK;
}

} // namespace

bool FileSqliteSenzaCollegamenti()
{
    static const bool impostata = impostaApertura();
    return impostata;
}
