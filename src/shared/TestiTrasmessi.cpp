/*
 * Holds the lists of transmitted texts as constant records, each built the first time its function
 * is called and then shared by reference for the rest of the run. TestiRecord::testo finds a
 * column within one record, and NonModificabile puts the same question to several records.
 * TestiDellaDomanda gathers the records that have one row per application.
 */
#include "TestiTrasmessi.h"

#include <algorithm>

namespace {

// The lists copy these strings when they are first asked for, so no static object of another
// source file may ask for them before these are built.
const QString Domande = QStringLiteral("Domande");
const QString Sezione11 = QStringLiteral("Nella Sezione 1.1 - Soggetto Proponente");
const QString SedeLegale = QStringLiteral("Nella Scheda Sede Legale");
const QString Sezione2 = QStringLiteral("Nella Sezione 2 - Piano Formativo");
const QString Sezione3 = QStringLiteral("Nella Sezione 3 - Corsi Proposti");
// A text no window lets the user edit: copied from the registry, or a key the program gives.
const QString NessunaFinestra;

} // namespace

// The names come out in the order of the list, so values selected with them line up with the
// entries of testi by position.
QStringList TestiRecord::colonne() const
{
    QStringList nomi;
    for (const TestoTrasmesso& t : testi)
        nomi << t.colonna;
    return nomi;
}

// The writer asks for every field of every course by the name the list writes: that
// exact name is looked for first, as it is the cheaper comparison.
const TestoTrasmesso* TestiRecord::testo(const QString& colonna) const
{
    auto trovato =
        std::find_if(testi.begin(), testi.end(), [&](const TestoTrasmesso& t) { return t.colonna == colonna; });
    if (trovato == testi.end())
        trovato = std::find_if(testi.begin(), testi.end(), [&](const TestoTrasmesso& t) {
            // Reached only when no name matches exactly: "legnome" misses in the first search and
            // finds "LegNome" here.
            return t.colonna.compare(colonna, Qt::CaseInsensitive) == 0;
        });
    // The pointer leads into this record's own vector: it holds while the record lives and testi
    // is not changed, which for the shared lists below means the rest of the run.
    return trovato == testi.end() ? nullptr : &*trovato;
}

const TestiRecord& TestiTestata()
{
    static const TestiRecord record{Domande, {{"GrupOpe", "GRUPPO DELL'OPERATORE", NessunaFinestra}}};
    return record;
}

const TestiRecord& TestiAttuatore()
{
    // The date of birth travels as three texts, each with its own name, so that a message can
    // point at the day, the month or the year alone.
    static const TestiRecord record{
        Domande,
        {{"TipoOper", "TIPO OPERATORE", NessunaFinestra},
         {"CodFisc", "CODICE FISCALE", NessunaFinestra},
         {"LegNome", "LEGALE RAPPRESENTANTE", Sezione11},
         {"LegComNasc", "COMUNE DI NASCITA DEL LEGALE RAPPRESENTANTE", Sezione11},
         {"LegProvNasc", "PROVINCIA DI NASCITA DEL LEGALE RAPPRESENTANTE", Sezione11},
         {"LegGGNasc", "GIORNO DI NASCITA DEL LEGALE RAPPRESENTANTE", Sezione11},
         {"LegMMNasc", "MESE DI NASCITA DEL LEGALE RAPPRESENTANTE", Sezione11},
         {"LegAAAANasc", "ANNO DI NASCITA DEL LEGALE RAPPRESENTANTE", Sezione11},
         {"ContDesBanca", "BANCA", Sezione11},
         {"ContIBAN", "IBAN", Sezione11},
         {"ContAge", "AGENZIA", Sezione11},
         {"ContIndirAge", "INDIRIZZO DELL'AGENZIA", Sezione11},
         {"ContNumCC", "NUMERO DI CONTO CORRENTE", Sezione11},
         {"ContIntCC", "INTESTATARIO DEL CONTO CORRENTE", Sezione11}}};
    return record;
}

const TestiRecord& TestiSedeLegale()
{
    // Position gives the field number: Componente, the first entry, is field 7, Cap, the fourth,
    // is field 10, and PECSL, the sixteenth, is field 22. An entry added or moved shifts the ones
    // after it. The window is set text by text because two different ones edit this record.
    static const TestiRecord record{
        Domande,
        {{"Componente", "NUMERO DELLA SEDE LEGALE", NessunaFinestra},
         {"DenominazioneOp", "DENOMINAZIONE DELL'OPERATORE", NessunaFinestra},
         {"CodComune", "COMUNE", NessunaFinestra},
         {"Cap", "CAP", SedeLegale},
         {"Indirizzo", "INDIRIZZO", NessunaFinestra},
         {"StatoEstero", "STATO ESTERO", NessunaFinestra},
         {"CittaEstero", "CITTA' ESTERA", NessunaFinestra},
         {"ProvCCIAA", "PROVINCIA CCIAA", Sezione11},
         {"CodCCIAA", "NUMERO CCIAA", Sezione11},
         {"AnnoCCIAA", "ANNO CCIAA", Sezione11},
         {"AttEcono", "ATTIVITA' ECONOMICA", Sezione11},
         {"Tel", "NUMERO DI TELEFONO", SedeLegale},
         {"Fax", "FAX", SedeLegale},
         {"EMail", "POSTA ELETTRONICA", SedeLegale},
         {"Riferimento", "PERSONA DI RIFERIMENTO", SedeLegale},
         {"PECSL", "PEC", SedeLegale}}};
    return record;
}

const TestiRecord& TestiPiano()
{
    // This record is read from QryDomande, unlike the other records of the application, so code
    // that goes through them must take the source from sorgente each time.
    static const TestiRecord record{QStringLiteral("QryDomande"),
                                    {{"DenomVKR", "DENOMINAZIONE DEL PIANO", Sezione2},
                                     {"DimAzienda", "DIMENSIONE AZIENDALE", Sezione2},
                                     {"NumAddetti", "NUMERO DI ADDETTI", Sezione2}}};
    return record;
}

const TestiRecord& TestiCorso()
{
    // The source has a row per course, not per application, which is why this record is not among
    // those of TestiDellaDomanda.
    static const TestiRecord record{QStringLiteral("CorsiProp"),
                                    {{"TLR", "CODICE DEL PIANO", NessunaFinestra},
                                     {"Corso", "CODICE DEL CORSO", NessunaFinestra},
                                     {"PresenzaMinimaOre", "PRESENZA MINIMA", Sezione3},
                                     {"DenCorso", "DENOMINAZIONE DEL CORSO", Sezione3},
                                     {"CodAsse", "ASSE", Sezione3},
                                     {"CodMisura", "MISURA", Sezione3},
                                     {"CodAzione", "AZIONE", Sezione3},
                                     {"CodDest", "DESTINATARI", Sezione3},
                                     {"CodScol", "SCOLARITA'", Sezione3},
                                     {"CodCert", "CERTIFICAZIONE", Sezione3},
                                     {"NumAll", "NUMERO DI ALLIEVI", Sezione3}}};
    return record;
}

const std::vector<const TestiRecord*>& TestiDellaDomanda()
{
    // The pointers stay valid because each record is a static object of its function; building
    // this vector also builds the four records.
    static const std::vector<const TestiRecord*> records{&TestiTestata(), &TestiAttuatore(), &TestiSedeLegale(),
                                                         &TestiPiano()};
    return records;
}

bool NonModificabile(const std::vector<const TestiRecord*>& records, const QString& colonna)
{
    // One record that holds the column as not editable is enough, whatever the others say. With
    // TestiDellaDomanda, "Indirizzo" gives true and "Cap" false. A column found in no record also
    // gives false, so false alone does not prove that a window edits it.
    return std::any_of(records.begin(), records.end(), [&](const TestiRecord* record) {
        const TestoTrasmesso* t = record->testo(colonna);
        return t && !t->modificabile();
    });
}
