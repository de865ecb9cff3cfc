#pragma once
// What the file system of a test's folder can hold, found by trying it there: a network
// file system holds less than a local disk (through sshfs no pipe, no file without a
// name, no link given to another account, no exchange of two names, no count of a
// file's names, and another account works there as the one that mounted it, if at all). A test row that
// needs one of them is skipped with the reason where the folder cannot hold it
// (SALTA_SE_NON_TIENE), and only that row.
#include <QString>

enum class Tiene {
    Pipe,                // mkfifo
    FileSenzaNome,       // open(O_TMPFILE)
    CollegamentoAltrui,  // a link of the user's given to another account (lchown)
    ScambioDiNomi,       // renameat2(RENAME_EXCHANGE)
    ScrittureAltrui,     // another account's writes kept as its own (as root only, in a
                         // folder every account reaches: QDir::tempPath())
    NomiContati,         // a file's count of names (st_nlink)
};

// Empty when the folder holds it; otherwise why not, as the system told it.
QString NonTiene(const QString& cartella, Tiene cosa);

#define SALTA_SE_NON_TIENE(cartella, cosa)                          \
    do {                                                            \
        const QString perche_ = NonTiene((cartella), (cosa));       \
        if (!perche_.isEmpty())                                     \
            QSKIP(qPrintable(perche_));                             \
    } while (false)
