// The attachments page (_03): a box for each of the ten attachments ticked for the
// application, and the data of an application presented before, each part judged on
// its own: empty (null or "") it gets its blank line to be filled in by hand. Its
// empty-template variant ticks boxes 1, 3, 5 and 7, leaves 2, 4 and 6 empty, does not
// touch 8 to 10 and prints the five blank lines. The section-2 page (_02) and its
// empty-template variant fill nothing of their own.
#include "CampiStampa.h"
#include "General.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"

#include <vector>

namespace {

constexpr int Allegati = 10;
constexpr int CaselleProva = 7;

QString testo(const QString& colonna)
{
    return TestoCampo(CampoDomanda(colonna));
}

QString presentataA()
{
    const QString destinatario = testo(QStringLiteral("A_DomPROV"));
    if (destinatario == QLatin1String("RVL"))
        return QStringLiteral("REGIONE VALDESSA");
    return QStringLiteral("PROVINCIA DI ") + RecuperaDesProv(destinatario);
}

QString dataPrecedente()
{
    return testo(QStringLiteral("A_GGPrece")) + u'/' + testo(QStringLiteral("A_MMPrece")) + u'/'
        + testo(QStringLiteral("A_AAAAPrece"));
}

struct DatoPrecedente {
    QString segnaposto;
    QStringList colonne; // empty when all of them are
    std::function<QString()> valore;
    QString rigaVuota;
};

const std::vector<DatoPrecedente>& datiPrecedenti()
{
    static const std::vector<DatoPrecedente> dati{
        {QStringLiteral("<SA_DomPrece>"), {QStringLiteral("A_DomPrece")}, [] { return testo(QStringLiteral("A_DomPrece")); },
         QString(14, u'_')},
        {QStringLiteral("<SA_DataPrece>"),
         {QStringLiteral("A_GGPrece"), QStringLiteral("A_MMPrece"), QStringLiteral("A_AAAAPrece")}, dataPrecedente,
         QStringLiteral("____/____/________")},
        {QStringLiteral("<SA_DomProv>"), {QStringLiteral("A_DomPROV")}, presentataA, QString(24, u'_')},
        {QStringLiteral("<SA_Direttiva>"), {QStringLiteral("A_Direttiva")}, [] { return testo(QStringLiteral("A_Direttiva")); },
         QString(24, u'_')},
        {QStringLiteral("<SA_AnnoDirettiva>"), {QStringLiteral("A_AnnoDirettiva")},
         [] { return testo(QStringLiteral("A_AnnoDirettiva")); }, QString(7, u'_')},
    };
    return dati;
}

bool vuoto(const QStringList& colonne)
{
    for (const QString& c : colonne)
        if (!testo(c).isEmpty())
            return false;
    return true;
}

QString casella(int numero)
{
    return QStringLiteral("<chk%1>").arg(numero);
}

void StampaAllegati(PaginaInStampa& p)
{
    for (int i = 1; i <= Allegati; ++i)
        p.Segna(casella(i), [i] { return CampoDomanda(QStringLiteral("Allega_%1").arg(i)).toBool(); });
    for (const DatoPrecedente& d : datiPrecedenti())
        p.Sostituisci(d.segnaposto, [&] { return vuoto(d.colonne) ? d.rigaVuota : d.valore(); }, Arial10Grassetto);
}

void StampaAllegatiVuoto(PaginaInStampa& p)
{
    for (int i = 1; i <= CaselleProva; ++i)
        p.Segna(casella(i), [i] { return i % 2 == 1; });
    for (const DatoPrecedente& d : datiPrecedenti())
        p.Sostituisci(d.segnaposto, [&] { return d.rigaVuota; }, Arial10Grassetto);
}

const bool registrate = RegistraCorpoPagina(PaginaStampa::Allegati, StampaAllegati)
    && RegistraCorpoPagina(PaginaStampa::AllegatiVuoto, StampaAllegatiVuoto);

} // namespace
