#pragma once
// Pick lists: non-editable combo boxes whose entry 0 is the empty entry, which stands
// for nothing chosen. Code chooses an entry by its whole text, as the old lists did,
// and learns when no entry has that text.
#include <QString>

class QComboBox;

// Empties the list and gives it its empty entry, chosen.
void PreparaListaScelta(QComboBox& lista);

// Chooses the entry whose text is exactly `testo` (letter case and blanks count; ""
// is the empty entry). When no entry has it, the choice stays as it was and the
// answer is false.
bool ScegliVoce(QComboBox& lista, const QString& testo);
