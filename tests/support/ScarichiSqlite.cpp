// The database's own flushes join the program's count (ScarichiSuDisco) in every test:
// each flush of a database or journal file, and each flush of the folder that SQLite
// makes after creating a journal. When a test's application starts, a counting copy of
// SQLite's file layer becomes the default one, before the test opens any database; the
// program itself opens its databases with SQLite's own. A SQLite that does not take it
// opens its databases all the same, uncounted.
#include "ScarichiSuDisco.h"

#include <QCoreApplication>

#include <sqlcipher/sqlite3.h>

#include <array>

namespace {

// The file methods of the system's files, each with a counting flush in its own copy.
struct MetodiContati {
    const sqlite3_io_methods* originali = nullptr;
    sqlite3_io_methods contati{};
};
std::array<MetodiContati, 4> metodi;

sqlite3_vfs* sistema = nullptr; // the system's own, which does the work
sqlite3_vfs contata{};

using AperturaCartella = int (*)(const char*, int*);
AperturaCartella aperturaCartella = nullptr;

// The system's methods of a file that points at their counting copy.
const sqlite3_io_methods* originaliDi(const sqlite3_file* file)
{
    for (const MetodiContati& m : metodi)
        if (&m.contati == file->pMethods)
            return m.originali;
    return nullptr;
}

int scaricaContando(sqlite3_file* file, int modi)
{
    ContaScarico();
    return originaliDi(file)->xSync(file, modi);
}

// The copy of the file's methods that counts; none when the table is full.
const sqlite3_io_methods* contati(const sqlite3_io_methods* originali)
{
    for (MetodiContati& m : metodi) {
        if (m.originali == originali)
            return &m.contati;
        if (!m.originali) {
            m.originali = originali;
            m.contati = *originali;
            m.contati.xSync = scaricaContando;
            return &m.contati;
        }
    }
    return nullptr;
}

// The file keeps its methods' other entries: only the table it points at changes.
int apriContando(sqlite3_vfs*, const char* nome, sqlite3_file* file, int modi, int* modiUscita)
{
    const int rc = sistema->xOpen(sistema, nome, file, modi, modiUscita);
    if (rc == SQLITE_OK && file->pMethods && file->pMethods->xSync)
        if (const sqlite3_io_methods* m = contati(file->pMethods))
            file->pMethods = m;
    return rc;
}

// SQLite opens a folder only to flush it.
int apriCartellaContando(const char* percorso, int* fd)
{
    const int rc = aperturaCartella(percorso, fd);
    if (rc == SQLITE_OK)
        ContaScarico();
    return rc;
}

bool imposta()
{
    sistema = sqlite3_vfs_find(nullptr);
    if (!sistema || sistema->iVersion < 3 || !sistema->xGetSystemCall || !sistema->xSetSystemCall)
        return false;
    aperturaCartella = reinterpret_cast<AperturaCartella>(sistema->xGetSystemCall(sistema, "openDirectory"));
    if (aperturaCartella)
        sistema->xSetSystemCall(sistema, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(apriCartellaContando));
    contata = *sistema;
    contata.pNext = nullptr;
    contata.zName = "qz-scarichi-contati";
    contata.xOpen = apriContando;
    return sqlite3_vfs_register(&contata, 1) == SQLITE_OK;
}

// SQLite can be initialised only after the program has set its log, while it loads:
// the counting layer is set once the test's application is made.
void contaScarichiSqlite()
{
    [[maybe_unused]] static const bool impostata = imposta();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(contaScarichiSqlite)
