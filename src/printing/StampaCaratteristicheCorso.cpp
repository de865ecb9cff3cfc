// Two course pages that no print type runs, for the course at the current row of
// rsQryCorsi: its characteristics (_09), the five course boxes and the province
// questionnaire, saved for the PDF as one page however many sheets it fills; and its
// modules and instruments (_11), in the order they were entered, printed on numbered
// sheets instead of being saved for the PDF.
#include "CampiStampa.h"
#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "QuestionarioStampa.h"
#include "RecordsetStampa.h"
#include "Stato.h"
#include "ValoreStringa.h"

#include <QCoreApplication>

namespace {

constexpr int CaselleCorso = 5;

void StampaCaratteristicheCorso(PaginaInStampa& p)
{
    ScriviCodiceCorso(p);
    for (int i = 0; i < CaselleCorso; ++i)
        p.Segna(QStringLiteral("<chk%1>").arg(i + 1),
                [i] { return CampoCorso(QStringLiteral("chkPOC_%1").arg(i)).toBool(); });
    p.Sostituisci(QStringLiteral("<ValoriChk>"), [] { return QString(); }, Arial8);
    ScriviQuestionario(p);
}

// An hours value; exactly "0" is "---".
QString ore(const QVariant& valore)
{
    const QString testo = TestoCampo(valore);
    return testo == QLatin1String("0") ? QStringLiteral("---") : testo;
}

// The rows of a child table of the course, from the bookmark: one table row each, the
// columns typed one cell apart, no empty row after the last; window events run after
// each row.
void scriviRighe(PaginaInStampa& p, const QString& tabella, const QString& segnalibro,
                 const std::vector<std::function<QString(const Recordset&)>>& colonne)
{
    Recordset& rs = DE().rs(tabella);
    p.Esegui([&] {
        rs.setFilter(QStringLiteral("NumDoma = ? AND TLR = ? AND SedeInteressata = ? AND Corso = ?"),
                     {Stato::NumDomaCorrente, CampoCorso(QStringLiteral("TLR")),
                      CampoCorso(QStringLiteral("SedeInteressata")), CampoCorso(QStringLiteral("Corso"))});
        rs.setSort(QStringLiteral("Progre"));
        if (!rs.aperto())
            rs.Open();
    });
    p.VaiASegnalibro(segnalibro);
    while (!p.AllaFine(rs)) {
        for (std::size_t c = 0; c < colonne.size(); ++c) {
            if (c > 0)
                p.CelleDestra(1);
            p.Scrivi([&] { return colonne[c](rs); });
        }
        p.Esegui([&] { rs.MoveNext(); });
        p.Esegui([] { QCoreApplication::processEvents(); });
        if (!p.AllaFine(rs))
            p.CelleDestra(1);
    }
    p.Esegui([&] { Rilasciato(tabella); });
}

std::function<QString(const Recordset&)> testo(const QString& colonna)
{
    return [colonna](const Recordset& rs) { return TestoCampo(rs.Value(colonna)); };
}

std::function<QString(const Recordset&)> oreDi(const QString& colonna)
{
    return [colonna](const Recordset& rs) { return ore(rs.Value(colonna)); };
}

void StampaModuliCorso(PaginaInStampa& p)
{
    ScriviCodiceCorso(p);
    scriviRighe(p, QStringLiteral("CorsiIter"), QStringLiteral("D_Riga_Vuota"),
                {testo(QStringLiteral("Argomento")), oreDi(QStringLiteral("Ore_Teo")), oreDi(QStringLiteral("Ore_Pra")),
                 oreDi(QStringLiteral("Ore_FAD"))});
    scriviRighe(p, QStringLiteral("CorsiStrum"), QStringLiteral("E_Riga_Vuota"),
                {testo(QStringLiteral("Descrizione")), testo(QStringLiteral("Quant"))});
}

const bool registrate = RegistraCorpoPagina(PaginaStampa::CaratteristicheCorso, StampaCaratteristicheCorso)
    && RegistraCorpoPagina(PaginaStampa::ModuliCorso, StampaModuliCorso);

} // namespace
