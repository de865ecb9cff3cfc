#pragma once
// The section pages of the prints and the page steps that every one of them follows:
// let window events through (the cancel acts here), show the page number, open the
// section's template, fill the heading (CompilaIntestazione), fill the page's own
// placeholders (step 6), write the page number in the footer, delete the bookmarks,
// save the page for the PDF, close the template, pause.
//
// Step 6 belongs to each page: the page's own file puts it in place with
// RegistraCorpoPagina when the program starts; a page without one is printed with its
// heading and number only. Every statement of a page runs under the page error rule
// (PaginaInStampa::Esegui).
#include "SelezioneTesti.h"

#include <QString>
#include <QStringList>
#include <functional>

class StampaInCorso;

enum class PaginaStampa {
    Frontespizio,             // _01, the cover letter
    Sezione02,                // _02
    Allegati,                 // _03, the attachments
    SoggettoProponente,       // _05
    PianoFormativo,           // _06
    DatiCorso,                // _07, one course's data
    PreventivoCorso,          // _08, one course's budget
    FrontespizioVuoto,        // the empty-template test's _01, _02, _03 and _05
    Sezione02Vuota,
    AllegatiVuoto,
    SoggettoProponenteVuoto,
    PaginaModello,            // _p01MDL, the page-numbering test's page
};

// The template file of the page, in the program folder.
QString FileModello(PaginaStampa pagina);

// The fonts the pages write their values in.
inline const FormatoCarattere Arial10{QStringLiteral("Arial"), 10, false, false};
inline const FormatoCarattere Arial10Grassetto{QStringLiteral("Arial"), 10, true, false};

// A page while it is filled.
class PaginaInStampa {
public:
    PaginaInStampa(StampaInCorso& stampa, QStringList recordset);

    // One statement under the page error rule. 94 (a null): the page goes on with the
    // next statement. 3709: the page's recordsets are bound to CorsiDB again and the
    // statement repeated, a few times at most. 91 or 462 (the word processor is gone):
    // the print is cancelled and the page ends without a message. Any other error:
    // "Errore in fase di stampa" with its number and description, then the page ends and
    // so does the print: no further page, no PDF.
    void Esegui(const std::function<void()>& istruzione);

    // The placeholder replaced by the value through ValoreSegnaposto; a value that
    // cannot be computed for a null is the empty text, never the value before it.
    void Sostituisci(const QString& segnaposto, const std::function<QString()>& valore,
                     const FormatoCarattere& formato = Arial10);
    // The placeholder marked as a box; a flag that cannot be read for a null is unticked.
    void Segna(const QString& segnaposto, const std::function<bool()>& spuntata);

    StampaInCorso& stampa() { return stampa_; }

private:
    StampaInCorso& stampa_;
    QStringList recordset_;
};

using CorpoPagina = std::function<void(PaginaInStampa&)>;

// Puts step 6 of a page in place (the last one given holds; an empty one takes it
// away). Returns true, so that a
// page's file can call it when a static value of it is initialised.
bool RegistraCorpoPagina(PaginaStampa pagina, CorpoPagina corpo);

// The page steps of one page with the page number StampaInCorso::ContatorePagine.
// Nothing happens once the print has stopped (cancelled or ended on a page's error).
void EseguiPagina(StampaInCorso& stampa, PaginaStampa pagina);
