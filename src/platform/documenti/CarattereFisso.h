#pragma once
// The fixed-pitch font of logs and reviews, where columns must line up.
#include <QFont>

// The first installed fixed-pitch family among the program's own choices (the fonts
// that setup installs), else the system's fixed font.
QFont CarattereFisso();
