/*
 * Returns the version text that the QZ_VERSIONE_PROGRAMMA macro fixes at compile time.
 */
#include "VersioneProgramma.h"

QString VersioneProgramma()
{
    return QStringLiteral(QZ_VERSIONE_PROGRAMMA);
}
