/*
 * Runs two stages over the operators' file, which share aggiornaOgniOperatore and differ in what
 * they do with a record. The first inserts or rewrites the operator and copies it to the registry
 * of promoters. The second looks up the legal seat for operators that have none, so it needs both
 * the operators and their seats to be stored already.
 */
#include "AggiornaOperatori.h"

#include "SedeLegale.h"
#include "StadiAggiornamento.h"

namespace {

const QString FraseOperatori = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");
const QString OperatoriVuoto = QStringLiteral(
    "ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare risulta vuoto. "
    "Impossibile continuare l'operazione di aggiornamento.");

// An empty value of the file never clears a stored one.
ColonneRiga riscrittura(const CampiAnagrafici& c)
{
    // The identity columns are taken as they come; the test for empty values starts with the ones
    // after them.
    ColonneRiga colonne = ColonneIdentitaOperatore(c);
    for (const auto& colonna : ColonneAnagraficaOperatore(c)) {
        if (!colonna.second.toString().isEmpty())
            colonne << colonna;
    }
    // The guard comes before the call because a blank economic activity makes the conversion fail,
    // as it does for a new operator.
    if (!c.spogliato(12).isEmpty())
        colonne << ColonnaAttivitaEconomica(c);
    return colonne;
}

void aggiornaOperatore(const CampiAnagrafici& c, const QString& tabella)
{
    const ColonneRiga chiave = ChiaveOperatore(c);
    if (RigaPresente(tabella, chiave))
        AggiornaRiga(tabella, chiave, riscrittura(c));
    else
        InserisciRiga(tabella,
                      ColonneIdentitaOperatore(c) + ColonneAnagraficaOperatore(c) + ColonnaAttivitaEconomica(c));
    CopiaOperatoreNeiPromotori(c);
}

void aggiornaCorrispondenza(const CampiAnagrafici& c, const QString& tabella)
{
    const ColonneRiga chiave = ChiaveOperatore(c);
    const RisultatoQuery riga = SelezionaRighe(tabella, {QStringLiteral("Corrispondenza")}, chiave, {});
    // Checked before first() is used, which needs at least one row.
    if (riga.righe.isEmpty())
        throw ErroreStandard(ErrNessunRecordCorrente);
    const QVariant attuale = riga.righe.first().first();
    // Null and 0 both mean that no seat is assigned. A stored 3 is left alone, so running the
    // stage again touches only the operators still without one.
    if (!attuale.isNull() && attuale.toLongLong() != 0)
        return;
    const QString sede = TrovaSedeLegale(c.testo(0, 1), c.numero(1), QStringLiteral("aggiornamento"));
    AggiornaRiga(tabella, chiave, {{QStringLiteral("Corrispondenza"), sede.toLongLong()}});
}

bool aggiornaOgniOperatore(const QString& stadio, const QString& percorso,
                           const std::function<void(const CampiAnagrafici&)>& scrivi)
{
    return EseguiStadio(stadio, FraseOperatori, [&] {
        // The empty-file box is reached only when no record was counted; its result is then the
        // stage's.
        return PerOgniRecord(percorso, scrivi) > 0 || FileSenzaRecord(OperatoriVuoto);
    });
}

} // namespace

bool AggCorsiOper(const QString& PercorsoFile, const QString& NomeTabella)
{
    return aggiornaOgniOperatore(QStringLiteral("AggCorsiOper"), PercorsoFile,
                                 [&](const CampiAnagrafici& c) { aggiornaOperatore(c, NomeTabella); });
}

bool AggCorsiOperCorrisp(const QString& PercorsoFile, const QString& NomeTabella)
{
    return aggiornaOgniOperatore(QStringLiteral("AggCorsiOperCorrisp"), PercorsoFile,
                                 [&](const CampiAnagrafici& c) { aggiornaCorrispondenza(c, NomeTabella); });
}
