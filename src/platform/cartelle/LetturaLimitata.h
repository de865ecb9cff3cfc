#pragma once
// Reading the files the program finds at its own names (the key, the INI file, the help,
// the data files and logs, the print templates). On a Multiutenza installation any
// account of the group can put a pipe, a device, a folder or a huge file at such a name:
// a reader must neither wait for a writer that never comes nor take in more than the
// file can hold. So a file is opened without waiting, must be a
// regular file on its descriptor, and is read up to the largest size its kind can have;
// anything else is a file that cannot be read, at once. The name is opened in the folder
// that really holds it (Collocazione, which the folders themselves tell, before the INI
// is read): where another account may change names (the shared program folder, a folder
// the group may write) neither a link at the name nor a folder on the way that has
// become a link is followed, as it could lead the reader to another account's file;
// the user's own links, where no other account can change them, are.
#include "Collocazione.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace LetturaLimitata {

// The largest size of each kind of file, well above what a real one holds.
constexpr qint64 MassimoChiave = 256;               // 64 hex digits, a line end, blanks
constexpr qint64 MassimoINI = 4 * 1024 * 1024;      // settings of a few KiB
constexpr qint64 MassimoGuida = 16 * 1024 * 1024;   // the help pages
constexpr qint64 MassimoModello = 16 * 1024 * 1024; // a print template
constexpr qint64 MassimoRighe = 64 * 1024 * 1024;   // a data file, a downloaded list, a log

// The regular file at the name, opened with `flag` (O_RDONLY, O_RDWR), without waiting,
// closed on exec; -1 with errno set otherwise (EINVAL for anything but a regular file,
// ELOOP for a refused link).
int ApriRegolare(const QString& percorso, int flag);

enum class Esito { Letto, Mancante, Illeggibile };

struct Lettura {
    Esito esito = Esito::Illeggibile;
    QByteArray byte;
    bool letta() const { return esito == Esito::Letto; }
};

// The whole file, when it is a regular file of at most `massimo` bytes. Mancante when
// nothing stands at the name, or a followed link leads to nothing; a link refused is
// Illeggibile, whatever it leads to.
Lettura Leggi(const QString& percorso, qint64 massimo);

// The same for the file the caller made and holds open as `fd`, read from its start
// (DallInizio), never by a name; the caller's descriptor stays open.
Lettura LeggiTenuto(int fd, qint64 massimo);

// Whether the file at the name would be read by Leggi, without reading it.
bool Leggibile(const QString& percorso, qint64 massimo);

// A file read as Leggi reads it, its folder and its descriptor kept, so that whether the
// name still holds what was read is told without walking the path again: the file read
// is changed in place (its size or times differ), or another item stands at its name
// (the file read is held open, so no new file can take its identity), or something
// stands where nothing did. A file reached through a link, one that could not be read,
// or a folder that could not be reached is taken as changed at every ask.
class FileTenuto {
public:
    FileTenuto() = default;
    FileTenuto(const QString& percorso, qint64 massimo);
    ~FileTenuto();
    FileTenuto(FileTenuto&& altro) noexcept;
    FileTenuto& operator=(FileTenuto&& altro) noexcept;
    FileTenuto(const FileTenuto&) = delete;
    FileTenuto& operator=(const FileTenuto&) = delete;

    const Lettura& lettura() const { return lettura_; }
    bool cambiato() const;

private:
    Collocazione dove_;
    int fd_ = -1;
    struct stat st_{};
    Lettura lettura_;
};

} // namespace LetturaLimitata
