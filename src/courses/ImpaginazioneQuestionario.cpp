/*
 * Stacks items down a page by moving the free position past each one.
 */
#include "ImpaginazioneQuestionario.h"

bool ImpaginazioneQuestionario::VerificaSpazioPagina(int altezza)
{
    if (top_ + Margine + altezza > altezzaPagina_) {
        top_ = TopIniziale;
        ++pagina_;
        return false;
    }
    return true;
}

ImpaginazioneQuestionario::Posto ImpaginazioneQuestionario::colloca(int altezza, int distanza)
{
    // May turn the page first: a title then lands at 90 + 180 = 270.
    VerificaSpazioPagina(altezza);
    const Posto posto{pagina_, top_ + distanza};
    top_ = posto.top + altezza;
    return posto;
}
