/*
 * Builds the help-desk text as one string from the operator held in Stato and the workstation
 * details the caller passes in.
 */
#include "RiepilogoAssistenza.h"

#include "Stato.h"

#include <QStringList>

QString RiepilogoAssistenza(const QString& sistemaOperativo, const QString& versioneBrowser, const QString& memoria)
{
    // The list has ten entries; a two-line sistemaOperativo and a four-line memoria bring the text
    // to 10 + 1 + 3 = 14 lines.
    return QStringList{QStringLiteral("RICHIESTA ASSISTENZA"),
                       QString(),
                       "Operatore: " + Stato::GrupOpeDomanda + " - " + Stato::OperatoreDomanda + "    "
                           + Stato::DenominazioneOPDomanda,
                       QString(),
                       QStringLiteral("Sistema Operativo: "),
                       sistemaOperativo,
                       versioneBrowser,
                       QString(),
                       QStringLiteral("Stato della Memoria:"),
                       memoria}
        .join(QStringLiteral("\r\n"));
}
