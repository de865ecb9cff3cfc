#pragma once
// The completeness check of the current application before a draft print and before the
// send window: what the sections have stored, tested in a fixed order, the first failure
// told with the section to correct. Last it refuses a text that the transmission file
// cannot carry (TestoNelRecord), naming its section and field: the send window's final
// print locks the application, which could then never be sent. The main menu's wait panel and progress bar show
// while it runs. An application printed in final form passes untested.
namespace Completezza {

// True when the print or the send may go on; false once the user has been told why not.
// An error of the database asks Retry or Cancel ("IniMisura"); Cancel ends the program.
bool ControllaDomanda();

} // namespace Completezza
