#pragma once
// A record lock on a whole open file, held by its open file description: another opening
// of the file, in this process or on another workstation (network file systems carry
// such locks), meets it, and it goes when that description is closed or its process
// ends. The program holds with it what a start-up elsewhere must leave alone while it
// is in use: a backup's folder, a new file being written, a new key file.
//
// A file that a step makes and then holds so (F_WRLCK, taken right after its creation)
// is what a killed step left once nobody holds it and nothing has touched it for an
// hour: a step just starting, which has yet to take its lock, touched it less than
// that ago. The start-up's clean-up removes such files, and only those.
#include <QByteArray>

// Takes the lock (F_RDLCK or F_WRLCK) without waiting; false when another opening holds
// one it meets, or the file system takes no locks.
bool BloccaFile(int fd, short tipo);

// Nothing has touched the item open as `fd` (a file, a folder) for an hour.
bool IntoccatoDaUnOra(int fd);

// The file open as `fd` (for reading is enough) is a regular file that nobody holds and
// that nothing has touched for an hour.
bool Abbandonato(int fd);

// Removes the regular file at the name in the held folder when it is abandoned, and
// only while the name still holds the file judged. True when it was removed.
bool RimuoviFileAbbandonato(int cartella, const QByteArray& nome);
