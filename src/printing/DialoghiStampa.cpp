/*
 * Turns a caller's title, the stored seats and a typed interval into values for the print dialogs.
 * The functions share no state of their own; only VociSediConCorsi reads the database.
 */
#include "DialoghiStampa.h"

#include "DataEnvironment.h"
#include "Stato.h"
#include "VoceSede.h"

namespace {

constexpr int LunghezzaNomeSede = 30;

} // namespace

std::optional<TitoliStampa> TitoliPerStampa(const QString& titoloStampa)
{
    if (titoloStampa == QLatin1String("Stampa Bozza"))
        return TitoliStampa{QStringLiteral("Stampa Bozza"), QStringLiteral("Stampa della bozza della domanda."), 8000};
    if (titoloStampa == QLatin1String("Stampa Definitivo"))
        return TitoliStampa{QStringLiteral("Stampa Originale, Copia"),
                            QStringLiteral("Stampa del modulo di domanda originale e in copia."), 9000};
    return std::nullopt;
}

QStringList VociSediConCorsi()
{
    Recordset& sedi = DE().rs(QStringLiteral("QryCompoCorsi"));
    // The shared recordset may still be open, for instance after an earlier call that raised
    // midway.
    if (sedi.aperto())
        sedi.Close();
    sedi.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
    sedi.Open();
    QStringList voci;
    for (; !sedi.Eof(); sedi.MoveNext()) {
        voci << VoceSede(sedi.Value(QStringLiteral("Componente")), sedi.Value(QStringLiteral("Denominazione")),
                         sedi.Value(QStringLiteral("TipoCompo")), sedi.Value(QStringLiteral("Indirizzo")),
                         LunghezzaNomeSede);
    }
    sedi.Close();
    // Otherwise the next user of QryCompoCorsi would inherit this application's filter.
    sedi.clearFilter();
    return voci;
}

int SecondiIntervallo(const QString& testo)
{
    qsizetype cifre = 0;
    // isDigit also accepts other scripts' digits; the limit of 128 keeps ASCII ones. "15 sec"
    // gives 15, "-5" gives 0.
    while (cifre < testo.size() && testo.at(cifre).isDigit() && testo.at(cifre).unicode() < 128)
        ++cifre;
    // toInt gives 0 for an empty text and for a number too large for an int.
    return testo.left(cifre).toInt();
}
