#include "NuovaDomanda.h"

#include "Connessione.h"
#include "DataEnvironment.h"

#include <utility>

namespace {

// Domande's operator block (columns 6 to 25) is copied from CorsiOper's columns 3 to
// 22, by position: the schema keeps the two runs of columns in the same order.
constexpr int PrimaColonnaBloccoDomande = 5;
constexpr int PrimaColonnaBloccoOperatore = 2;
constexpr int ColonneBloccoOperatore = 20;

// The legal seat's columns and the application's columns that receive them.
const std::pair<const char*, const char*> ColonneSedeLegale[] = {
    {"Componente", "Componente"},   {"TipoCompo", "TipoCompo"},     {"Denominazione", "DenominazioneSL"},
    {"CodComune", "CodComune"},     {"Cap", "Cap"},                 {"Indirizzo", "Indirizzo"},
    {"Tel", "Tel"},                 {"Fax", "Fax"},                 {"Cod_Quartiere", "Cod_Quartiere"},
    {"StatoEstero", "StatoEstero"}, {"CittaEstero", "CittaEstero"}, {"Email", "EMail"},
    {"Riferimento", "Riferimento"},
};

// Columns a new application starts with: the previous-application block empty, the
// first six attachments, the printed and the transmitted flag false.
const char* const ColonneTestoVuoto[] = {"A_DomPrece",  "A_GGPrece",   "A_MMPrece",      "A_AAAAPrece",
                                         "A_DomPROV",   "A_Direttiva", "A_AnnoDirettiva"};
const char* const ColonneFalse[] = {"Allega_1", "Allega_2", "Allega_3",        "Allega_4",
                                    "Allega_5", "Allega_6", "DomandaStampata", "DomandaTrasmessa"};

// INSERT ... SELECT of the whole new row: the number and the operator's identity as
// parameters, the operator block from its CorsiOper row, the legal seat (its first
// "SL" seat) from CorsiCompo.
QString sqlNuovaDomanda()
{
    const QStringList domande = CorsiDB().ColonneTabella(QStringLiteral("Domande"));
    const QStringList operatori = CorsiDB().ColonneTabella(QStringLiteral("CorsiOper"));
    if (domande.size() < PrimaColonnaBloccoDomande + ColonneBloccoOperatore
        || operatori.size() < PrimaColonnaBloccoOperatore + ColonneBloccoOperatore)
        throw ErroreStandard(ErrIndiceFuoriIntervallo);

    QStringList colonne = {"NumDoma", "GrupOpe", "Operatore", "PROV", "Domanda"};
    QStringList valori = {"?", "?", "?", "?", "?"};
    for (int i = 0; i < ColonneBloccoOperatore; ++i) {
        colonne << QuotaNome(domande.at(PrimaColonnaBloccoDomande + i));
        valori << "o." + QuotaNome(operatori.at(PrimaColonnaBloccoOperatore + i));
    }
    for (const auto& [sede, domanda] : ColonneSedeLegale) {
        colonne << QString::fromLatin1(domanda);
        valori << "s." + QString::fromLatin1(sede);
    }
    for (const char* colonna : ColonneTestoVuoto) {
        colonne << QString::fromLatin1(colonna);
        valori << QStringLiteral("''");
    }
    for (const char* colonna : ColonneFalse) {
        colonne << QString::fromLatin1(colonna);
        valori << QStringLiteral("0");
    }
    return "INSERT INTO Domande (" + colonne.join(", ") + ") SELECT " + valori.join(", ")
           + " FROM CorsiOper o LEFT JOIN CorsiCompo s ON s.GrupOpe = o.GrupOpe AND s.Operatore = o.Operatore"
             " AND s.Componente = (SELECT MIN(Componente) FROM CorsiCompo WHERE GrupOpe = o.GrupOpe"
             " AND Operatore = o.Operatore AND TipoCompo = 'SL')"
             " WHERE o.GrupOpe = ? AND o.Operatore = ?";
}

} // namespace

void InserisciRigaDomanda(std::int32_t numero, const QString& gruppo, qint64 operatore, const QString& provincia,
                          qint64 progressivo)
{
    const QVariantList parametri = {numero, gruppo, operatore, provincia, progressivo, gruppo, operatore};
    if (CorsiDB().Execute(sqlNuovaDomanda(), parametri) != 1)
        throw ErroreStandard(ErrNessunRecordCorrente);
}

bool CreaNuovaDomanda(std::int32_t numero, const QString& gruppo, qint64 operatore, const QString& provincia)
{
    Transazione transazione(CorsiDB());
    if (!CorsiDB().Scalare(QStringLiteral("SELECT 1 FROM Domande WHERE NumDoma = ?"), {numero}).isNull())
        return false;
    const QVariant ultima = CorsiDB().Scalare(
        QStringLiteral("SELECT MAX(Domanda) FROM Domande WHERE GrupOpe = ? AND Operatore = ? AND PROV = ?"),
        {gruppo, operatore, provincia});
    InserisciRigaDomanda(numero, gruppo, operatore, provincia, ultima.isNull() ? 1 : ultima.toLongLong() + 1);
    transazione.conferma();
    return true;
}
