/*
 * Passes a held folder through, or turns the errno still standing into an ErroreVB.
 */
#include "CartellaOErrore.h"

#include "ErroreVB.h"

#include <cerrno>

CartellaTenuta TenutaOErrore(CartellaTenuta tenuta, const QString& percorso, long numero)
{
    if (!tenuta.valida())
        throw ErroreVB(numero, MotivoCartellaNonTenuta(percorso, errno));
    return tenuta;
}
