#pragma once
// The program's start-up: the checks of the INI file, the reading of the installation's
// settings with the opening of the database, the reference-data steps, the restore of
// the current application and the frame. Every fatal condition ends the program after
// a titled critical message.
#include <functional>

// The whole start-up, in order: splash, ControllaFileINI, Inizializza, the decoding
// tables and the first-run installation (when registered), the current application,
// the frame. Registers Inizializza for the database restore.
void AvviaProgramma();

// Ends the program when QZ41VMK.INI is missing from the program folder or cannot be
// read (leaving it untouched); points the shared INI object at it; reads
// [Installazione] Tipo, asking for the installation settings (and storing them) when
// it is empty, and ends the program when it is neither "StandAlone" nor "Multiutenza".
void ControllaFileINI();

// Reads the settings, opens CorsiDB in the installation's mode, re-binds the commands,
// sets the help file, loads the main menu (once) and derives the server's address.
// Callable again at any time (after a restore of the database): it closes an open
// connection first and does not load the main menu again. Ends the program on failure.
void Inizializza();

// Empties [BaseDati] Database, [BaseDati] NFileDB and [Installazione] Tipo, in this
// order, so that the next start asks for the installation again.
void AzzeraImpostazioniINI();

// The reference-data steps of the start-up: the decoding-table update and the
// first-run installation, run in this order after Inizializza. Unset steps are skipped.
void ImpostaPassiDatiRiferimento(std::function<void()> aggiornaTabelleDecodifica,
                                 std::function<void()> installaBaseDati);
