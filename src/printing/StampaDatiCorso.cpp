// The course pages of every application print: the course's data sheet (_07) and its
// parametric budget (_08) with the territorial-priority texts of the application's
// province, both from the course at the current row of rsQryCorsi.
#include "CampiStampa.h"
#include "NumeriItaliani.h"
#include "PassiPagina.h"
#include "Stato.h"
#include "ValoreStringa.h"

#include <vector>

namespace {

const QString Virgola = QStringLiteral(" ,  ");
const QString Trattino = QStringLiteral(" - ");
const QString Importo = QStringLiteral("#,###,###,##0.00");

// Returns a function that reads the column only when called, so the value is that of the course
// row current at that moment. The column name is captured by copy, because the caller's string is
// a temporary that is gone by then.
std::function<QString()> testo(const QString& colonna)
{
    return [colonna] { return TestoCampo(CampoCorso(colonna)); };
}

// Deferred like testo, with the display pattern carried along in the same way.
std::function<QString()> formato(const QString& colonna, const QString& modello)
{
    return [colonna, modello] { return FormatoCampo(CampoCorso(colonna), modello); };
}

// A code, " - " and its description; a null code adds nothing.
std::function<QString()> codiceDescrizione(const QString& codice, const QString& descrizione)
{
    // The separator is added whatever the code holds, so a null code still leaves " - " in front
    // of the description.
    return [codice, descrizione] {
        return TestoCampo(CampoCorso(codice)) + Trattino + ValoreStringa(CampoCorso(descrizione));
    };
}

QString asseMisuraAzione()
{
    // The separator has one space before the comma and two after it: codes 1, 2 and 3 print as "1
    // ,  2 ,  3", then " - " and the action's description.
    return TestoCampo(CampoCorso(QStringLiteral("CodAsse"))) + Virgola + TestoCampo(CampoCorso(QStringLiteral("CodMisura")))
        + Virgola + TestoCampo(CampoCorso(QStringLiteral("CodAzione"))) + Trattino
        + ValoreStringa(CampoCorso(QStringLiteral("DesAzione")));
}

// Plan and course code are written by one function for both pages, so that the data sheet and the
// budget identify the course alike.
void pianoECorso(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<Piano>"), testo(QStringLiteral("TLR")), Arial10Grassetto);
    ScriviCodiceCorso(p);
}

void StampaDatiCorso(PaginaInStampa& p)
{
    pianoECorso(p);
    // A null field converts to false, so it counts as a box not ticked.
    p.Segna(QStringLiteral("<chk1>"), [] { return CampoCorso(QStringLiteral("IF_1")).toBool(); });
    p.Sostituisci(QStringLiteral("<Pres>"), testo(QStringLiteral("PresenzaMinimaOre")), Arial10Grassetto);
    p.Sostituisci(QStringLiteral("<DenCorso>"), testo(QStringLiteral("DenCorso")));
    p.Sostituisci(QStringLiteral("<CodAsseMisuraAzione>"), asseMisuraAzione);
    p.Sostituisci(QStringLiteral("<DatiDestinatario>"), codiceDescrizione(QStringLiteral("CodDest"), QStringLiteral("DesDest")));
    p.Sostituisci(QStringLiteral("<DatiScolarita>"), codiceDescrizione(QStringLiteral("CodScol"), QStringLiteral("DesScol")));
    p.Sostituisci(QStringLiteral("<DatiArea>"), testo(QStringLiteral("Area")));
    p.Sostituisci(QStringLiteral("<DatiSottoArea>"), testo(QStringLiteral("SottoArea")));
    p.Sostituisci(QStringLiteral("<DatiCert>"), codiceDescrizione(QStringLiteral("CodCert"), QStringLiteral("DesCert")));
    p.Sostituisci(QStringLiteral("<NumAll>"), formato(QStringLiteral("NumAll"), QStringLiteral("###,##0")));
    p.Sostituisci(QStringLiteral("<DurataAnnOre>"), formato(QStringLiteral("DurataAnnOre"), QStringLiteral("#,##0")));
    p.Sostituisci(QStringLiteral("<OreFAD>"), formato(QStringLiteral("DurataAnnOreFAD"), QStringLiteral("#,##0")));
    p.Sostituisci(QStringLiteral("<finalita>"), testo(QStringLiteral("finalita")));
}

// Parameter A times hours times trainees; 0 when one of them is null.
double sommaParametrica()
{
    // Starting from 1 lets the first factor pass unchanged: 10.5, 100 hours and 12 trainees give
    // 12600. A null factor ends the loop at once with 0, without reading the rest.
    double prodotto = 1;
    for (const QString& fattore : {QStringLiteral("a11_ParamA1"), QStringLiteral("a11_Ore"), QStringLiteral("a11_ParamC1")}) {
        const QVariant v = CampoCorso(fattore);
        if (v.isNull())
            return 0;
        prodotto *= v.toDouble();
    }
    return prodotto;
}

// A default-constructed entry holds empty strings, which is what a province without texts prints.
struct TestiTerritoriali {
    QString provincia;
    QString testoCar3;
    QString testoCar4;
};

// The table is built at the first call and kept until the program ends, so the returned reference
// stays valid. A province code should appear once: the search in prioritaTerritoriali does not
// stop at a match, so a later duplicate would win.
const std::vector<TestiTerritoriali>& testiTerritoriali()
{
    const QString riferiti = QStringLiteral("Intervento i cui contenuti sono riferiti ");
    static const std::vector<TestiTerritoriali> testi{
        {QStringLiteral("5"), riferiti + QStringLiteral(" alla filiera delle costruzioni o al settore della logistica"),
         riferiti + QStringLiteral("al settore tessile e/o al settore della meccanica")},
        {QStringLiteral("4"), riferiti + QStringLiteral(" al settore della logistica e della meccanica"),
         riferiti + QStringLiteral("al settore orafo")},
        {QStringLiteral("3"),
         riferiti + QStringLiteral(" al recupero edilizio e/o a nuove costruzioni in edilizia ad impatto zero"),
         riferiti + QStringLiteral("al settore della meccanica")},
    };
    return testi;
}

// The three places of the territorial priorities: the province's texts, or nothing for
// a province that has none.
void prioritaTerritoriali(PaginaInStampa& p)
{
    TestiTerritoriali t;
    for (const TestiTerritoriali& candidato : testiTerritoriali())
        if (Stato::ProvDomanda == candidato.provincia)
            t = candidato;
    // This place is emptied for every province, whether or not it has texts in the table.
    p.Sostituisci(QStringLiteral("<AMBITO TERRITORIALE OTTIMALE>"), [] { return QString(); });
    // The lambdas hold t by reference, so they have to run before this function returns.
    p.Sostituisci(QStringLiteral("<TestoCar3>"), [&] { return t.testoCar3; });
    p.Sostituisci(QStringLiteral("<TestoCar4>"), [&] { return t.testoCar4; });
}

void StampaPreventivoCorso(PaginaInStampa& p)
{
    pianoECorso(p);
    p.Sostituisci(QStringLiteral("<a11_ParamA1>"), formato(QStringLiteral("a11_ParamA1"), QStringLiteral("#,###,##0.00")));
    p.Sostituisci(QStringLiteral("<a11_Ore>"), formato(QStringLiteral("a11_Ore"), QStringLiteral("##,##0")));
    p.Sostituisci(QStringLiteral("<a11_ParamC1>"), testo(QStringLiteral("a11_ParamC1")));
    double somma = 0;
    // The product is worked out once, in a step of its own, ahead of the two places that print it.
    // Both lambdas read somma by reference, so moving this step below them would print the initial
    // 0.
    p.Esegui([&] { somma = sommaParametrica(); });
    p.Sostituisci(QStringLiteral("<SommaA11>"), [&] { return NumeriIt::Formatta(somma, Importo); });
    p.Sostituisci(QStringLiteral("<TotalePreventivo>"), [&] { return NumeriIt::Formatta(somma, Importo); });
    prioritaTerritoriali(p);
}

// The initialiser runs with the program's static objects, which registers both page bodies without
// an explicit call from elsewhere. Because of the &&, the second registration takes place only if
// the first returns true.
const bool registrate = RegistraCorpoPagina(PaginaStampa::DatiCorso, StampaDatiCorso)
    && RegistraCorpoPagina(PaginaStampa::PreventivoCorso, StampaPreventivoCorso);

} // namespace
