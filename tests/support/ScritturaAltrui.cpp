/*
 * Holds a transaction on CorsiDB's file through a second connection, and cuts CorsiDB's own wait
 * for locks to 50 ms.
 */
#include "ScritturaAltrui.h"

#include "DataEnvironment.h"

#include <sqlcipher/sqlite3.h>

namespace {

constexpr int AttesaBreveMs = 50;

} // namespace

ScritturaAltrui::ScritturaAltrui()
{
    altra_.Open(CorsiDB().percorso(), ModoApertura::LetturaScrittura);
    altra_.BeginTrans();
    sqlite3_busy_timeout(CorsiDB().handle(), AttesaBreveMs);
}

void ScritturaAltrui::rilascia()
{
    altra_.RollbackTrans();
}
