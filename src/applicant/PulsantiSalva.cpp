/*
 * Sets three buttons' enabled state, only the save's following the caller.
 */
#include "PulsantiSalva.h"

#include <QWidget>

void AbilitaPulsantiSalva(QWidget& salva, QWidget& aiuto, QWidget& esci, bool salvaAbilitato)
{
    salva.setEnabled(salvaAbilitato);
    aiuto.setEnabled(true);
    esci.setEnabled(true);
}
