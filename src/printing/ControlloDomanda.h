#pragma once
// The completeness check of the current application before a draft print and before the
// send window: what the sections have stored, tested in a fixed order, the first failure
// told with the section to correct. Last it tests every text that the transmission file
// carries (TestiTrasmessi) and refuses one holding what the file cannot carry
// (TestoNelRecord), naming its section, its field and which it found, the "#" or a line
// break: the send window's final print locks the application, which could then never be
// sent. It refuses only what the user can mend: a text no window lets him edit (copied
// from the registry, or a key the program gives) goes on one line and passes. The main
// menu's wait panel and progress bar show while it runs. An application printed in
// final form passes untested.
namespace Completezza {

// True when the print or the send may go on; false once the user has been told why not.
// An error of the database asks Retry or Cancel ("IniMisura"); Cancel ends the program.
bool ControllaDomanda();

} // namespace Completezza
