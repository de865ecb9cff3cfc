/*
 * Decides whether the current application may be printed or sent. A test answers with a message
 * when it fails and with the empty text when it passes, and this convention runs through the whole
 * chain up to ControllaDomanda. That function shows the wait panel and calls primoErrore, which
 * takes the phases in order and stops at the first message. The subject and the legal seat are
 * tested by tables of functions applied to a row read from the database. The courses, the total
 * cost and the texts to be transmitted are tested by queries and calculations of their own.
 */
#include "ControlloDomanda.h"

#include "ControlloEmail.h"
#include "DataEnvironment.h"
#include "DataValida.h"
#include "ErroriStampa.h"
#include "General.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "Puntatore.h"
#include "Stato.h"
#include "TestiTrasmessi.h"
#include "TestoNelRecord.h"
#include "TotaliCorsi.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace {

using Riga = QVariantMap;

const QString TitoloErrore = QStringLiteral("IniMisura");
// Sezione12 ends with a blank and Correggere begins with one, so the words put between them need
// none at either end.
const QString Sezione12 = QStringLiteral("Nella Sezione 1.2 - Soggetto Attuatore ");
const QString Correggere = QStringLiteral(" Correggere la situazione, e ritentare la stampa.");

// A column read by a test in the two tables below must be listed here: the row holds only what was
// queried, and a column left out would look unfilled.
const QStringList Colonne{"DenominazioneOp", "Corrispondenza", "LegNome", "LegComNasc", "LegGGNasc",
                          "LegMMNasc", "LegAAAANasc", "ProvCCIAA", "CodCCIAA", "AnnoCCIAA",
                          "A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV",
                          "A_Direttiva", "A_AnnoDirettiva", "DenominazioneSL", "Cap", "CodComune",
                          "Email", "Riferimento", "Tel"};

// A value is filled when it is neither null nor the empty text; blanks count.
bool compilato(const Riga& r, const QString& colonna)
{
    // For a column the map lacks, value() gives an invalid QVariant, which is null as well.
    const QVariant v = r.value(colonna);
    return !v.isNull() && !v.toString().isEmpty();
}

QString testo(const Riga& r, const QString& colonna)
{
    return NonNull_Str(r.value(colonna));
}

// True for a group filled in part. Of the three CCIAA columns, none or three filled gives false,
// one or two gives true.
bool alcuniMaNonTutti(const Riga& r, const QStringList& colonne)
{
    const auto quanti = std::count_if(colonne.begin(), colonne.end(), [&](const QString& c) { return compilato(r, c); });
    return quanti > 0 && quanti < colonne.size();
}

// At least one of the three filled, and no valid date.
bool dataErrata(const Riga& r, const QString& giorno, const QString& mese, const QString& anno)
{
    return (compilato(r, giorno) || compilato(r, mese) || compilato(r, anno))
        && !Calendario::DataValida(testo(r, giorno), testo(r, mese), testo(r, anno));
}

// Compares with '0' to '9' rather than asking isDigit, which also accepts the digits of other
// scripts. "00100" passes, "0010" and "0010A" do not. The empty text counts as wrong, so the
// caller first asks whether the column is filled.
bool capErrato(const QString& cap)
{
    return cap.size() != 5 || std::any_of(cap.begin(), cap.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

// A test on the application row: the message when it fails, the empty text when it passes.
using Prova = std::function<QString(const Riga&)>;

// The lambda captures column and message by value, because the test is kept in a static table and
// outlives the arguments.
Prova obbligatorio(const QString& colonna, const QString& messaggio)
{
    return [=](const Riga& r) { return compilato(r, colonna) ? QString() : messaggio; };
}

// `fallisce` returns true when the row is wrong, not when it is right. The message must not be
// empty, or the failure would be taken for a pass.
Prova regola(std::function<bool(const Riga&)> fallisce, const QString& messaggio)
{
    return [=](const Riga& r) { return fallisce(r) ? messaggio : QString(); };
}

// Tests 1 to 8: the proposing subject and the previous application.
const std::vector<Prova>& proveSoggetto()
{
    // Built at the first call and then kept, as the tests hold no row of their own. Their order
    // decides which failure the user is told first. Corrispondenza is tested for null alone, so an
    // empty text there passes, unlike in the mandatory columns.
    static const std::vector<Prova> prove{
        obbligatorio("DenominazioneOp", Sezione12 + "deve essere inserita la DENOMINAZIONE DELL'OPERATORE." + Correggere),
        regola([](const Riga& r) { return r.value("Corrispondenza").isNull(); },
               Sezione12 + "deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA." + Correggere),
        obbligatorio("LegNome", Sezione12
                                    + "deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA "
                                      "CONVENZIONE."
                                    + Correggere),
        obbligatorio("LegComNasc", Sezione12
                                       + "deve essere inserito il LUOGO DI NASCITA DEL LEGALE RAPPRESENTANTE O "
                                         "PROCURATORE FIRMATARIO DELLA CONVENZIONE."
                                       + Correggere),
        regola([](const Riga& r) { return dataErrata(r, "LegGGNasc", "LegMMNasc", "LegAAAANasc"); },
               Sezione12
                   + "deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE RAPPRESENTANTE O "
                     "PROCURATORE FIRMATARIO DELLA CONVENZIONE."
                   + Correggere),
        regola([](const Riga& r) { return alcuniMaNonTutti(r, {"ProvCCIAA", "CodCCIAA", "AnnoCCIAA"}); },
               Sezione12 + "il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per intero."
                   + Correggere),
        regola(
            [](const Riga& r) {
                // With only A_GGPrece filled, one column of seven, the application fails here. The
                // date test that follows therefore finds day, month and year either all filled or
                // all empty.
                return alcuniMaNonTutti(r, {"A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV",
                                            "A_Direttiva", "A_AnnoDirettiva"});
            },
            QStringLiteral("Nella Sezione 1.2 - Soggetto Attuatore, per i dati riguardanti l'eventuale domanda "
                           "precedente è obbligatorio compilare tutti i campi o non compilarne nessuno. Correggere "
                           "la situazione, e ritentare la stampa")),
        regola([](const Riga& r) { return dataErrata(r, "A_GGPrece", "A_MMPrece", "A_AAAAPrece"); },
               Sezione12 + "la data della eventuale domanda precedente, se indicata, deve essere valida."
                   + Correggere),
    };
    return prove;
}

// Tests 9 to 14: the legal seat.
const std::vector<Prova>& proveSedeLegale()
{
    // The CAP is optional: both its tests pass when it is empty, and a CodComune without a CAP
    // passes too. The result of VerificaEmail is used directly as the test's own, so its empty
    // text means a pass.
    static const std::vector<Prova> prove{
        obbligatorio("DenominazioneSL",
                     "Nella Scheda Sede Legale deve essere inserita la DENOMINAZIONE DELLA SEDE LEGALE." + Correggere),
        regola([](const Riga& r) { return compilato(r, "Cap") && capErrato(testo(r, "Cap")); },
               "Nella Scheda Sede Legale il CAP se specificato deve essere di 5 cifre." + Correggere),
        regola([](const Riga& r) { return compilato(r, "Cap") && !compilato(r, "CodComune"); },
               QStringLiteral("Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di "
                              "ubicazione della sede.")
                   + Correggere),
        [](const Riga& r) { return compilato(r, "Email") ? VerificaEmail(testo(r, "Email")) : QString(); },
        obbligatorio("Riferimento",
                     "Nella Sede Legale deve essere indicata la PERSONA DI RIFERIMENTO." + Correggere),
        obbligatorio("Tel", "Nella Sede Legale deve essere indicato il NUMERO DI TELEFONO." + Correggere),
    };
    return prove;
}

// The columns of a query, read from the current row of `rs`.
Riga rigaDi(const Recordset& rs, const QStringList& colonne)
{
    // The values are copied into the map, so the row can still be tested after the recordset is
    // closed.
    Riga r;
    for (const QString& c : colonne)
        r.insert(c, rs.Value(c));
    return r;
}

// The application row as the sections stored it, read with a query of its own.
Riga rigaDomanda(const QStringList& colonne = Colonne, const QString& sorgente = QStringLiteral("Domande"))
{
    Recordset rs;
    rs.setActiveConnection(&CorsiDB());
    // Column and table names are joined into the SQL text, so they must come from the program's
    // own lists; the application number is bound as a parameter.
    rs.Open("SELECT " + colonne.join(", ") + " FROM " + sorgente + " WHERE NumDoma = ?", {Stato::NumDomaCorrente});
    const Riga r = rigaDi(rs, colonne);
    rs.Close();
    return r;
}

// What the text holds that a record cannot carry, and that the message names.
QString nonTrasmissibile(const QString& testo)
{
    // Expects a text that SpezzaRecord has already refused: without a "#" the line break is named
    // with no further test. The "#" is taken out of a copy first, so that the second call answers
    // for the line break alone. For "a#b" it sees "ab", and only the "#" is named.
    const bool cancelletto = testo.contains(u'#');
    const bool aCapo = SpezzaRecord(QString(testo).remove(u'#'));
    if (cancelletto && aCapo)
        return QStringLiteral("il carattere \"#\" e un a capo, che non possono essere trasmessi.");
    return (cancelletto ? QStringLiteral("il carattere \"#\"") : QStringLiteral("un a capo"))
        + QStringLiteral(", che non può essere trasmesso.");
}

// The first of the record's texts that the transmission file refuses, named after its
// section and what `riga` adds to it (the course). A text no window lets the user edit
// is sent on one line whatever it holds: he could not mend it.
QString campoNonTrasmissibile(const Riga& r, const TestiRecord& record, const QString& riga = QString())
{
    // `riga` goes between the section and the field, so it brings its own punctuation: ", nel
    // corso X," is followed by " il campo ".
    for (const TestoTrasmesso& t : record.testi) {
        const QString valore = testo(r, t.colonna);
        if (t.modificabile() && SpezzaRecord(valore))
            return t.dove + riga + QStringLiteral(" il campo ") + t.nome
                + QStringLiteral(" contiene ") + nonTrasmissibile(valore) + Correggere;
    }
    return QString();
}

// A text that the transmission file would refuse, in the application row or a course row,
// in the order the file writes them.
QString testoNonTrasmissibile()
{
    // Each record has its own source and columns, so each is read with a separate query, and the
    // first message ends the search.
    for (const TestiRecord* record : TestiDellaDomanda()) {
        const QString messaggio = campoNonTrasmissibile(rigaDomanda(record->colonne(), record->sorgente), *record);
        if (!messaggio.isEmpty())
            return messaggio;
    }
    const TestiRecord& corso = TestiCorso();
    const QStringList colonne = corso.colonne();
    Recordset rs;
    rs.setActiveConnection(&CorsiDB());
    rs.Open("SELECT " + colonne.join(", ") + " FROM " + corso.sorgente
                + " WHERE NumDoma = ? ORDER BY SedeInteressata, TLR, Corso",
            {Stato::NumDomaCorrente});
    QString messaggio;
    for (; messaggio.isEmpty() && !rs.Eof(); rs.MoveNext()) {
        const Riga r = rigaDi(rs, colonne);
        // The course named in the message is taken from this same row, so "Corso" has to be among
        // the record's columns.
        messaggio = campoNonTrasmissibile(r, corso, ", nel corso " + testo(r, "Corso") + ',');
    }
    rs.Close();
    return messaggio;
}

// Tests after the first failure are not run, so a later test may rely on what the earlier ones
// have established.
QString primaFallita(const std::vector<Prova>& prove, const Riga& r)
{
    for (const Prova& p : prove) {
        const QString messaggio = p(r);
        if (!messaggio.isEmpty())
            return messaggio;
    }
    return QString();
}

// A null bound fails no comparison and prints as nothing.
QString rangeSpesa(double totale)
{
    // This recordset is shared and may still be open, also from an earlier call, since this
    // function leaves it open. It is closed so that it can be opened again with the filter set
    // here.
    Recordset& parametri = DE().rs(QStringLiteral("ParamTLR"));
    if (parametri.aperto())
        parametri.Close();
    parametri.setFilter(QStringLiteral("SIGPROV = ?"), {QStringLiteral("0")});
    parametri.Open();
    if (parametri.Eof())
        return QStringLiteral("Non esiste il record contenente il range di spesa. Non è possibile proseguire con "
                              "l'operazione");
    const QVariant minimo = parametri.Value(QStringLiteral("MinSpesaCorsi"));
    const QVariant massimo = parametri.Value(QStringLiteral("MaxSpesaCorsi"));
    // Both bounds are included: between 1000 and 5000, a total of 1000 or 5000 passes and 999.99
    // fails. With one bound null, the other still applies.
    const bool sotto = !minimo.isNull() && totale < minimo.toDouble();
    const bool sopra = !massimo.isNull() && totale > massimo.toDouble();
    if (!sotto && !sopra)
        return QString();
    const auto importo = [](const QVariant& v) {
        return v.isNull() ? QString() : NumeriIt::Formatta(v.toDouble(), QStringLiteral("#,###"));
    };
    return "Il Totale spese complessivo sul Piano deve essere compreso tra E. " + importo(minimo) + " e E. "
        + importo(massimo) + ". Correggere la situazione, e ritentare la stampa.";
}

// The tests in their phases, the bar advancing between them; the first failure's message.
QString primoErrore(MenuPrincipale& menu)
{
    // The checks hold up the event loop, so pending events are processed here to let the bar be
    // repainted.
    const auto avanza = [&menu] {
        menu.AvanzaControllo();
        QCoreApplication::processEvents();
    };
    // The steps return nothing and leave their result in the captured variables. A step may run
    // again from its start after a Retry, so it must assign its result and not add to it.
    QString messaggio;
    const auto passo = [&](const std::function<void()>& f) { EseguiPassoStampa(f, TitoloErrore); };

    avanza();
    passo([&] { messaggio = primaFallita(proveSoggetto(), rigaDomanda()); });
    if (!messaggio.isEmpty())
        return messaggio;
    avanza();
    passo([&] { messaggio = primaFallita(proveSedeLegale(), rigaDomanda()); });
    if (!messaggio.isEmpty())
        return messaggio;
    avanza();
    // The message is empty on entry, since the earlier phases return on failure; it is set only
    // when there are no courses.
    passo([&] {
        if (ContaCorsiBis() == 0)
            messaggio = QStringLiteral("Per il Primo Piano formativo inserito non sono presenti attività. Correggere "
                                       "la situazione.");
    });
    if (!messaggio.isEmpty())
        return messaggio;
    avanza();
    avanza();
    double totale = 0;
    // The total must be ready before the range is tested. Being a step of its own, it is not
    // calculated again when only the reading of the range is retried.
    passo([&] { totale = CalcolaCostoDomandaBis(); });
    passo([&] { messaggio = rangeSpesa(totale); });
    if (messaggio.isEmpty())
        passo([&] { messaggio = testoNonTrasmissibile(); });
    if (messaggio.isEmpty())
        avanza();
    return messaggio;
}

} // namespace

namespace Completezza {

bool ControllaDomanda()
{
    // Leaves before the panel is shown and before any query is made.
    if (Stato::DomandaStampataCorrente)
        return true;
    MenuPrincipale& menu = MenuDelProgramma();
    menu.MostraControllo(7);
    Puntatore::Clessidra();
    // Lets the panel and the pointer appear before the first query keeps the program busy.
    QCoreApplication::processEvents();

    const QString messaggio = primoErrore(menu);
    if (!messaggio.isEmpty())
        MsgBox(messaggio, vbCritical, QStringLiteral("Stampa non disponibile"));

    // Reached on both outcomes, after the user has closed any message, so the panel and the
    // hourglass do not outlast the check.
    menu.NascondiControllo();
    Puntatore::Normale();
    QCoreApplication::processEvents();
    return messaggio.isEmpty();
}

} // namespace Completezza
