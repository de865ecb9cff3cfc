/*
 * Reads through its own clsFileINI, which takes only the file name from the shared object.
 */
#include "ImpostazioniStampa.h"

#include "Stato.h"
#include "clsFileINI.h"

QString ImpostazioneStampa(const QString& chiave, const QString& predefinito)
{
    clsFileINI ini;
    ini.setNomeFile(FileINI().NomeFile());
    ini.setSezione(QStringLiteral("Stampa"));
    return ini.Leggi(chiave, predefinito);
}
