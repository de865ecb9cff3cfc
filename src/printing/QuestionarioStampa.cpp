/*
 * Types one table row for each questionnaire item, walking the Voci recordset and looking up each
 * answer in Risposte. Both are opened once for the whole walk; scriviVoce then relies on the
 * selection standing in the first cell of a row and must leave it in the first cell of the next.
 */
#include "QuestionarioStampa.h"

#include "CampiStampa.h"
#include "DataEnvironment.h"
#include "PassiPagina.h"
#include "RecordsetStampa.h"
#include "Stato.h"
#include "ValoreStringa.h"

namespace {

const QString Testo = QStringLiteral("Times New Roman");
const QString Simboli = QStringLiteral("Wingdings");

const QString Voci = QStringLiteral("QryMetadati");
const QString Risposte = QStringLiteral("ValoriChk");

Recordset& voci()
{
    return DE().rs(Voci);
}

Recordset& risposte()
{
    return DE().rs(Risposte);
}

QString voce(const QString& colonna)
{
    return TestoCampo(voci().Value(colonna));
}

QString etichetta()
{
    // Numero "3" and Etichetta "Sede" give "3 - Sede"; with Numero empty the result is "    Sede".
    const QString numero = voce(QStringLiteral("Numero"));
    const QString testo = voce(QStringLiteral("Etichetta"));
    return numero.isEmpty() ? QStringLiteral("    ") + testo : numero + QStringLiteral(" - ") + testo;
}

// The course's stored answer to the item.
bool risposta()
{
    Recordset& r = risposte();
    // The recordset stays open and only its filter changes from item to item. The values must keep
    // the order of the question marks.
    r.setFilter(QStringLiteral("NumDoma = ? AND TLR = ? AND SedeInteressata = ? AND Corso = ? AND Prov = ? AND ID = ?"),
                {Stato::NumDomaCorrente, CampoCorso(QStringLiteral("TLR")), CampoCorso(QStringLiteral("SedeInteressata")),
                 CampoCorso(QStringLiteral("Corso")), Stato::ProvDomanda, voci().Value(QStringLiteral("ID"))});
    // The count is tested first, so no value is read when the course has no row for the item.
    const bool vera = r.RecordCount() > 0 && r.Value(QStringLiteral("Valore")).toBool();
    r.clearFilter();
    return vera;
}

void scriviVoce(PaginaInStampa& p)
{
    // Stays empty when the kind cannot be read, so no branch matches and nothing is typed.
    QString tipo;
    p.Esegui([&] { tipo = voce(QStringLiteral("Tipo")); });
    if (tipo == QLatin1String("T")) {
        p.Carattere(Testo);
        p.Grassetto(true);
        p.Scrivi([] { return QStringLiteral("\r\n") + voce(QStringLiteral("Etichetta")) + QStringLiteral("\r\n"); });
        // Two cells on, past the mark cell, which a title leaves empty.
        p.CelleDestra(2);
    } else if (tipo == QLatin1String("L")) {
        p.Carattere(Testo);
        p.Grassetto(false);
        p.Scrivi(etichetta);
        p.CelleDestra(2);
    } else if (tipo == QLatin1String("C")) {
        p.Carattere(Testo);
        p.Grassetto(false);
        p.Scrivi(etichetta);
        p.CelleDestra(1);
        // Keeps its false when the answer is null, so the item gets the empty box.
        bool vera = false;
        p.Esegui([&] { vera = risposta(); });
        // The font must change before the mark: in Wingdings the letters "x" and "q" are drawn as
        // boxes.
        p.Carattere(Simboli);
        p.Scrivi([&] { return vera ? QStringLiteral("x") : QStringLiteral("q"); });
        p.CelleDestra(1);
    }
}

} // namespace

void ScriviQuestionario(PaginaInStampa& p)
{
    p.Esegui([] { Riaperto(Risposte); });
    p.Esegui([] { Riaperto(Voci, QStringLiteral("Prov = ?"), {Stato::ProvDomanda}, QStringLiteral("Prov, Ordine, ID")); });
    while (!p.AllaFine(voci())) {
        scriviVoce(p);
        p.Esegui([] { voci().MoveNext(); });
    }
    p.Esegui([] { Rilasciato(Voci); });
    p.Esegui([] { Rilasciato(Risposte); });
}
