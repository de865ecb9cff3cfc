/*
 * Fills combo boxes behind a flag kept as a dynamic property on the box itself, which the change
 * handlers read back through InRiempimento, and turns a choice the list lacks into an ErroreVB.
 */
#include "ListaCorso.h"

#include "ErroreVB.h"
#include "ListaScelta.h"

#include <QComboBox>

namespace {

const char* const ProprietaRiempimento = "riempimentoInCorso";

constexpr long ErrValoreProprieta = 380;
constexpr long ErrTestoSolaLettura = 383;

} // namespace

void RiempiLista(QComboBox& lista, const QStringList& voci)
{
    lista.setProperty(ProprietaRiempimento, true);
    lista.clear();
    lista.addItems(QStringList{QString()} + voci);
    // Adding entries to an empty box can make the first one current, so the choice is taken away
    // again while the flag is still up.
    lista.setCurrentIndex(-1);
    lista.setProperty(ProprietaRiempimento, false);
}

bool InRiempimento(const QComboBox& lista)
{
    return lista.property(ProprietaRiempimento).toBool();
}

void ScegliIndice(QComboBox& lista, int indice)
{
    if (indice < 0 || indice >= lista.count())
        throw ErroreVB(ErrValoreProprieta, QStringLiteral("Valore della proprietà non valido."));
    lista.setCurrentIndex(indice);
}

void ScegliTesto(QComboBox& lista, const QString& testo)
{
    if (!ScegliVoce(lista, testo))
        throw ErroreVB(ErrTestoSolaLettura, QStringLiteral("La proprietà 'Text' è di sola lettura."));
}
