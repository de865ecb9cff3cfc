/*
 * Writes, reads back and finds the rows of two similar tables through a recordset the caller owns.
 * An `ElencoRighe` names the columns, so the same code serves both tables. Adding and modifying
 * share `scriviRiga` and differ only in the `AddNew` before it; each write opens a
 * `ScritturaDomanda` first and confirms it last. `ProgreCorrente` and `VaiARiga` let a caller note
 * a row and return to it.
 */
#include "RigheIterStrumenti.h"

#include "ChiaveCorso.h"
#include "DomandaStampata.h"
#include "NumeriItaliani.h"
#include "Recordset.h"
#include "Stato.h"

namespace {

constexpr int CifreNumero = 4;
// A decimal of up to 15 significant digits survives the trip through a double: 0.1 comes back as
// "0.1", where 17 digits would show 0.10000000000000001.
constexpr int CifreSignificative = 15;

// The six columns that tie a row to the course shown, in the order they are written.
void scriviColonneCorso(Recordset& rs, const QString& corso)
{
    const ChiaveCorso chiave = ChiaveRigheCorso(corso);
    rs.SetValue(QStringLiteral("NumDoma"), chiave.NumDoma);
    rs.SetValue(QStringLiteral("TLR"), chiave.TLR);
    rs.SetValue(QStringLiteral("SedeInteressata"), chiave.SedeInteressata);
    rs.SetValue(QStringLiteral("Corso"), chiave.Corso);
    rs.SetValue(QStringLiteral("GrupOpe"), Stato::GrupOpeDomanda);
    // The operator is held as text; it is trimmed and converted, and text that is not a number
    // gives 0.
    rs.SetValue(QStringLiteral("Operatore"), Stato::OperatoreDomanda.trimmed().toLongLong());
}

void scriviRiga(Recordset& rs, const ElencoRighe& elenco, const QString& corso, const RispostaRiga& risposta)
{
    scriviColonneCorso(rs, corso);
    rs.SetValue(elenco.colonnaDescrizione, DescrizioneRiga(risposta.descrizione, elenco.lunghezzaDescrizione));
    // `value(i)` gives an empty text when fewer numbers than columns were passed, where `at(i)`
    // would be out of range.
    for (int i = 0; i < elenco.colonneNumeri.size(); ++i)
        rs.SetValue(elenco.colonneNumeri.at(i), NumeroRiga(risposta.numeri.value(i)));
    rs.Update();
}

} // namespace

const ElencoRighe& RigheIter()
{
    static const ElencoRighe elenco{QStringLiteral("CorsiIter"), QStringLiteral("Argomento"), 75,
                                    {QStringLiteral("Ore_Teo"), QStringLiteral("Ore_Pra"), QStringLiteral("Ore_FAD")}};
    return elenco;
}

const ElencoRighe& RigheStrumenti()
{
    static const ElencoRighe elenco{QStringLiteral("CorsiStrum"), QStringLiteral("Descrizione"), 85,
                                    {QStringLiteral("Quant")}};
    return elenco;
}

QString DescrizioneRiga(const QString& risposta, int lunghezza)
{
    // Trimming comes before the cut, so leading blanks use up none of the length: with 5, "
    // abcdefg" gives "ABCDE".
    return risposta.trimmed().left(lunghezza).toUpper();
}

double NumeroRiga(const QString& risposta)
{
    // The decimal point counts among the four characters: "12.75" is cut to "12.7" and gives 12.7.
    return NumeriIt::Val(risposta.trimmed().left(CifreNumero));
}

QString TestoNumeroRiga(const QVariant& valore)
{
    if (valore.isNull())
        return QString();
    // Does not depend on the system's locale and drops trailing zeros: 2.50 gives "2.5", 8.0 gives
    // "8".
    return QString::number(valore.toDouble(), 'g', CifreSignificative);
}

RispostaRiga RispostaMemorizzata(const Recordset& rs, const ElencoRighe& elenco)
{
    RispostaRiga risposta{rs.Value(elenco.colonnaDescrizione).toString(), {}};
    // Follows the column order, so each number has the index `scriviRiga` expects when the row is
    // written back.
    for (const QString& colonna : elenco.colonneNumeri)
        risposta.numeri << TestoNumeroRiga(rs.Value(colonna));
    return risposta;
}

void AggiungiRiga(Recordset& rs, const ElencoRighe& elenco, const QString& corso, const RispostaRiga& risposta)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    rs.AddNew();
    scriviRiga(rs, elenco, corso, risposta);
    // Reached only when `Update` has returned: an exception before it leaves the transaction
    // unconfirmed.
    transazione.conferma();
}

void ModificaRiga(Recordset& rs, const ElencoRighe& elenco, const QString& corso, const RispostaRiga& risposta)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    // Without an `AddNew`, the values go to the row the recordset stands on, so the caller must
    // have placed it there.
    scriviRiga(rs, elenco, corso, risposta);
    transazione.conferma();
}

void EliminaRiga(Recordset& rs)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    rs.Delete();
    transazione.conferma();
}

qint64 ProgreCorrente(const Recordset& rs)
{
    return rs.Value(QStringLiteral("Progre")).toLongLong();
}

bool VaiARiga(Recordset& rs, qint64 progre)
{
    if (rs.RecordCount() == 0)
        return false;
    // `Find` searches onwards from the current row, so without this move earlier rows would be
    // missed.
    rs.MoveFirst();
    return rs.Find(QStringLiteral("Progre"), QStringLiteral("="), progre);
}
