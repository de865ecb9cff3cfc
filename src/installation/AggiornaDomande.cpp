/*
 * Refreshes the copies of operator and seat data held in the applications, in two passes of one
 * stage: the operators' file, then the seats'. For each record, domande reads the matching
 * applications with the stored values that decide what may be filled, and datiOperatore or
 * datiSede builds the columns for one application from the record and those values. Printed
 * applications are diverted to the log through annota instead of being updated.
 */
#include "AggiornaDomande.h"

#include "FileTesto.h"
#include "StadiAggiornamento.h"
#include "TestoWin1252.h"

namespace {

const QString FraseOperatori = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");
const QString Domande = QStringLiteral("Domande");

// A stored text that is null or empty.
bool vuoto(const QVariant& memorizzato)
{
    // Nothing is trimmed or converted to a number: a stored 0 reads as "0" and counts as filled,
    // and so does a text of blanks.
    return memorizzato.isNull() || memorizzato.toString().isEmpty();
}

// The applications of a key, in number order, with the stored columns a refresh looks at.
struct DomandaDaAggiornare {
    // The map is keyed by column name. A name that was not read gives an invalid QVariant, which
    // counts as null, so a column missing from the list passed to domande would look empty and be
    // overwritten.
    qint64 numero = 0;
    bool stampata = false;
    QVariantMap memorizzati;
};

QList<DomandaDaAggiornare> domande(const ColonneRiga& chiave, const QStringList& colonne)
{
    // The number and the printed flag come first, so extra column i sits at position i + 2: with
    // Cap, Tel and Fax, Tel (i = 1) is riga.at(3). The rows are gathered in a list before the
    // caller starts updating the same table.
    const RisultatoQuery righe = SelezionaRighe(
        Domande, QStringList{QStringLiteral("NumDoma"), QStringLiteral("DomandaStampata")} + colonne, chiave,
        {QStringLiteral("NumDoma")});
    QList<DomandaDaAggiornare> elenco;
    for (const QVariantList& riga : righe.righe) {
        DomandaDaAggiornare d{riga.at(0).toLongLong(), riga.at(1).toBool(), {}};
        for (qsizetype i = 0; i < colonne.size(); ++i)
            d.memorizzati.insert(colonne.at(i), riga.at(i + 2));
        elenco << d;
    }
    return elenco;
}

// A log that cannot be written raises an error and so fails the stage, rather than skipping an
// application without notice. The log is a file outside the database transaction: lines already
// written stay there when the stage is rolled back.
void annota(const QString& log, const QString& riga)
{
    if (!ScriviRigheFile(log, {riga}, true))
        throw ErroreStandard(ErrAccessoFile, log);
}

// Starts with a blank because it is joined straight after the application's number: group A and
// number 12 give " dell'Operatore A-12".
QString operatoreNelLog(const CampiAnagrafici& c)
{
    return QStringLiteral(" dell'Operatore ") + c.testo(0, 1) + QStringLiteral("-") + c.grezzo(1);
}

// ---- Operator data ------------------------------------------------------------------

ColonneRiga datiOperatore(const CampiAnagrafici& c, const DomandaDaAggiornare& d)
{
    ColonneRiga colonne = ChiaveOperatore(c)
        + ColonneRiga{{QStringLiteral("DenominazioneOp"), c.testo(2, 100)},
                      {QStringLiteral("TipoOper"), c.testo(3, 2)},
                      {QStringLiteral("CodFisc"), c.testo(4, 16)}};
    // The stored value wins here: the file's is taken only where the application has none.
    for (const auto& colonna : ColonneAnagraficaOperatore(c)) {
        if (vuoto(d.memorizzati.value(colonna.first)))
            colonne << colonna;
    }
    // Tested for null alone, not with vuoto, so a stored empty text also stays. Field 12 is
    // converted to a number only when it is needed.
    if (d.memorizzati.value(QStringLiteral("AttEcono")).isNull())
        colonne.append({QStringLiteral("AttEcono"), c.numero(12)});
    return colonne;
}

void aggiornaDatiOperatore(const CampiAnagrafici& c, const QString& log)
{
    // These names must cover what datiOperatore looks up in memorizzati; AttEcono is added by hand
    // because it is tested separately there.
    const QStringList letti = NomiColonne(ColonneAnagraficaOperatore(c)) << QStringLiteral("AttEcono");
    for (const DomandaDaAggiornare& d : domande(ChiaveOperatore(c), letti)) {
        if (d.stampata) {
            annota(log, QStringLiteral("- Proposta N. ") + QString::number(d.numero) + operatoreNelLog(c)
                            + QStringLiteral(" non aggiornata perchè bloccata (stampata in definitivo)"));
            continue;
        }
        // The update goes by application number and not by operator, since two applications of one
        // operator can have different gaps and so get different columns.
        AggiornaRiga(Domande, {{QStringLiteral("NumDoma"), d.numero}}, datiOperatore(c, d));
    }
}

// ---- Legal-seat data ----------------------------------------------------------------

// Postal code, telephone and fax: only where the application's are empty.
ColonneRiga contattiSede(const CampiAnagrafici& c)
{
    // Used twice: aggiornaDatiSede takes the names to know what to read, datiSede the values to
    // fill in.
    return {{QStringLiteral("Cap"), c.testo(6, 5)},
            {QStringLiteral("Tel"), c.testo(9, 10)},
            {QStringLiteral("Fax"), c.testo(11, 10)}};
}

ColonneRiga datiSede(const CampiAnagrafici& c, const DomandaDaAggiornare& d)
{
    ColonneRiga colonne = {{QStringLiteral("Componente"), c.numero(2)},
                           {QStringLiteral("TipoCompo"), c.testo(3, 2)},
                           {QStringLiteral("DenominazioneSL"), c.testo(4, 100)}};
    // From here two opposite rules alternate: for these columns a non-empty value of the file
    // replaces the stored one, while the contacts below give way to what is stored.
    AggiungiSeNonVuoto(colonne, QStringLiteral("CodComune"), c.testo(5, 6));
    AggiungiSeNonVuoto(colonne, QStringLiteral("Indirizzo"), c.testo(7, 50));
    for (const auto& colonna : contattiSede(c)) {
        if (vuoto(d.memorizzati.value(colonna.first)))
            colonne << colonna;
    }
    if (!c.spogliato(12).isEmpty())
        colonne.append({QStringLiteral("Cod_Quartiere"), c.valoreIniziale(12)});
    AggiungiSeNonVuoto(colonne, QStringLiteral("StatoEstero"), c.testo(13, 30));
    AggiungiSeNonVuoto(colonne, QStringLiteral("CittaEstero"), c.testo(14, 30));
    return colonne;
}

void aggiornaDatiSede(const CampiAnagrafici& c, const QString& log)
{
    // The key includes the seat number, so an application that names another seat of the same
    // operator is not touched.
    for (const DomandaDaAggiornare& d : domande(ChiaveComponente(c), NomiColonne(contattiSede(c)))) {
        if (d.stampata) {
            annota(log, QStringLiteral("- Dati relativi alla sede legale della Proposta N. ")
                            + QString::number(d.numero) + operatoreNelLog(c)
                            + QStringLiteral(" non aggiornati perchè bloccati (proposta sostituita o stampata in "
                                             "definitivo)"));
            continue;
        }
        AggiornaRiga(Domande, {{QStringLiteral("NumDoma"), d.numero}}, datiSede(c, d));
    }
}

} // namespace

bool AggDomandeOper(const QString& PercorsoLog)
{
    // Both passes share one stage, so a failure among the seats also undoes the operators'
    // changes. The record counts are ignored.
    return EseguiStadio(QStringLiteral("AggDomandeOper"), FraseOperatori, [&] {
        PerOgniRecord(PercorsoNelProgramma(QStringLiteral("oper.tx1")),
                      [&](const CampiAnagrafici& c) { aggiornaDatiOperatore(c, PercorsoLog); });
        PerOgniRecord(PercorsoNelProgramma(QStringLiteral("compo.tx1")),
                      [&](const CampiAnagrafici& c) { aggiornaDatiSede(c, PercorsoLog); });
        return true;
    });
}
