/*
 * Sets the text before signalling, so listeners read the new caption.
 */
#include "EtichettaCambio.h"

void EtichettaCambio::ImpostaDidascalia(const QString& testo)
{
    if (text() == testo)
        return;
    setText(testo);
    emit cambiata();
}
