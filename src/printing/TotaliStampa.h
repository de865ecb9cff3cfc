#pragma once
// The course totals as the plan-sheet and totals pages print them, bold, each computed
// when its placeholder is reached: counts "###,##0", trainee hours
// "###,###,###,###,##0", amounts "##,##0.00".
#include <QString>
#include <QtGlobal>
#include <functional>

class PaginaInStampa;

// "<TotaleCorsi>", "<TotaleAllievi>" and "<MonteOre>".
void ScriviTotaliCorsi(PaginaInStampa& p, const std::function<qint64()>& corsi, const std::function<qint64()>& allievi,
                       const std::function<qint64()>& oreAllievo);
void ScriviImporto(PaginaInStampa& p, const QString& segnaposto, const std::function<double()>& importo);
