#pragma once
// The program's flushes to disk (fsync), each one counted. On a Multiutenza
// installation the program folder is often a network share, where every flush is slow
// and holds the window that asked for it: a step that writes several files of one folder
// asks for that folder's flush once (UnoScaricoPerCartella). The count lets a test see
// how many flushes a step makes; the tests add the database's own to it.
#include <QtGlobal>

#include <vector>

// Flushes the open file to disk; true when the system reports it written.
bool ScaricaFile(int fd);
// Flushes the open folder, so that the names just made or renamed in it are on disk;
// inside an UnoScaricoPerCartella the flush is left to its end.
void ScaricaCartella(int fd);
// One more flush made elsewhere (the database's own, which the tests count).
void ContaScarico();
// The flushes made since the program started.
quint64 ScarichiEseguiti();

// While it lives, each folder that ScaricaCartella is asked to flush is flushed once,
// when it ends. Within one thread the innermost one collects them.
class UnoScaricoPerCartella {
public:
    UnoScaricoPerCartella();
    ~UnoScaricoPerCartella();
    UnoScaricoPerCartella(const UnoScaricoPerCartella&) = delete;
    UnoScaricoPerCartella& operator=(const UnoScaricoPerCartella&) = delete;

private:
    friend void ScaricaCartella(int fd);
    void rinvia(int fd);
    void scarica();

    UnoScaricoPerCartella* prima_;
    std::vector<int> cartelle_; // descriptors of their own, one per folder
};
