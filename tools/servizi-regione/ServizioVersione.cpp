/*
 * Answers a version query with four configured texts, after checking that the program and year
 * asked about are the expected ones.
 */
#include "ServizioVersione.h"

#include <QStringList>

RispostaVersione VersioneCorrente()
{
    const QString versione = QStringLiteral(QZ_VERSIONE_PROGRAMMA);
    return {versione, versione, QString(), QString()};
}

RispostaServizio RispostaDellaVersione(const RichiestaRicevuta& richiesta, const RispostaVersione& versione)
{
    if (richiesta.campo(QStringLiteral("applicativo")) != QLatin1String("QZ41VMK"))
        return RispostaServizio::Testo(QStringLiteral("ERRORE: applicativo non riconosciuto"));
    if (richiesta.campo(QStringLiteral("anno")) != QLatin1String("2018"))
        return RispostaServizio::Testo(QStringLiteral("ERRORE: anno del bando non riconosciuto"));
    // Empty pieces keep their place: "1.2", "1.3" and two empty texts give "1.2#1.3###".
    const QStringList pezzi = {versione.minima, versione.recente, versione.stato, versione.messaggio};
    return RispostaServizio::Testo(pezzi.join(u'#') + u'#');
}

void RegistraVersione(ServiziRegione& servizi, const RispostaVersione& versione)
{
    // The handler keeps its own copy of the version; registering again replaces the handler, and
    // so the answer.
    servizi.registraServizio(QStringLiteral("VERSIONE"), [versione](const RichiestaRicevuta& richiesta) {
        return RispostaDellaVersione(richiesta, versione);
    });
}
