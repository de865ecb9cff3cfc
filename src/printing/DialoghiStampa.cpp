#include "DialoghiStampa.h"

#include "DataEnvironment.h"
#include "General.h"
#include "Stato.h"

namespace {

constexpr int LunghezzaNomeSede = 30;
const QString Separatore = QStringLiteral(" - ");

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
    if (sedi.aperto())
        sedi.Close();
    sedi.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
    sedi.Open();
    QStringList voci;
    for (; !sedi.Eof(); sedi.MoveNext()) {
        const auto campo = [&](const char* nome) { return NonNull_Str(sedi.Value(QLatin1String(nome))); };
        voci << campo("Componente") + Separatore + campo("Denominazione").left(LunghezzaNomeSede) + Separatore
                + campo("TipoCompo") + Separatore + campo("Indirizzo");
    }
    sedi.Close();
    sedi.clearFilter();
    return voci;
}

int SecondiIntervallo(const QString& testo)
{
    qsizetype cifre = 0;
    while (cifre < testo.size() && testo.at(cifre).isDigit() && testo.at(cifre).unicode() < 128)
        ++cifre;
    return testo.left(cifre).toInt();
}
