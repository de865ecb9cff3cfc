/*
 * Checks the values of section 1.1 through small rule functions, each of which returns nothing or
 * the message, title, control and tab of its violation. PrimaRegolaViolata runs them in order and
 * stops at the first violation, so a later rule may count on the earlier ones having passed. The
 * values come in as text and a box counts as filled when its text is not empty, blanks included.
 */
#include "VerificaSezione11.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

const QString TitoloVerifica = QStringLiteral("Verifica dati");
const QString TitoloVerificaMaiuscolo = QStringLiteral("Verifica Dati");
constexpr int Scheda0 = 0;
constexpr int Scheda1 = 1;
constexpr int LunghezzaAnno = 4;

using Esito = std::optional<RegolaViolata>;

// Accepts the characters 0 to 9 alone, not the digits of other scripts. The empty text needs its
// own test because all_of is true on an empty range.
bool soloCifre(const QString& testo)
{
    return !testo.isEmpty() && std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int quantiPieni(std::initializer_list<QString> testi)
{
    return int(std::count_if(testi.begin(), testi.end(), [](const QString& t) { return !t.isEmpty(); }));
}

Esito obbligatorio(const QString& testo, const QString& messaggio, CampoSezione11 campo)
{
    if (!testo.isEmpty())
        return std::nullopt;
    return RegolaViolata{messaggio, TitoloVerifica, campo, Scheda0};
}

// A town without a province is refused just when the province box is enabled, since the user could
// not fill a disabled one. A province without a town is refused in either state.
Esito luogoDiNascita(const ValoriSezione11& v, bool provNascitaAbilitata)
{
    if (!v.txtcomleg.isEmpty() && provNascitaAbilitata && v.txtProvLeg.isEmpty())
        return RegolaViolata{QStringLiteral("Inserire la provincia di nascita del legale rappresentante"),
                             TitoloVerificaMaiuscolo, CampoSezione11::txtProvLeg, Scheda0};
    if (!v.txtProvLeg.isEmpty() && v.txtcomleg.isEmpty())
        return RegolaViolata{QStringLiteral("Inserire il comune di nascita del legale rappresentante"),
                             TitoloVerificaMaiuscolo, CampoSezione11::txtcomleg, Scheda0};
    return std::nullopt;
}

// The three boxes go together: none filled passes, one or two filled is a violation. With the
// province and the code but no year, pieni is 2 and the user is sent to txtProvCC, the first box
// of the group, whichever one is empty.
Esito cameraDiCommercio(const ValoriSezione11& v)
{
    const int pieni = quantiPieni({v.txtProvCC, v.txtCodCC, v.txtAnnCC});
    if (pieni == 0)
        return std::nullopt;
    if (pieni < 3)
        return RegolaViolata{QStringLiteral("Inserire tutti i dati relativi alla CCIAA"), TitoloVerifica,
                             CampoSezione11::txtProvCC, Scheda1};
    if (v.txtAnnCC.size() != LunghezzaAnno)
        return RegolaViolata{QStringLiteral("L'anno di iscrizione alla CCIAA non è valido"), TitoloVerifica,
                             CampoSezione11::txtAnnCC, Scheda1};
    return std::nullopt;
}

// A date of three boxes: all empty, or a four-character year and a valid date.
Esito data(const QString& giorno, const QString& mese, const QString& anno, const QString& messaggio,
           CampoSezione11 campoGiorno, CampoSezione11 campoAnno, int scheda)
{
    if (quantiPieni({giorno, mese, anno}) == 0)
        return std::nullopt;
    // The year's length is tested first so that the user lands on the box to correct: 31/12/99
    // points to the year, while 31/02/1999 has a good year, fails DataValida and points to the
    // day. An empty year beside a filled day or month also stops here.
    if (anno.size() != LunghezzaAnno)
        return RegolaViolata{messaggio, TitoloVerifica, campoAnno, scheda};
    if (!DataValida(giorno, mese, anno))
        return RegolaViolata{messaggio, TitoloVerifica, campoGiorno, scheda};
    return std::nullopt;
}

// Seven boxes, all or none. The date rule has already run, so the three date boxes are by now
// either all empty or a valid date; with an empty date and the other four filled, pieni is 4 and
// the rule breaks.
Esito domandaPrecedente(const ValoriSezione11& v)
{
    const int pieni = quantiPieni({v.txtDomPrece, v.txtGGPrece, v.txtMMPrece, v.txtAAAAPrece, v.cmbDomProv,
                                   v.txtDirettiva, v.txtAnnoDirettiva});
    if (pieni == 0)
        return std::nullopt;
    // The gap may be in any of the seven boxes, so the violation names no control and leaves the
    // tab as it is.
    if (pieni < 7)
        return RegolaViolata{QStringLiteral("Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\n"
                                            "compilare tutti i campi o non compilarne nessuno."),
                             TitoloVerifica, CampoSezione11::Nessuno, -1};
    if (v.txtAnnoDirettiva.size() != LunghezzaAnno)
        return RegolaViolata{QStringLiteral("L'anno indicato per la direttiva non è valido"), TitoloVerifica,
                             CampoSezione11::txtAnnoDirettiva, Scheda1};
    return std::nullopt;
}

} // namespace

bool DataValida(const QString& giorno, const QString& mese, const QString& anno)
{
    // The digit test comes before toInt, which would also take a sign or surrounding blanks, such
    // as "+1". A run of digits too long for an int becomes 0, which QDate refuses as a day or a
    // month.
    if (!soloCifre(giorno) || !soloCifre(mese) || !soloCifre(anno) || anno.size() != LunghezzaAnno)
        return false;
    // QDate knows the length of the months and the leap years: 29/02/2024 is valid, 29/02/2023 is
    // not.
    return QDate(anno.toInt(), mese.toInt(), giorno.toInt()).isValid();
}

std::optional<RegolaViolata> PrimaRegolaViolata(const ValoriSezione11& v, bool provNascitaAbilitata)
{
    // The rules are lambdas so that each runs when its turn comes and none runs after a violation.
    // They capture by reference, which holds because they are called before this function returns.
    // Their order decides which message the user sees: a previous application with just the day
    // filled breaks both the date rule and the all-or-none rule, and the date message is the one
    // shown.
    for (const auto& regola : std::initializer_list<std::function<Esito()>>{
             [&] { return obbligatorio(v.txtDenomi, QStringLiteral("Inserire denominazione operatore"),
                                       CampoSezione11::txtDenomi); },
             [&] { return obbligatorio(v.cmbCorrispondenza,
                                       QStringLiteral("Inserire il componente responsabile della corrispondenza"),
                                       CampoSezione11::cmbCorrispondenza); },
             [&] { return obbligatorio(v.txtLegNome, QStringLiteral("Inserire il legale rappresentante"),
                                       CampoSezione11::txtLegNome); },
             [&] { return luogoDiNascita(v, provNascitaAbilitata); },
             [&] { return cameraDiCommercio(v); },
             [&] { return data(v.txtGGLeg, v.txtMMLeg, v.txtAAAALeg,
                               QStringLiteral("Data di nascita del legale\nrappresentante non valida"),
                               CampoSezione11::txtGGLeg, CampoSezione11::txtAAAALeg, Scheda0); },
             [&] { return data(v.txtGGPrece, v.txtMMPrece, v.txtAAAAPrece,
                               QStringLiteral("Data domanda precedente non valida "), CampoSezione11::txtGGPrece,
                               CampoSezione11::txtAAAAPrece, Scheda1); },
             [&] { return domandaPrecedente(v); },
         }) {
        if (Esito esito = regola())
            return esito;
    }
    return std::nullopt;
}
