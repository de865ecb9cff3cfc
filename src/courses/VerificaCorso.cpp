/*
 * Checks a course's shown values against a numbered table of rules and reports the first one
 * broken. Each rule pairs a predicate with a ready-made result, built by obbligatorio for missing
 * values and by regola for the rest. PrimaRegolaViolata walks a range of the table, so a caller
 * can stop, change the values and go on from a later number. A rule's number is its position in
 * the table.
 */
#include "VerificaCorso.h"

#include "MsgBox.h"
#include "NumeriCorso.h"

#include <functional>
#include <vector>

using namespace NumeriCorso;

namespace {

// The predicate returns true when the course breaks the rule. The result is a template whose rule
// number stays 0 in the table and is filled in only on the copy given to the caller.
struct Regola {
    std::function<bool(const ValoriCorso&)> violata;
    RegolaViolata esito;
};

const QString VerificaDati = QStringLiteral("Verifica dati");
const QString VerificaDatiMaiuscola = QStringLiteral("Verifica Dati");

// Builds a rule for a value that must not be missing. It sets the obbligatorio flag, which regola
// leaves false, so the form can tell the two kinds apart.
Regola obbligatorio(std::function<bool(const ValoriCorso&)> vuoto, const QString& messaggio, CampoCorso campo,
                    int pagina)
{
    RegolaViolata e;
    e.messaggio = messaggio;
    e.titolo = VerificaDati;
    e.stile = vbCritical;
    e.campo = campo;
    e.pagina = pagina;
    e.obbligatorio = true;
    e.puntatorePredefinito = true;
    return {std::move(vuoto), e};
}

// How a broken rule is presented. A braced list may stop early and the remaining members keep
// their defaults: {VerificaDatiMaiuscola} changes the title alone and still gives vbCritical with
// the pointer reset.
struct Come {
    std::optional<QString> titolo = VerificaDati;
    int stile = vbCritical;
    bool puntatore = true;
    bool soloSeAbilitato = false;
};

// Builds a rule on the content of a value. Without a last argument the result takes the defaults
// of Come.
Regola regola(std::function<bool(const ValoriCorso&)> violata, const QString& messaggio, CampoCorso campo, int pagina,
              Come come = {})
{
    RegolaViolata e;
    e.messaggio = messaggio;
    e.titolo = come.titolo;
    e.stile = come.stile;
    e.campo = campo;
    e.pagina = pagina;
    e.puntatorePredefinito = come.puntatore;
    e.fuocoSoloSeAbilitato = come.soloSeAbilitato;
    return {std::move(violata), e};
}

// The duration as a real number, for the percentage rules; rules 12, 14 and 15 read it through
// Intero instead.
double durata(const ValoriCorso& v)
{
    return Reale(v.DurataOre);
}

// A share of the duration, computed as the old program did: duration / 100 * percent.
double quota(const ValoriCorso& v, double percentuale)
{
    // For a course of 40 hours, 20 percent is 8 and 50 percent is 20. Rule 18 refuses fewer than 8
    // classroom hours and rule 19 more than 20 FaD hours, while the limits themselves pass.
    return durata(v) / 100 * percentuale;
}

// The table is built at the first call and shared by later ones. Entries 1 to 10 are the required
// values and 17 is the limit on Parametro A, so inserting or moving an entry shifts the numbers
// after it and the constants in the header must follow. Order also matters for the message: the
// presence is known to be filled in before rule 11 looks at its number. Rules 20 and 21 compare
// texts, not numbers, so "40" and "040" count as different.
const std::vector<Regola>& regole()
{
    using V = const ValoriCorso&;
    const Come nessunCambioPuntatore{VerificaDati, vbCritical, false, false};
    // For the two rules on travel costs, which want amount and number of trainees either both
    // given or both absent: no title of their own, no icon and no pointer reset.
    const Come trasferta{std::nullopt, vbOKOnly, false, false};
    static const std::vector<Regola> tutte = {
        obbligatorio([](V v) { return v.IF_1 && v.Presenza.isEmpty(); }, "Inserire la Presenza obbligatoria",
                     CampoCorso::Presenza, 0),
        obbligatorio([](V v) { return v.DenCorso.isEmpty(); }, "Inserire la DENOMINAZIONE del corso",
                     CampoCorso::DenCorso, 0),
        obbligatorio([](V v) { return v.Asse.isEmpty(); }, "Inserire la MISURA", CampoCorso::Asse, 0),
        obbligatorio([](V v) { return v.Misura.isEmpty(); }, "Inserire la LINEA DI INTERVENTO", CampoCorso::Misura, 0),
        obbligatorio([](V v) { return v.Azione.isEmpty(); }, "Inserire l'AZIONE", CampoCorso::Azione, 0),
        obbligatorio([](V v) { return v.Dest.isEmpty(); }, "Inserire i DESTINATARI", CampoCorso::Dest, 0),
        obbligatorio([](V v) { return v.Scol.isEmpty(); }, "Inserire la SCOLARITA'", CampoCorso::Scol, 0),
        obbligatorio([](V v) { return v.Area.isEmpty(); }, "Inserire l'Area di riferimento.", CampoCorso::Area, 1),
        obbligatorio([](V v) { return v.SottoArea.isEmpty(); }, "Inserire la sottoArea di riferimento.",
                     CampoCorso::SottoArea, 1),
        obbligatorio([](V v) { return v.Cert.isEmpty(); }, "Inserire la CERTIFICAZIONE", CampoCorso::Cert, 1),

        regola([](V v) { return v.IF_1 && Intero(v.Presenza) == 0; }, "Inserire la presenza minima obbligatoria",
               CampoCorso::Presenza, 0, nessunCambioPuntatore),
        regola([](V v) { return v.IF_1 && Intero(v.Presenza) > Intero(v.DurataOre); },
               "Le ore di presenza minima obbligatoria non possono superare le ore di durata del corso",
               CampoCorso::Presenza, 0, nessunCambioPuntatore),
        regola([](V v) { return Intero(v.NumAll) <= 0; }, "Inserire gli ALLIEVI PREVISTI", CampoCorso::NumAll, 1,
               {VerificaDati, vbCritical, true, true}),
        regola([](V v) { return Intero(v.DurataOre) <= 0; }, "Indicare la DURATA in ore del corso",
               CampoCorso::DurataOre, 1, {VerificaDatiMaiuscola}),
        regola(
            [](V v) {
                // Both ends are allowed: 30 and 200 pass, 29 and 201 do not. A duration of 0 never
                // gets this far in a full run, since rule 14 stops it first, with or without IF_1.
                const qint64 ore = Intero(v.DurataOre);
                return !v.IF_1 && (ore < 30 || ore > 200);
            },
            "La DURATA in ore del corso deve essere compresa tra 30 e 200", CampoCorso::DurataOre, 1,
            {VerificaDatiMaiuscola}),

        regola([](V v) { return Reale(v.Tot) <= 0; }, "Occorre indicare il preventivo di spesa del corso.",
               CampoCorso::A1, 2, {VerificaDati, vbCritical, true, true}),
        regola([](V v) { return Reale(v.A1) > LimiteParametroA; }, MessaggioParametroA, CampoCorso::A1, 2,
               {VerificaDati, vbCritical, true, true}),

        regola(
            [](V v) {
                // Zero hours pass here; rule 20 then compares the box with the duration. With 40
                // hours of course, 7 break the rule although they exceed 6, because the 20 percent
                // share is 8.
                const double ore = Reale(v.Ore11);
                return !v.IF_1 && ore != 0 && (ore < 6 || ore < quota(v, 20));
            },
            "Le ore di formazione frontale devono costituire almeno il 20% della durata totale del corso e non "
            "possono essere meno di 6.",
            CampoCorso::Ore11, 2),
        regola([](V v) { return Intero(v.DurataOreFaD) > 0 && Reale(v.DurataOreFaD) > quota(v, 50); },
               "Le ore di FaD devono costituire al massimo il 50% della durata totale del corso.",
               CampoCorso::DurataOreFaD, 1),

        regola([](V v) { return v.DurataOre != v.Ore11; },
               "Non può essere inserito un numero di ore diverso da quanto dichiarato nella spesa.", CampoCorso::Ore11,
               2),
        regola([](V v) { return v.C1 != v.NumAll; },
               "Non può essere inserito un numero di allievi diverso da quello complessivo dichiarato nella spesa.",
               CampoCorso::C1, 2),
        regola([](V v) { return Reale(v.Spesa) > 0 && Intero(v.SpesaNumAll) == 0; },
               "E' stato indicato il valore per le spese di trasferta.\r\n"
               "Deve essere inserito anche il numero di allievi interessati.",
               CampoCorso::SpesaNumAll, 2, trasferta),
        regola([](V v) { return Reale(v.Spesa) == 0 && Intero(v.SpesaNumAll) > 0; },
               "E' stato indicato il numero di allievi interessati.\r\n"
               "Deve essere inserito anche il valore per le spese di trasferta.",
               CampoCorso::SpesaNumAll, 2, trasferta),
        regola([](V v) { return Intero(v.C1) < Intero(v.SpesaNumAll); },
               "Il numero di allievi indicato per le trasferte non deve essere maggiore del numero di allievi "
               "indicato nelle spese.",
               CampoCorso::SpesaNumAll, 2),
        regola([](V v) { return Intero(v.TotSpesa) > Intero(v.Tot11); },
               "La spesa complessiva per la trasferta non può superare il totale spesa formazione.",
               CampoCorso::Spesa, 2),
    };
    return tutte;
}

} // namespace

// Both ends of the range are included, so 1 to 17 and then 18 to 25 cover the table without
// overlap. A range whose start lies past its end checks nothing and returns none.
std::optional<RegolaViolata> PrimaRegolaViolata(const ValoriCorso& v, int prima, int ultima)
{
    const std::vector<Regola>& tutte = regole();
    for (int numero = prima; numero <= ultima; ++numero) {
        // Rules count from 1 and the vector from 0: rule 18 is element 17. A number outside the
        // table makes at() throw.
        const Regola& r = tutte.at(size_t(numero - 1));
        if (r.violata(v)) {
            // A copy is numbered and returned, so the shared table stays as built.
            RegolaViolata esito = r.esito;
            esito.regola = numero;
            return esito;
        }
    }
    return std::nullopt;
}
