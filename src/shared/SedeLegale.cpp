/*
 * Finds an operator's legal seat with a direct query and copies its number into the Corrispondenza
 * column of two tables. AggiornaCorrispondenza walks the operators, asks TrovaSedeLegale for each
 * and writes both tables before the next one. A missing registry row leaves by exception; a
 * missing seat during installation ends the program from inside the lookup.
 */
#include "SedeLegale.h"

#include "DataEnvironment.h"
#include "MsgBox.h"
#include "Programma.h"

#include <optional>

namespace {

// A caller may have left the shared seat recordset open or filtered: it ends closed
// and unfiltered.
void chiudiSediCondivise()
{
    Recordset& sedi = DE().rs(QStringLiteral("CorsiCompo"));
    if (sedi.aperto())
        sedi.Close();
    sedi.clearFilter();
}

[[noreturn]] void fermaPerSedeLegaleMancante(const QString& gruppo, std::int32_t operatore)
{
    MsgBox(QStringLiteral("Manca la sede legale dell'Operatore ") + gruppo + QStringLiteral(" - ") +
               QString::number(operatore) + QStringLiteral(". Impossibile utilizzare il programma."),
           vbCritical, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    // Ending rolls back a pending transaction; the removal must outlast it, or the
    // operators of a pending load would come back without it.
    CorsiDB().RollbackTrans();
    CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiOper"));
    Programma::Fine();
}

void scriviCorrispondenza(const QString& tabella, const QVariant& gruppo, const QVariant& operatore,
                          qint64 sede)
{
    const qint64 cambiate = CorsiDB().Execute(
        QStringLiteral("UPDATE %1 SET Corrispondenza = ? WHERE GrupOpe = ? AND Operatore = ?").arg(tabella),
        {sede, gruppo, operatore});
    // An UPDATE that matches no row is no database error, so the row count is the only sign that
    // the operator is missing from the table. The exception skips the conferma of the caller's
    // loop.
    if (cambiate == 0)
        throw ErroreStandard(ErrNessunRecordCorrente);
}

} // namespace

QString TrovaSedeLegale(const QString& gruppo, std::int32_t operatore, const QString& contesto)
{
    chiudiSediCondivise();
    const QVariant sede = CorsiDB().Scalare(
        QStringLiteral("SELECT Componente FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL' "
                       "ORDER BY Componente"),
        {gruppo, operatore});
    if (!sede.isNull())
        return sede.toString();
    // The call does not return, so the "0" below is reached only in the other contexts.
    if (contesto == QLatin1String("Installazione"))
        fermaPerSedeLegaleMancante(gruppo, operatore);
    return QStringLiteral("0");
}

void AggiornaCorrispondenza(const QString& contesto)
{
    // Inside the caller's transaction when there is one (the installation's load).
    std::optional<Transazione> transazione;
    // Only a transaction opened here is confirmed here; when the caller has one, confirming it
    // stays with the caller.
    if (!CorsiDB().inTransazione())
        transazione.emplace(CorsiDB());
    const RisultatoQuery operatori =
        CorsiDB().Seleziona(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper ORDER BY GrupOpe, Operatore"));
    for (const QVariantList& op : operatori.righe) {
        const QVariant& gruppo = op.at(0);
        const QVariant& operatore = op.at(1);
        // Outside the installation an operator without a seat is not skipped: its "0" becomes the
        // number 0 and is written to both tables.
        const qint64 sede =
            TrovaSedeLegale(gruppo.toString(), std::int32_t(operatore.toLongLong()), contesto).toLongLong();
        scriviCorrispondenza(QStringLiteral("CorsiOper"), gruppo, operatore, sede);
        scriviCorrispondenza(QStringLiteral("PromotoriSostenitori_Oper"), gruppo, operatore, sede);
    }
    if (transazione)
        transazione->conferma();
}
