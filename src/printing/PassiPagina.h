#pragma once
// The section pages of the prints and the page steps that every one of them follows:
// let window events through (the cancel acts here), show the page number, open the
// section's template, fill the heading (CompilaIntestazione), fill the page's own
// placeholders (step 6), write the page number in the footer, delete the bookmarks,
// save the page for the PDF, close the template, pause.
//
// A page's file is written while the next pages are filled (clsCreaPDF::SaveTmpRTF): a
// file that could not be written shows its box, with its page's number in the file's
// name, when a later page comes to its own save, before a pause, or once the pages are
// done (AttendiPagineSalvate), under the page error rule as its own save would have.
//
// The pause is left out, and a page's error box kept for later, while the final print
// reads its pages again inside the transaction of its mark (StampaInCorso::Avvisa).
//
// Step 6 belongs to each page: the page's own file puts it in place with
// RegistraCorpoPagina when the program starts; a page without one is printed with its
// heading and number only. Every statement of a page runs under the page error rule
// (PaginaInStampa::Esegui).
//
// The pages that no print type runs differ in how they end, as each page's entry in
// PassiPagina.cpp says: some raise the page counter by the sheets beyond the first
// before the page file is saved; some number their sheets with page-number fields and,
// instead of saving a page file, print the document on the default printer, or, when
// the command line is exactly "STAMPA_SU_FILE", save it in the program folder as the
// time of day "hh-mm-ss" followed by the page's own name.
#include "SelezioneTesti.h"

#include <QString>
#include <QStringList>
#include <functional>

class ErroreVB;
class Recordset;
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
    // The pages that no print type runs.
    SoggettiPromotori,        // _04, the promoting subject and the supporting ones
    TotaliDomanda,            // _06_1, the totals of the application
    TotaliPiano,              // _06_1, the totals of one plan
    CaratteristicheCorso,     // _09, a course's boxes and questionnaire
    TestiCorso,               // _10, a course's long texts, printed
    ModuliCorso,              // _11, a course's modules and instruments, printed
    ValoriMetadati,           // _12, a course's questionnaire, printed
    LogoProvincia,            // _QZ62TRWEN02, the province's picture
    ATS,                      // _ATS, the association's members and the promoting subjects
};

// The template file of the page, in the program folder.
QString FileModello(PaginaStampa pagina);

// The fonts the pages write their values in.
inline const FormatoCarattere Arial10{QStringLiteral("Arial"), 10, false, false};
inline const FormatoCarattere Arial10Grassetto{QStringLiteral("Arial"), 10, true, false};
inline const FormatoCarattere Arial10Sottolineato{QStringLiteral("Arial"), 10, false, true};
inline const FormatoCarattere Arial8{QStringLiteral("Arial"), 8, false, false};

// How a page handles the errors of its statements.
enum class RegolaErrori {
    Pagina,       // the page error rule
    Compilazione, // the metadata page's own rule
};

// A page while it is filled.
class PaginaInStampa {
public:
    PaginaInStampa(StampaInCorso& stampa, QStringList recordset, RegolaErrori regola = RegolaErrori::Pagina);

    // One statement under the page's error rule.
    // The page error rule: 94 (a null): the page goes on with the next statement. 3709:
    // the page's recordsets (when it has any) are bound to CorsiDB again and the
    // statement repeated, a few times at most. 91 or 462 (the word processor is gone):
    // the print is cancelled and the page ends without a message. Any other error:
    // "Errore in fase di stampa" with its number and description; then every print but
    // the final one goes on with the next statement (a value that failed leaves its
    // placeholder empty), while the final print ends there, page and print: no further
    // page, no PDF.
    // The metadata page's rule: 94 as above; 91 or 462 end the page without a message
    // and leave the print as it is; any other error, 3709 too, shows "Errore in fase di
    // compilazione file di stampa" with its number and description, and the page goes
    // on with the next statement.
    void Esegui(const std::function<void()>& istruzione);

    // The page's template opened, under the page's error rule. One that cannot be opened
    // leaves the page nothing to fill: after its one box the page ends, and under the
    // page error rule the print ends with it, every print alike, since its PDF would lack
    // that page; under the metadata page's rule the print goes on.
    void ApriModello(const QString& percorso);

    // The placeholder replaced by the value through ValoreSegnaposto; a value that
    // cannot be computed for a null is the empty text, never the value before it.
    void Sostituisci(const QString& segnaposto, const std::function<QString()>& valore,
                     const FormatoCarattere& formato = Arial10);
    // The placeholder marked as a box; a flag that cannot be read for a null is unticked.
    void Segna(const QString& segnaposto, const std::function<bool()>& spuntata);

    // What the pages type at the selection, each a statement: the value typed through
    // ValoreSegnaposto (one that cannot be computed for a null types nothing); the
    // selection moved to a bookmark or by table cells; the font set there.
    void Scrivi(const std::function<QString()>& valore);
    void VaiASegnalibro(const QString& nome);
    void CelleDestra(int celle);
    void Carattere(const QString& nome);
    void Grassetto(bool grassetto);
    // Whether a recordset the page walks is past its last row (or cannot be read).
    bool AllaFine(const Recordset& rs);

    StampaInCorso& stampa() { return stampa_; }

private:
    void avvisa(const ErroreVB& e, const QString& titolo);

    StampaInCorso& stampa_;
    QStringList recordset_;
    RegolaErrori regola_;
};

using CorpoPagina = std::function<void(PaginaInStampa&)>;

// Puts step 6 of a page in place (the last one given holds; an empty one takes it
// away). Returns true, so that a
// page's file can call it when a static value of it is initialised.
bool RegistraCorpoPagina(PaginaStampa pagina, CorpoPagina corpo);

// The page steps of one page with the page number StampaInCorso::ContatorePagine.
// Nothing happens once the print has stopped (cancelled or ended on a page's error).
void EseguiPagina(StampaInCorso& stampa, PaginaStampa pagina);

// The pages' files still being written waited for, once the pages are done: a file that
// could not be written shows its page's box, in page order, under the page error rule
// (the final print then stops).
void AttendiPagineSalvate(StampaInCorso& stampa);
