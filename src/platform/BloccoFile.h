#pragma once
// A record lock on a whole open file, held by its open file description: another opening
// of the file, in this process or on another workstation (network file systems carry
// such locks), meets it, and it goes when that description is closed or its process
// ends. The program holds with it what a start-up elsewhere must leave alone while it
// is in use: a backup's folder, a new file being written.

// Takes the lock (F_RDLCK or F_WRLCK) without waiting; false when another opening holds
// one it meets, or the file system takes no locks.
bool BloccaFile(int fd, short tipo);
