/*
 * Numbers, stores, rewrites, deletes, counts and lists the course rows of CorsiProp, and totals
 * the hours of a course's iter. Numbering and pick-list share one recordset, which is opened
 * filtered on the current seat and afterwards closed and unfiltered; the other functions send
 * their statements straight to CorsiDB(). Each writing function opens a ScritturaDomanda before
 * its statement and calls conferma() as its last step, so an exception or early return on the way
 * leaves the write unconfirmed. Column values travel as a list in the order of ColonneScritte.
 */
#include "ArchivioCorsi.h"

#include "ColonneCorso.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "PassiRoutine.h"
#include "Stato.h"

namespace {

constexpr int LunghezzaCodice = 4;

// The placeholders are filled by position from valoriSede(), so both must change together.
const QString CondizioneSede = QStringLiteral("NumDoma = ? AND SedeInteressata = ? AND TLR = ?");

// The values of CondizioneSede: the current application, seat and plan.
QVariantList valoriSede()
{
    return {Stato::NumDomaCorrente, SedeCorrente(), Stato::TLRCorrente};
}

// rsCorsiProp on the courses of the current application, seat and plan, in code order.
Recordset& apriCorsiDellaSede()
{
    Recordset& rs = DE().rs(QStringLiteral("CorsiProp"));
    // A run that failed halfway can leave the shared recordset open; closing it here lets a retry
    // start afresh with the filter and sort set below.
    if (rs.aperto())
        rs.Close();
    rs.setFilter(CondizioneSede, valoriSede());
    // prossimoCodice relies on this order: codes are four digits with leading zeros, so text order
    // is also numeric order and the last row holds the highest code.
    rs.setSort(QStringLiteral("NumDoma,SedeInteressata,Corso"));
    rs.Open();
    return rs;
}

void chiudiCorsiDellaSede(Recordset& rs)
{
    rs.Close();
    rs.clearFilter();
}

int indiceColonna(const QString& nome)
{
    return int(ColonneScritte().indexOf(nome));
}

// The last course "0012" gives 13 and so "0013"; with no rows ultimo stays 0 and the result is
// "0001". Errors pass to the caller, which decides whether an error box is shown.
QString prossimoCodice()
{
    Recordset& rs = apriCorsiDellaSede();
    qint64 ultimo = 0;
    if (!rs.Eof()) {
        rs.MoveLast();
        ultimo = rs.Value(QStringLiteral("Corso")).toString().toLongLong();
    }
    chiudiCorsiDellaSede(rs);
    return RiempiZeri(ultimo + 1, LunghezzaCodice);
}

// Expects one value per name in ColonneScritte, in the same order, since the placeholders are
// built from that list.
void scriviNuovaRiga(const QVariantList& colonne)
{
    QStringList nomi;
    QStringList segnaposto;
    for (const QString& c : ColonneScritte()) {
        nomi << QuotaNome(c);
        segnaposto << QStringLiteral("?");
    }
    CorsiDB().Execute(QStringLiteral("INSERT INTO CorsiProp (%1) VALUES (%2)")
                          .arg(nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                      colonne);
}

} // namespace

QString ProgrCorso()
{
    QString codice;
    EseguiConRiprovaOFine(QStringLiteral("ProgrCorso"), [&] { codice = prossimoCodice(); });
    return codice;
}

bool CodiceCorsoAmmesso(const QString& codice)
{
    if (codice.size() != LunghezzaCodice)
        return false;
    // Compares with the plain characters 0 to 9, so digits of other scripts are refused. "0042"
    // passes; "42" and "10000" already fail on their length.
    for (const QChar c : codice)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString InserisciNuovoCorso(QVariantList colonne)
{
    // Must be read before the next line opens a transaction, or it could not tell whether the
    // caller already had one.
    const bool parteDiUnaTransazione = CorsiDB().inTransazione();
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    const QString codice = parteDiUnaTransazione ? prossimoCodice() : ProgrCorso();
    if (!CodiceCorsoAmmesso(codice))
        return QString();
    // The list was taken by value, so the caller's copy keeps its own Corso.
    colonne[indiceColonna(QStringLiteral("Corso"))] = codice;
    scriviNuovaRiga(colonne);
    transazione.conferma();
    return codice;
}

void InserisciRigaCorso(const QVariantList& colonne)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    scriviNuovaRiga(colonne);
    transazione.conferma();
}

void AggiornaRigaCorso(const QVariantList& colonne)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    // Same order as the placeholders of ChiaveCorso::condizione(), because these values are bound
    // last, by position. The other 27 of the 31 columns become assignments and are bound first.
    const QStringList chiave = {"NumDoma", "TLR", "SedeInteressata", "Corso"};
    QStringList assegnazioni;
    QVariantList parametri;
    for (int i = 0; i < ColonneScritte().size(); ++i) {
        if (chiave.contains(ColonneScritte().at(i)))
            continue;
        assegnazioni << QuotaNome(ColonneScritte().at(i)) + QStringLiteral(" = ?");
        parametri << colonne.at(i);
    }
    for (const QString& c : chiave)
        parametri << colonne.at(indiceColonna(c));
    const qint64 scritte = CorsiDB().Execute(QStringLiteral("UPDATE CorsiProp SET %1 WHERE %2")
                                                 .arg(assegnazioni.join(QStringLiteral(", ")),
                                                      ChiaveCorso::condizione()),
                                             parametri);
    // No row matched the key, so the course is gone; throwing here skips conferma().
    if (scritte == 0)
        throw ErroreStandard(ErrRigaNonTrovata);
    transazione.conferma();
}

bool EliminaCorso(const ChiaveCorso& chiave)
{
    ScritturaDomanda transazione(chiave.NumDoma);
    const bool eliminato =
        CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiProp WHERE ") + ChiaveCorso::condizione(), chiave.valori())
        > 0;
    transazione.conferma();
    return eliminato;
}

bool CountCorsi()
{
    bool piuDiUno = false;
    // Two rows answer the question: the seat's rows are neither read whole nor counted.
    EseguiConRiprovaOFine(QStringLiteral("CountCorsi"), [&] {
        // With five courses the inner query stops at two rows, and 2 > 1 gives true; with one
        // course the count is 1 and the answer false.
        piuDiUno = CorsiDB()
                       .Scalare(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM CorsiProp WHERE ") + CondizioneSede
                                    + QStringLiteral(" LIMIT 2)"),
                                valoriSede())
                       .toLongLong()
            > 1;
    });
    return piuDiUno;
}

QStringList VociCorsiDellaSede()
{
    Recordset& rs = apriCorsiDellaSede();
    QStringList voci;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        voci << rs.Value(QStringLiteral("Corso")).toString() + QStringLiteral(" ")
                + NonNull_Str(rs.Value(QStringLiteral("DenCorso")));
    chiudiCorsiDellaSede(rs);
    return voci;
}

OreIter SommeOreIter(std::int32_t numDoma, qint64 sede, const QString& corso)
{
    const RisultatoQuery r = CorsiDB().Seleziona(
        QStringLiteral("SELECT TOTAL(Ore_Teo), TOTAL(Ore_Pra), TOTAL(Ore_FAD) FROM CorsiIter "
                       "WHERE NumDoma = ? AND SedeInteressata = ? AND Corso = ?"),
        {numDoma, sede, corso});
    // An aggregate without GROUP BY returns exactly one row, so first() finds one even for a
    // course with no iter rows; TOTAL then yields 0.0 where SUM would yield null.
    const QVariantList& somme = r.righe.first();
    return {somme.at(0).toDouble(), somme.at(1).toDouble(), somme.at(2).toDouble()};
}
