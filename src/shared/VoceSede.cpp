#include "VoceSede.h"

QString CodiceSedeVoce(const QString& voce)
{
    return voce.section(SeparatoreVoceSede, 0, 0).trimmed();
}
