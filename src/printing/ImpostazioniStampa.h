#pragma once
// The print's settings: the keys of section [Stampa] of the program's INI file, read
// without touching the section the shared INI object stands on.
#include <QString>

// The key's value; `predefinito` when the key or the file is missing.
QString ImpostazioneStampa(const QString& chiave, const QString& predefinito = QString());
