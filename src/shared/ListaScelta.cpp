/*
 * Resets combo boxes to one empty entry and selects by text, testing the index because -1 would
 * clear the choice.
 */
#include "ListaScelta.h"

#include <QComboBox>

void PreparaListaScelta(QComboBox& lista)
{
    lista.clear();
    lista.addItem(QString());
    lista.setCurrentIndex(0);
}

bool ScegliVoce(QComboBox& lista, const QString& testo)
{
    const int indice = lista.findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice < 0)
        return false;
    lista.setCurrentIndex(indice);
    return true;
}
