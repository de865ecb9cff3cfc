#include "ServizioAggiornaDB.h"

#include "TestoWin1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {

const QString GruppoAbilitato = QStringLiteral("D");

struct Operatore {
    QString gruppo;
    int numero = 0;
    friend bool operator==(const Operatore&, const Operatore&) = default;
};

// Refused requests carry their reason.
struct Rifiuto {
    QString motivo;
};

// Field k of a '#'-record: the text between its (2k+1)-th and (2k+2)-th "#", trimmed.
QString campo(const QString& riga, int k)
{
    const QStringList parti = riga.split(u'#');
    const int indice = 2 * k + 1;
    return indice + 1 < parti.size() ? parti.at(indice).trimmed() : QString();
}

std::optional<Operatore> operatoreDelRecord(const QString& riga)
{
    bool numerico = false;
    const int numero = campo(riga, 1).toInt(&numerico);
    if (!numerico)
        return std::nullopt;
    return Operatore{campo(riga, 0), numero};
}

Operatore operatoreRichiesto(const QString& gruppo, const QString& numero)
{
    static const QRegularExpression intero(QStringLiteral("^[0-9]{1,9}$"));
    if (gruppo != GruppoAbilitato)
        throw Rifiuto{QStringLiteral("gruppo operatore ") + gruppo + QStringLiteral(" non abilitato")};
    if (!intero.match(numero).hasMatch())
        throw Rifiuto{QStringLiteral("codice operatore non valido: '") + numero + u'\''};
    return {gruppo, numero.toInt()};
}

QList<Operatore> operatoriRichiesti(const RichiestaRicevuta& richiesta)
{
    const auto& campi = richiesta.campi;
    if (campi.isEmpty())
        throw Rifiuto{QStringLiteral("nessun operatore richiesto")};
    QList<Operatore> richiesti;
    for (qsizetype i = 0; i < campi.size(); i += 2) {
        if (i + 1 >= campi.size() || campi[i].first != u"g" || campi[i + 1].first != u"c")
            throw Rifiuto{QStringLiteral("richiesta non valida: attese coppie g=gruppo&c=codice")};
        const Operatore operatore = operatoreRichiesto(campi[i].second, campi[i + 1].second);
        if (!richiesti.contains(operatore))
            richiesti << operatore;
    }
    return richiesti;
}

std::optional<QStringList> leggiRegistro(const QString& cartella, const QString& nome)
{
    bool letto = false;
    QStringList righe = LeggiRigheFile(QDir(cartella).filePath(nome), &letto);
    if (!letto)
        return std::nullopt;
    righe.removeIf([](const QString& riga) { return riga.trimmed().isEmpty(); });
    return righe;
}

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

void controllaPresenti(const QStringList& operatori, const QList<Operatore>& richiesti)
{
    for (const Operatore& richiesto : richiesti) {
        if (recordDi(operatori, {richiesto}).isEmpty())
            throw Rifiuto{QStringLiteral("operatore ") + richiesto.gruppo + u' ' + QString::number(richiesto.numero)
                          + QStringLiteral(" non presente nell'anagrafica regionale")};
    }
}

QString membro(const QString& nome, const QStringList& righe)
{
    QString testo = nome + QStringLiteral("\r\n");
    for (const QString& riga : righe)
        testo += riga + QStringLiteral("\r\n");
    return testo + QStringLiteral("EOF\r\n");
}

RispostaServizio registroNonDisponibile()
{
    return RispostaServizio::Html(QStringLiteral("<html><head><title>ERRORE</title></head><body><h1>ERRORE: "
                                                 "anagrafica regionale non disponibile</h1></body></html>"),
                                  500);
}

} // namespace

QString CartellaRegistroPredefinita()
{
    const QString dati = qEnvironmentVariable("QZ_DATA_DIR");
    if (!dati.isEmpty())
        return QDir(dati).filePath(QStringLiteral("registro"));
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../data/registro"));
}

RispostaServizio RispostaAggiornaDB(const RichiestaRicevuta& richiesta, const QString& cartella)
{
    const std::optional<QStringList> operatori = leggiRegistro(cartella, QStringLiteral("oper.tx1"));
    const std::optional<QStringList> sedi = leggiRegistro(cartella, QStringLiteral("compo.tx1"));
    if (!operatori || !sedi)
        return registroNonDisponibile();
    try {
        const QList<Operatore> richiesti = operatoriRichiesti(richiesta);
        controllaPresenti(*operatori, richiesti);
        return RispostaServizio::Testo(membro(QStringLiteral("oper.tx1"), recordDi(*operatori, richiesti))
                                       + membro(QStringLiteral("compo.tx1"), recordDi(*sedi, richiesti)));
    } catch (const Rifiuto& rifiuto) {
        return RispostaServizio::Testo(QStringLiteral("ERRORE: ") + rifiuto.motivo);
    }
}

void RegistraAggiornaDB(ServiziRegione& servizi, const QString& cartella)
{
    servizi.registraServizio(QStringLiteral("AGGIORNADB"), [cartella](const RichiestaRicevuta& richiesta) {
        return RispostaAggiornaDB(richiesta, cartella);
    });
}
