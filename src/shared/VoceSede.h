#pragma once
// The items that name one seat in the seat combos of the course form's, the print's and
// the area plan's pickers: the seat's code first, then its other facts, each after " - ".
#include <QString>
#include <QVariant>

inline const QString SeparatoreVoceSede = QStringLiteral(" - ");

// The seat's code, " - ", the first `lunghezzaNome` characters of its name, " - ", its
// type, " - ", its address; a null column gives the empty text.
QString VoceSede(const QVariant& componente, const QVariant& denominazione, const QVariant& tipo,
                 const QVariant& indirizzo, int lunghezzaNome);

// The seat code of an item: the text before its first " - ", trimmed.
QString CodiceSedeVoce(const QString& voce);
