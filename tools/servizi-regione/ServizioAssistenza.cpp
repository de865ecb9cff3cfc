/*
 * Accepts a help request only when its field names are exactly the expected list and its program
 * code matches, then echoes the contact and telephone in the acknowledgement.
 */
#include "ServizioAssistenza.h"

#include <QStringList>

namespace {

const QStringList Campi = {"fr", "su", "g", "c", "d", "cp", "so", "ie", "mem", "tel", "rif", "prb", "ap"};

QStringList nomiRicevuti(const RichiestaRicevuta& richiesta)
{
    QStringList nomi;
    for (const auto& [nome, valore] : richiesta.campi)
        nomi << nome;
    return nomi;
}

} // namespace

RispostaServizio RispostaAssistenza(const RichiestaRicevuta& richiesta)
{
    // One list comparison covers missing, extra, repeated and misplaced names, as well as letter
    // case. Values are not looked at. Once it passes, each name occurs once, so campo(), which
    // takes the first match, has only one to find.
    if (nomiRicevuti(richiesta) != Campi)
        return RispostaServizio::Testo(QStringLiteral("ERRORE: la richiesta deve contenere i campi ")
                                       + Campi.join(QStringLiteral(", ")) + QStringLiteral(", in quest'ordine"));
    if (richiesta.campo(QStringLiteral("ap")) != QLatin1String("QZ41VMK"))
        return RispostaServizio::Testo(QStringLiteral("ERRORE: applicativo non riconosciuto"));
    return RispostaServizio::Testo(QStringLiteral("Richiesta di assistenza ricevuta: il servizio assistenza "
                                                  "contatterà ")
                                   + richiesta.campo(QStringLiteral("rif")) + QStringLiteral(" al numero ")
                                   + richiesta.campo(QStringLiteral("tel")) + u'.');
}

void RegistraAssistenza(ServiziRegione& servizi)
{
    servizi.registraServizio(QStringLiteral("ASSISTENZA"), RispostaAssistenza);
}
