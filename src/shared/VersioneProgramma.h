#pragma once
// The program's version, as the splash, the prints' heading and the server's version
// check show it.
#include <QString>

// The program's version: major "." minor "." revision, each a plain integer.
QString VersioneProgramma();
