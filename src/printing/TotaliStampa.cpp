/*
 * Fills the totals' placeholders by wrapping the caller's function in one that calls it and
 * formats the result, so nothing is computed before the page asks for the text.
 */
#include "TotaliStampa.h"

#include "NumeriItaliani.h"
#include "PassiPagina.h"

namespace {

void scriviNumero(PaginaInStampa& p, const QString& segnaposto, const std::function<double()>& valore,
                  const QString& modello)
{
    // The captures are references: the function is good only while this call lasts and must not be
    // kept for later.
    p.Sostituisci(segnaposto, [&] { return NumeriIt::Formatta(valore(), modello); }, Arial10Grassetto);
}

} // namespace

void ScriviTotaliCorsi(PaginaInStampa& p, const std::function<qint64()>& corsi, const std::function<qint64()>& allievi,
                       const std::function<qint64()>& oreAllievo)
{
    const QString conteggio = QStringLiteral("###,##0");
    // Counts pass through double to share scriviNumero; whole numbers stay exact up to 2^53.
    scriviNumero(p, QStringLiteral("<TotaleCorsi>"), [&] { return double(corsi()); }, conteggio);
    scriviNumero(p, QStringLiteral("<TotaleAllievi>"), [&] { return double(allievi()); }, conteggio);
    scriviNumero(p, QStringLiteral("<MonteOre>"), [&] { return double(oreAllievo()); },
                 QStringLiteral("###,###,###,###,##0"));
}

void ScriviImporto(PaginaInStampa& p, const QString& segnaposto, const std::function<double()>& importo)
{
    scriviNumero(p, segnaposto, importo, QStringLiteral("##,##0.00"));
}
