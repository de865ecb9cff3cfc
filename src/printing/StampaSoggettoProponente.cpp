// The proposing-subject page (_05): the operator, its legal representative, payment
// details, legal seat and chamber-of-commerce data, from the application row; and its
// empty-template variant, "XXX" in every place.
#include "CampiStampa.h"
#include "FileTesto.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"

#include <vector>

namespace {

QVariant campo(const char* colonna)
{
    // Column names go through QLatin1String, so the literals passed here must stay within Latin-1.
    return CampoDomanda(QLatin1String(colonna));
}

// One place of the page: its placeholder, the function that yields its text, and whether that text
// is set in bold. The placeholder is a bare pointer, so it must point to a string literal or
// something else that outlives the table.
struct Riempimento {
    const char* segnaposto;
    std::function<QString()> valore;
    bool grassetto = false;
};

std::function<QString()> valoreStringa(const char* colonna)
{
    // Only the column name is captured; the row is read when the returned function is called, so
    // one table entry serves whatever application is current then.
    return [colonna] { return ValoreStringa(campo(colonna)); };
}

std::function<QString()> togliSpazi(const char* colonna)
{
    return [colonna] { return TogliSpazi(TestoCampo(campo(colonna))); };
}

// Day, month and year as typed; nothing when none of them is.
QString dataNascita()
{
    const QString giorno = TestoCampo(campo("LegGGNasc"));
    const QString mese = TestoCampo(campo("LegMMNasc"));
    const QString anno = TestoCampo(campo("LegAAAANasc"));
    if (giorno.isEmpty() && mese.isEmpty() && anno.isEmpty())
        return QString();
    // One filled part is enough to write both slashes: day "5", no month and year "1960" give
    // "5//1960".
    return giorno + u'/' + mese + u'/' + anno;
}

const std::vector<Riempimento>& riempimenti()
{
    // Built on the first call and kept for later prints, so an entry must hold a function that
    // reads the row, not a value already read from it.
    static const std::vector<Riempimento> tutti{
        {"<GrupOpe>", [] { return TestoCampo(campo("GrupOpe")) + QStringLiteral("   ") + TestoCampo(campo("Operatore")); },
         true},
        {"<CodFisc>", valoreStringa("CodFisc")},
        {"<TipoOpe>", valoreStringa("TipoOper")},
        {"<Corrispondenza>", valoreStringa("Corrispondenza")},
        {"<LegNome>", valoreStringa("LegNome")},
        {"<LegComNasc>", valoreStringa("LegComNasc")},
        {"<LegProvNasc>", valoreStringa("LegProvNasc")},
        {"<LegDataNasc>", dataNascita},
        {"<ContIntCC>", valoreStringa("ContIntCC")},
        {"<ContDesBanca>", valoreStringa("ContDesBanca")},
        {"<ContIBAN>", valoreStringa("ContIBAN")},
        {"<ContAge>", valoreStringa("ContAge")},
        {"<ContIndirAge>", valoreStringa("ContIndirAge")},
        {"<ContNumCC>", valoreStringa("ContNumCC")},
        {"<Componente>", [] { return TestoCampo(campo("Componente")); }, true},
        {"<DenominazioneOp>", togliSpazi("DenominazioneOp")},
        {"<DenominazioneCom>", valoreStringa("ComuneDenominazione")},
        {"<CodComune>", valoreStringa("CodComune")},
        {"<Cap>", valoreStringa("Cap")},
        {"<Indirizzo>", valoreStringa("Indirizzo")},
        {"<StatoEstero>", valoreStringa("StatoEstero")},
        {"<CittaEstero>", valoreStringa("CittaEstero")},
        {"<ProvCCIAA>", valoreStringa("ProvCCIAA")},
        {"<CodCCIAA>", valoreStringa("CodCCIAA")},
        {"<AnnoCCIAA>", valoreStringa("AnnoCCIAA")},
        {"<Descrizione>", togliSpazi("DESCR_GRUPPO")},
        {"<AttEcono>", togliSpazi("AttEcono")},
        {"<Tel>", valoreStringa("Tel")},
        {"<Fax>", valoreStringa("Fax")},
        {"<Email>", valoreStringa("Email")},
        {"<pec>", valoreStringa("pecSL")},
        {"<Riferimento>", valoreStringa("Riferimento")},
    };
    return tutti;
}

// For each entry, valore picks the function handed to Sostituisci. Both variants walk the same
// list, so a placeholder added there is filled in the real page and in the empty one.
void riempi(PaginaInStampa& p, const std::function<std::function<QString()>(const Riempimento&)>& valore)
{
    for (const Riempimento& r : riempimenti())
        p.Sostituisci(QLatin1String(r.segnaposto), valore(r), r.grassetto ? Arial10Grassetto : Arial10);
}

void StampaSoggettoProponente(PaginaInStampa& p)
{
    riempi(p, [](const Riempimento& r) { return r.valore; });
}

void StampaSoggettoProponenteVuoto(PaginaInStampa& p)
{
    // The entry is ignored, so these functions read no column of the application row.
    riempi(p, [](const Riempimento&) { return [] { return QStringLiteral("XXX"); }; });
    // The filled page leaves this box alone; here it is ticked unconditionally.
    p.Segna(QStringLiteral("<chk1>"), [] { return true; });
}

// Initialising this constant performs the registrations; because of the &&, the second is made
// only when the first returns true.
const bool registrate = RegistraCorpoPagina(PaginaStampa::SoggettoProponente, StampaSoggettoProponente)
    && RegistraCorpoPagina(PaginaStampa::SoggettoProponenteVuoto, StampaSoggettoProponenteVuoto);

} // namespace
