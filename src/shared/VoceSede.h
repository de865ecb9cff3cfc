#pragma once
// The items that name one seat in the seat combos of the course form's and the area
// plan's pickers: the seat's code first, then its other facts, each after " - ".
#include <QString>

inline const QString SeparatoreVoceSede = QStringLiteral(" - ");

// The seat code of an item: the text before its first " - ", trimmed.
QString CodiceSedeVoce(const QString& voce);
