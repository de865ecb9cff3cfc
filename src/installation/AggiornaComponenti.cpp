/*
 * Turns the records of a seat file into updates or inserts on the table the caller names.
 * AggCorsiCompo picks a column builder from the table's name and hands it to scriviSede, which
 * looks up the record's key and asks the builder for the list that suits the write. Both builders
 * start from colonneSede and add the fields where their layouts differ. In the layout of the
 * operators' seats, the record then also goes to CopiaComponenteNeiPromotori, inside the same
 * stage.
 */
#include "AggiornaComponenti.h"

#include "StadiAggiornamento.h"

namespace {

const QString TabellaSoggetti = QStringLiteral("PromotoriSostenitori_Compo");
const QString FraseComponenti = QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I");
const QString ComponentiVuoto = QStringLiteral(
    "ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti da aggiornare risulta vuoto. "
    "Impossibile continuare l'operazione di aggiornamento.");
const QString SediSoggettiVuoto = QStringLiteral(
    "ATTENZIONE: il file Componenti.txt contenente le anagrafiche dei Componenti dei soggetti Promotosi "
    "Sostenitori da aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento.");

enum class Scrittura { Inserimento, Riscrittura };

// A rewrite stores the number whole, and only when the field is not blank.
void telefono(ColonneRiga& colonne, const QString& colonna, const CampiAnagrafici& c, int k, Scrittura s)
{
    if (s == Scrittura::Inserimento)
        colonne.append({colonna, c.telefono(k, 10)});
    else if (!c.testo(k, 10).isEmpty())
        colonne.append({colonna, c.telefono(k)});
}

// The columns of both layouts.
ColonneRiga colonneSede(const CampiAnagrafici& c, Scrittura s)
{
    // The key columns lead the list because an insert needs them; in a rewrite they are set to the
    // values the row was found by.
    ColonneRiga colonne = ChiaveComponente(c)
        + ColonneRiga{{QStringLiteral("TipoCompo"), c.testo(3, 2)},
                      {QStringLiteral("Denominazione"), c.testo(4, 100)},
                      {QStringLiteral("CodComune"), c.testo(5, 6)}};
    if (s == Scrittura::Inserimento)
        colonne.append({QStringLiteral("Cap"), c.testo(6, 5)});
    else
        AggiungiSeNonVuoto(colonne, QStringLiteral("Cap"), c.testo(6, 5));
    // The address is written in both cases, so an empty one in the file replaces the stored one,
    // unlike the postal code above.
    colonne.append({QStringLiteral("Indirizzo"), c.testo(7, 50)});
    telefono(colonne, QStringLiteral("Tel"), c, 9, s);
    telefono(colonne, QStringLiteral("Fax"), c, 11, s);
    return colonne;
}

ColonneRiga colonneComponente(const CampiAnagrafici& c, Scrittura s)
{
    ColonneRiga colonne = colonneSede(c, s);
    if (s == Scrittura::Inserimento) {
        // This layout has no field for Email and Riferimento: a new row starts with them empty,
        // and the rewrite branch leaves them out so that stored values survive.
        colonne += ColonneRiga{{QStringLiteral("Cod_Quartiere"), c.valoreIniziale(12)},
                               {QStringLiteral("StatoEstero"), c.testo(13, 30)},
                               {QStringLiteral("CittaEstero"), c.testo(14, 30)},
                               {QStringLiteral("Email"), QString()},
                               {QStringLiteral("Riferimento"), QString()}};
    } else {
        if (!c.spogliato(12).isEmpty())
            colonne.append({QStringLiteral("Cod_Quartiere"), c.valoreIniziale(12)});
        AggiungiSeNonVuoto(colonne, QStringLiteral("StatoEstero"), c.testo(13, 30));
        AggiungiSeNonVuoto(colonne, QStringLiteral("CittaEstero"), c.testo(14, 30));
    }
    colonne.append({QStringLiteral("ID_ATECO_2007"), c.valoreIniziale(15)});
    return colonne;
}

// With no district field, the positions after 11 differ from colonneComponente: the foreign state
// is field 12 instead of 13, the economic activity 16 instead of 15. The kind of write matters
// only inside colonneSede; the optional columns are left out when blank even for a new row.
ColonneRiga colonneSedeSoggetto(const CampiAnagrafici& c, Scrittura s)
{
    ColonneRiga colonne = colonneSede(c, s);
    AggiungiSeNonVuoto(colonne, QStringLiteral("StatoEstero"), c.testo(12, 30));
    AggiungiSeNonVuoto(colonne, QStringLiteral("CittaEstero"), c.testo(13, 30));
    AggiungiSeNonVuoto(colonne, QStringLiteral("Email"), c.testo(14, 80));
    AggiungiSeNonVuoto(colonne, QStringLiteral("Riferimento"), c.testo(15, 30));
    colonne.append({QStringLiteral("ID_ATECO_2007"), c.valoreIniziale(16)});
    return colonne;
}

using Colonne = ColonneRiga (*)(const CampiAnagrafici&, Scrittura);

// The look-up is made anew for each record, so a key that occurs twice in the file is inserted the
// first time and rewritten the second.
void scriviSede(const CampiAnagrafici& c, const QString& tabella, Colonne colonne)
{
    const ColonneRiga chiave = ChiaveComponente(c);
    if (RigaPresente(tabella, chiave))
        AggiornaRiga(tabella, chiave, colonne(c, Scrittura::Riscrittura));
    else
        InserisciRiga(tabella, colonne(c, Scrittura::Inserimento));
}

} // namespace

bool AggCorsiCompo(const QString& PercorsoFile, const QString& NomeTabella)
{
    // The comparison is exact and case-sensitive; a name that differs in one letter's case selects
    // the other layout.
    const bool soggetti = NomeTabella == TabellaSoggetti;
    return EseguiStadio(QStringLiteral("AggCorsiCompo"), FraseComponenti, [&] {
        const qint64 record = PerOgniRecord(PercorsoFile, [&](const CampiAnagrafici& c) {
            if (soggetti) {
                scriviSede(c, NomeTabella, colonneSedeSoggetto);
                return;
            }
            scriviSede(c, NomeTabella, colonneComponente);
            CopiaComponenteNeiPromotori(c);
        });
        // FileSenzaRecord is called only when the count is 0, and its result becomes the stage's.
        return record > 0 || FileSenzaRecord(soggetti ? SediSoggettiVuoto : ComponentiVuoto);
    }, soggetti ? AlFallimento::Conserva : AlFallimento::Annulla);
}
