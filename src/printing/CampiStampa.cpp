#include "CampiStampa.h"

#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "TestiTrasmessi.h"
#include "TestoNelRecord.h"
#include "ValoreStringa.h"

namespace {

// A text no window lets the user edit (TestiTrasmessi) is printed on one line, as the
// transmission file sends it: he could not mend a line break in it.
QVariant comeStampato(const QVariant& valore, const std::vector<const TestiRecord*>& records, const QString& colonna)
{
    if (valore.typeId() == QMetaType::QString && NonModificabile(records, colonna))
        return SuUnaRiga(valore.toString());
    return valore;
}

} // namespace

QVariant CampoDomanda(const QString& colonna)
{
    return comeStampato(DE().rs(QStringLiteral("QryDomande")).Value(colonna), TestiDellaDomanda(), colonna);
}

QVariant CampoCorso(const QString& colonna)
{
    static const std::vector<const TestiRecord*> corso{&TestiCorso()};
    return comeStampato(DE().rs(QStringLiteral("QryCorsi")).Value(colonna), corso, colonna);
}

void ScriviCodiceCorso(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<Corso>"), [] { return TestoCampo(CampoCorso(QStringLiteral("Corso"))); },
                  Arial10Grassetto);
}
