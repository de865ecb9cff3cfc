// The cover letter (_01): the addressee block and the proposing body; and its
// empty-template variant, addressed to the metropolitan administration's service with
// dummy values. The four addresses are settings of [Stampa]: Settore, Indirizzo,
// CittaProva and IndirizzoProva. The model page (_p01MDL) fills nothing of its own.
#include "CampiStampa.h"
#include "ImpostazioniStampa.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"

namespace {

struct Lettera {
    std::function<QString()> destinatario;
    std::function<QString()> settore;
    QString sottoSettore;
    std::function<QString()> indirizzo;
    std::function<QString()> attuatore;
};

void scriviLettera(PaginaInStampa& p, const Lettera& l)
{
    p.Sostituisci(QStringLiteral("<n1>"), l.destinatario);
    p.Sostituisci(QStringLiteral("<Settore>"), l.settore, Arial10Grassetto);
    p.Sostituisci(QStringLiteral("<SottoSettore>"), [&] { return l.sottoSettore; }, Arial10Grassetto);
    p.Sostituisci(QStringLiteral("<Indirizzo>"), l.indirizzo, Arial10Sottolineato);
    p.Sostituisci(QStringLiteral("<DenominazioneAttuatore>"), l.attuatore);
}

std::function<QString()> impostazione(const QString& chiave)
{
    return [chiave] { return ImpostazioneStampa(chiave); };
}

void StampaFrontespizio(PaginaInStampa& p)
{
    scriviLettera(p, {[] { return QStringLiteral("Alla REGIONE VALDESSA"); }, impostazione(QStringLiteral("Settore")),
                      QStringLiteral("Settore Formazione Professionale"), impostazione(QStringLiteral("Indirizzo")),
                      [] { return TestoCampo(CampoDomanda(QStringLiteral("DenominazioneOp"))); }});
}

void StampaFrontespizioVuoto(PaginaInStampa& p)
{
    scriviLettera(p, {[] {
                          return QStringLiteral("Alla CITTA' METROPOLITANA di ")
                              + ImpostazioneStampa(QStringLiteral("CittaProva")).toUpper();
                      },
                      [] { return QString(); }, QStringLiteral("Servizio Formazione Professionale"),
                      impostazione(QStringLiteral("IndirizzoProva")), [] { return QStringLiteral("XXXXX"); }});
}

const bool registrate = RegistraCorpoPagina(PaginaStampa::Frontespizio, StampaFrontespizio)
    && RegistraCorpoPagina(PaginaStampa::FrontespizioVuoto, StampaFrontespizioVuoto);

} // namespace
