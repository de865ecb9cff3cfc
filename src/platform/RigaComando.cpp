/*
 * Holds the command line as one text, empty until imposta sets it; the switch tests compare that
 * text at each call, and MsgDebug shows its box only when one of them matches.
 */
#include "RigaComando.h"

#include "MsgBox.h"

namespace {
QString& comando()
{
    static QString testo;
    return testo;
}
}

namespace RigaComando {

void imposta(const QStringList& argomentiSenzaProgramma)
{
    comando() = argomentiSenzaProgramma.join(QLatin1Char(' '));
}

QString Command()
{
    return comando();
}

bool Debug()
{
    return comando() == QLatin1String("DEBUG");
}

bool StampaSuFile()
{
    return comando() == QLatin1String("STAMPA_SU_FILE");
}

} // namespace RigaComando

void MsgDebug(const QString& testo)
{
    if (RigaComando::Debug() || RigaComando::StampaSuFile())
        MsgBox(testo, vbOKOnly);
}
