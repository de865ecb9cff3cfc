#pragma once
// The rotating copies of the database that a SERVER workstation keeps in the program
// folder: backup.001, backup.002 and backup.003, written in turn, with one marker file
// (001.lst, 002.lst or 003.lst) naming the newest. Each copy has the key that opens it
// beside it (backup.001.key, ...).

// Run by the main menu's unload. Does nothing unless [Installazione] Versione, read
// from the INI file now, is exactly "SERVER". Otherwise copies the database at
// PercorsoDB into the next copy and moves the marker. The copy is the database file's
// bytes under a read transaction (encrypted with the database's own key, consistent
// even while other workstations write), written as a new file beside its name
// (FileSostitutivo): through CorsiDB when it is open, else through a connection of its
// own opened for the copy. Any failure is shown ("Errore nella copia di riserva")
// and ends the rotation; nothing is thrown.
void CopiaDiRiserva();
