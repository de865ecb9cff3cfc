/*
 * Holds the one word processor of the running print and edits its active document. Headers and
 * footers are reached through area, the body through the selection, whose position carries over
 * from one call to the next.
 */
#include "mdStampa_Word.h"

#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"

#include <memory>

namespace {

// Built on first use, and empty until CreaAppWord fills it.
std::unique_ptr<ApplicazioneTesti>& appWord()
{
    static std::unique_ptr<ApplicazioneTesti> app;
    return app;
}

const QString CarattereSimboli = QStringLiteral("Wingdings");

// The header or footer of the active document; nullptr for any other view.
AreaPagina* area(int vista)
{
    // Fetched before the view is looked at, so a released word processor raises even for a view
    // that would do nothing.
    DocumentoTesti& d = AppWord().ActiveDocument();
    switch (vista) {
    case VistaIntestazione: return &d.Intestazione();
    case VistaPiePagina: return &d.PiePagina();
    default: return nullptr;
    }
}

} // namespace

void CreaAppWord()
{
    appWord() = std::make_unique<ApplicazioneTesti>();
}

void RilasciaAppWord()
{
    appWord().reset();
}

bool AppWordImpostata()
{
    return appWord() != nullptr;
}

ApplicazioneTesti& AppWord()
{
    if (!appWord())
        throw ErroreTesti(ErrTestiOggettoNonImpostato,
                          QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    return *appWord();
}

void ScriviIntestazione(int vista, const QVariant& testo, int allineamento, const QVariant& suffisso)
{
    AreaPagina* a = area(vista);
    if (!a)
        return;
    a->allineamento = allineamento;
    const QString dopo = suffisso.toString();
    // Added to what the area already holds, while the alignment above replaces the earlier one:
    // "12" with suffix "3" appends "12.3".
    a->testo += dopo.isEmpty() ? testo.toString() : testo.toString() + u'.' + dopo;
}

void SostituisciTesto(const QString& valore, const QString& segnaposto, const QString& carattere, int dimensione,
                      bool grassetto, bool /*bordo*/, bool sottolineato)
{
    SelezioneTesti& s = AppWord().Selection();
    const bool trovato = s.Trova(segnaposto);
    if (grassetto && trovato)
        s.setGrassetto(true);
    // The search above left the placeholder selected; going back to its start lets the replacement
    // find this same occurrence and not a later one.
    s.ComprimiInizio();
    s.SostituisciUno(segnaposto, valore, {carattere, qreal(dimensione), grassetto, sottolineato});
    s.ComprimiFine();
    // The result is not needed: this only moves the selection on to the next occurrence, ready for
    // a following call.
    s.Trova(segnaposto);
}

void SegnaCasella(const QString& segnaposto, bool spuntata)
{
    SelezioneTesti& s = AppWord().Selection();
    if (!s.Trova(segnaposto))
        return;
    // The font comes before the typing: only in the symbol font do the letters "x" and "o" show as
    // boxes.
    s.setNomeCarattere(CarattereSimboli);
    s.ScriviTesto(spuntata ? QStringLiteral("x") : QStringLiteral("o"));
}

void NumeraPagine(int vista, qint64 primoNumero, int allineamento, const QString& prefisso)
{
    AreaPagina* a = area(vista);
    if (!a)
        return;
    a->allineamento = allineamento;
    a->numeroPagina = true;
    a->primoNumero = primoNumero;
    a->prefisso = prefisso;
}
