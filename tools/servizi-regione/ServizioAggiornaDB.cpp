/*
 * Turns a form of group and number pairs into the matching records of two registry lists.
 * PacchettoDelRegistro hands both lists to a callback, which parses the form into distinct
 * operators, checks each one against the first list and then filters both lists with the same
 * operators. A bad request leaves any of these steps by throwing RichiestaRifiutata, so records
 * are chosen only once the whole form has been accepted.
 */
#include "ServizioAggiornaDB.h"

#include "RegistroRegionale.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {

const QString GruppoAbilitato = QStringLiteral("D");

struct Operatore {
    QString gruppo;
    int numero = 0;
    // QList::contains relies on this: group and number must both match.
    friend bool operator==(const Operatore&, const Operatore&) = default;
};

// A record whose second field is not an integer gives no operator, so the selection skips it
// instead of failing.
std::optional<Operatore> operatoreDelRecord(const QString& riga)
{
    bool numerico = false;
    const int numero = CampoRecord(riga, 1).toInt(&numerico);
    if (!numerico)
        return std::nullopt;
    return Operatore{CampoRecord(riga, 0), numero};
}

Operatore operatoreRichiesto(const QString& gruppo, const QString& numero)
{
    // Nine digits reach at most 999999999, which fits an int, so the toInt below cannot overflow.
    static const QRegularExpression intero(QStringLiteral("^[0-9]{1,9}$"));
    if (gruppo != GruppoAbilitato)
        throw RichiestaRifiutata{QStringLiteral("gruppo operatore ") + gruppo + QStringLiteral(" non abilitato")};
    if (!intero.match(numero).hasMatch())
        throw RichiestaRifiutata{QStringLiteral("codice operatore non valido: '") + numero + u'\''};
    return {gruppo, numero.toInt()};
}

QList<Operatore> operatoriRichiesti(const RichiestaRicevuta& richiesta)
{
    const auto& campi = richiesta.campi;
    if (campi.isEmpty())
        throw RichiestaRifiutata{QStringLiteral("nessun operatore richiesto")};
    QList<Operatore> richiesti;
    for (qsizetype i = 0; i < campi.size(); i += 2) {
        // The size is tested first, so a form with an odd number of fields is refused before
        // campi[i + 1] is read.
        if (i + 1 >= campi.size() || campi[i].first != u"g" || campi[i + 1].first != u"c")
            throw RichiestaRifiutata{QStringLiteral("richiesta non valida: attese coppie g=gruppo&c=codice")};
        const Operatore operatore = operatoreRichiesto(campi[i].second, campi[i + 1].second);
        // Numbers are compared after conversion: c=7 and c=007 are one operator.
        if (!richiesti.contains(operatore))
            richiesti << operatore;
    }
    return richiesti;
}

// Walks the registry, not the request, so the registry's order holds and an operator with several
// records keeps them all.
QStringList recordDi(const QStringList& registro, const QList<Operatore>& richiesti)
{
    QStringList scelti;
    for (const QString& riga : registro) {
        const std::optional<Operatore> operatore = operatoreDelRecord(riga);
        if (operatore && richiesti.contains(*operatore))
            scelti << riga;
    }
    return scelti;
}

// Looks up one operator at a time so that the refusal can name the first one missing, in request
// order. Only the first list is checked: an operator without seats is accepted.
void controllaPresenti(const QStringList& operatori, const QList<Operatore>& richiesti)
{
    for (const Operatore& richiesto : richiesti) {
        if (recordDi(operatori, {richiesto}).isEmpty())
            throw RichiestaRifiutata{QStringLiteral("operatore ") + richiesto.gruppo + u' '
                                     + QString::number(richiesto.numero)
                                     + QStringLiteral(" non presente nell'anagrafica regionale")};
    }
}

} // namespace

RispostaServizio RispostaAggiornaDB(const RichiestaRicevuta& richiesta, const QString& cartella)
{
    return PacchettoDelRegistro(cartella, QStringLiteral("oper.tx1"), QStringLiteral("compo.tx1"),
                                [&](const QStringList& operatori, const QStringList& sedi) {
                                    const QList<Operatore> richiesti = operatoriRichiesti(richiesta);
                                    controllaPresenti(operatori, richiesti);
                                    return RecordScelti{recordDi(operatori, richiesti), recordDi(sedi, richiesti)};
                                });
}

void RegistraAggiornaDB(ServiziRegione& servizi, const QString& cartella)
{
    // The folder is captured by value because the handler outlives this call.
    servizi.registraServizio(QStringLiteral("AGGIORNADB"), [cartella](const RichiestaRicevuta& richiesta) {
        return RispostaAggiornaDB(richiesta, cartella);
    });
}
