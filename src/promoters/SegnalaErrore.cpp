/*
 * Both functions show an error through the same box, which differs from the plain BoxAvviso only
 * in asking for the normal pointer.
 */
#include "SegnalaErrore.h"

#include "EseguiConBox.h"

namespace {

BoxErrore boxSegnalazione(const QString& titolo)
{
    BoxErrore box = BoxAvviso(titolo);
    box.puntatoreNormale = true;
    return box;
}

} // namespace

void SegnalaErrore(const ErroreVB& e, const QString& titolo)
{
    ChiediConBox(e, boxSegnalazione(titolo));
}

bool EseguiSegnalando(const std::function<void()>& passo, const QString& titolo)
{
    return EseguiConBox(passo, boxSegnalazione(titolo));
}
