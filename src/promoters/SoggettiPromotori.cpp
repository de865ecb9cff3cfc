/*
 * Lists, adds, removes and copies the subjects of an application. The list goes through a shared
 * cursor, while the checks and the writes run SQL straight on the connection. Each write opens a
 * ScritturaDomanda on the application it changes and ends with conferma, which an error in the
 * statement skips.
 */
#include "SoggettiPromotori.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "Stato.h"

namespace {

// The operator is kept as text: blanks around it are dropped, " 42 " giving 42, and text that is
// no number gives 0.
std::int32_t operatoreDomanda()
{
    return std::int32_t(Stato::OperatoreDomanda.trimmed().toLongLong());
}

} // namespace

Recordset& ApriSoggetti(std::int32_t numDoma)
{
    Recordset& rs = DE().rs(QStringLiteral("QrySchedePromotoriSostenitori"));
    if (rs.aperto())
        rs.Close();
    rs.setSort(QStringLiteral("SogGrupOpe,SogOperatore"));
    rs.setFilter(QStringLiteral("NumDoma = ?"), {numDoma});
    rs.Open();
    return rs;
}

QList<ColonnaGriglia> ColonneSoggetti(bool conPromotore)
{
    QList<ColonnaGriglia> colonne = {{QStringLiteral("Gruppo"), QStringLiteral("SogGrupOpe"), {}},
                                     {QStringLiteral("Codice"), QStringLiteral("SogOperatore"), {}},
                                     {QStringLiteral("Denominazione soggetto"), QStringLiteral("SogDenominazione"), {}}};
    // Appended last, so the name keeps index 2, the value of ColonnaDenominazioneSoggetto, with or
    // without it.
    if (conPromotore)
        colonne.append({QStringLiteral("Promotore"), QStringLiteral("Promotore"), FormatoSiNo});
    return colonne;
}

void AggiungiSoggettoDomanda(const QString& gruppo, std::int32_t operatore)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    CorsiDB().Execute(QStringLiteral("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) "
                                     "VALUES (?, ?, ?, 0)"),
                      {Stato::NumDomaCorrente, gruppo, operatore});
    transazione.conferma();
}

void RimuoviSoggettoDomanda(const QVariant& numDoma, const QVariant& gruppo, const QVariant& operatore)
{
    // Opened on the application of the row being removed, taken from the arguments, not on the
    // current one.
    ScritturaDomanda transazione(std::int32_t(numDoma.toLongLong()));
    CorsiDB().Execute(
        QStringLiteral("DELETE FROM SchedePromotoriSostenitori WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ?"),
        {numDoma, gruppo, operatore});
    transazione.conferma();
}

bool SoggettoGiaSelezionato(const QString& gruppo, std::int32_t operatore)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM SchedePromotoriSostenitori "
                                       "WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ?"),
                        {Stato::NumDomaCorrente, gruppo, operatore})
               .toLongLong()
        > 0;
}

bool DomandaConSoggetti(std::int32_t numDoma)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM SchedePromotoriSostenitori WHERE NumDoma = ?"), {numDoma})
               .toLongLong()
        > 0;
}

QList<std::int32_t> DomandePrecedentiConSoggetti()
{
    // The current application is excluded, so it is not offered as its own source. EXISTS looks in
    // the saved query, not in the table that DomandaConSoggetti counts.
    const RisultatoQuery r = CorsiDB().Seleziona(
        QStringLiteral("SELECT d.NumDoma FROM Domande d WHERE d.GrupOpe = ? AND d.Operatore = ? AND d.NumDoma <> ? "
                       "AND EXISTS (SELECT 1 FROM QrySchedePromotoriSostenitori q WHERE q.NumDoma = d.NumDoma) "
                       "ORDER BY d.NumDoma"),
        {Stato::GrupOpeDomanda, operatoreDomanda(), Stato::NumDomaCorrente});
    QList<std::int32_t> numeri;
    for (const QVariantList& riga : r.righe)
        numeri << std::int32_t(riga.first().toLongLong());
    return numeri;
}

void ImportaSoggetti(std::int32_t da)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    // The first parameter is the new owner, the second the source: with 12 current and da 7, each
    // row of 7 is inserted again under 12. One statement copies them all, so a subject that 12
    // already has makes the whole copy fail on the table's key.
    CorsiDB().Execute(
        QStringLiteral("INSERT INTO SchedePromotoriSostenitori "
                       "(NumDoma, GrupOpe, Operatore, Corrispondenza, Email, Riferimento, Promotore) "
                       "SELECT ?, GrupOpe, Operatore, Corrispondenza, Email, Riferimento, Promotore "
                       "FROM SchedePromotoriSostenitori WHERE NumDoma = ? ORDER BY GrupOpe, Operatore"),
        {Stato::NumDomaCorrente, da});
    transazione.conferma();
}
