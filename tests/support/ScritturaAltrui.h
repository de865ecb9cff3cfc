#pragma once
// The database held for writing by another workstation: a second connection to the same
// file keeps a write transaction open, as a workstation in the middle of its own save,
// until it lets go. Meanwhile CorsiDB waits only a moment for the lock, so that a write
// of the program fails at once as busy.
#include "Connessione.h"

class ScritturaAltrui {
public:
    // Takes the lock of the database CorsiDB has open, shared (Ambiente::apriDBCondiviso).
    ScritturaAltrui();
    // The other workstation's transaction ends, nothing written: the lock is free.
    void rilascia();

private:
    Connessione altra_;
};
