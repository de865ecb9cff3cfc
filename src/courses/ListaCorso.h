#pragma once
// The pick lists of the course form: filled without running their Click handlers (the
// old lists raised no Click while they were cleared and filled) and left with no entry
// chosen, so that choosing any entry afterwards runs the handler. Code chooses an
// entry by index or by its whole text; one the list lacks raises ErroreVB, where a Qt
// list would quietly choose nothing.
#include <QString>
#include <QStringList>

class QComboBox;

// The empty entry, then the entries; none chosen.
void RiempiLista(QComboBox& lista, const QStringList& voci);
// True while RiempiLista fills the list: its handlers leave the change alone.
bool InRiempimento(const QComboBox& lista);

// Error 380 for an index the list lacks.
void ScegliIndice(QComboBox& lista, int indice);
// Error 383 for a text that no entry has.
void ScegliTesto(QComboBox& lista, const QString& testo);
