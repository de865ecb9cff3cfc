/*
 * Keeps shared titles and the paired show and hide captions in one place; being inline, each is a
 * single object however many sources include it.
 */
#pragma once
// Texts that several parts of the area-plan sheet show.
#include <QString>

inline const QString TitoloPianoArea = QStringLiteral("Sezione 2 - Brisanta");
inline const QString VisualizzaElenco = QStringLiteral("Visualizza elenco");
inline const QString NascondiElenco = QStringLiteral("Nascondi elenco");
inline const QString VisualizzaDatiComplessivi = QStringLiteral("Visualizza dati complessivi del piano formativo >>");
inline const QString NascondiDatiComplessivi = QStringLiteral("Nascondi dati complessivi del piano formativo <<");
