// The metadata page (_12), which no print type runs: the province's name, the course's
// code and the province questionnaire of the course at the current row of rsQryCorsi,
// printed on the default printer instead of being saved for the PDF. It has its own
// error rule (RegolaErrori::Compilazione).
#include "CampiStampa.h"
#include "PassiPagina.h"
#include "QuestionarioStampa.h"
#include "Stato.h"

namespace {

void StampaValoriMetadati(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<n1>"), [] { return Stato::DesProvDomanda; }, Arial10Grassetto);
    ScriviCodiceCorso(p);
    p.Sostituisci(QStringLiteral("<ValoriChk>"), [] { return QString(); }, Arial8);
    ScriviQuestionario(p);
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::ValoriMetadati, StampaValoriMetadati);

} // namespace
