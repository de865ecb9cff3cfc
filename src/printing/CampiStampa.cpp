#include "CampiStampa.h"

#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"

QVariant CampoDomanda(const QString& colonna)
{
    return DE().rs(QStringLiteral("QryDomande")).Value(colonna);
}

QVariant CampoCorso(const QString& colonna)
{
    return DE().rs(QStringLiteral("QryCorsi")).Value(colonna);
}

void ScriviCodiceCorso(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<Corso>"), [] { return TestoCampo(CampoCorso(QStringLiteral("Corso"))); },
                  Arial10Grassetto);
}
