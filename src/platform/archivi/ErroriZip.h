#pragma once
// Italian texts for the failures of the zip library and of the system calls under it,
// so that a message box never shows the library's English. Each text starts in lower
// case: it follows a description of what failed ("Impossibile leggere l'archivio ...: ").
#include <QString>

#include <zip.h>

// The text of a libzip error code, as zip_open returns it.
QString DescrizioneErroreZip(int codiceZip);
// The text of a libzip error, with the system's reason for the codes that carry one
// (opening, reading, writing).
QString DescrizioneErroreZip(const zip_error_t* errore);

// The text of a system error number (errno).
QString DescrizioneErroreSistema(int errore);
