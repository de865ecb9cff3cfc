#pragma once
// A folder the program made or took (CartellaDelProgramma) for a step that cannot go on
// without it: held, or the error the user is told why it was not.
#include "CartellaDelProgramma.h"

#include <QString>

// `tenuta` as made or taken for the folder at `percorso`; when it is not held, throws
// ErroreVB numbered `numero` with the reason (MotivoCartellaNonTenuta) by the errno
// the making or taking left.
CartellaTenuta TenutaOErrore(CartellaTenuta tenuta, const QString& percorso, long numero);
