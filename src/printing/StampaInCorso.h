#pragma once
// One print of the print window (ViewStam), apart from its widgets: the print types and
// their routines, the section order of the whole application, the heading of every page
// and the PDF at the end. Everything runs on the window's thread but the writing and
// removal of the page files (clsCreaPDF); the only re-entry is the window's cancel,
// which runs when a page lets window events through.
//
// A PDF is made only of this print's pages, only when no page was cancelled and, in the
// final print, none ended on an error, and "E' stato creato il file ..." is said only once
// it is in place. The final print reads its pages under no lock of the database, so that
// its pauses and boxes never keep another workstation from writing, and marks the
// application in one short write transaction once its PDF is whole beside its name: a
// write of another workstation lands before that transaction and is in the PDF, or after
// the mark and is refused by it. A final print that made no PDF marks nothing; its PDF
// takes its name only once the mark is committed.
#include "Connessione.h"
#include "ErroriStampa.h"
#include "PassiPagina.h"
#include "clsCreaPDF.h"

#include <QString>
#include <QtGlobal>
#include <initializer_list>

// What the print window shows of a print.
class AvanzamentoStampa {
public:
    virtual ~AvanzamentoStampa() = default;
    // The number of the page being filled ("6", or "6.1" for a page's sub-page).
    virtual void MostraPagina(const QString& numero) = 0;
    // "Creazione del file PDF in corso...", centred or left-aligned.
    virtual void MostraCreazionePDF(bool centrato) = 0;
};

class StampaInCorso {
public:
    explicit StampaInCorso(AvanzamentoStampa& avanzamento);

    // The activation of the print window: the word processor is started, the routine of
    // TipoStampaCorrente runs ("BOZZA", "ORIGINALE", "COPIA", "BOZZA CORSO", "PROVA NUM
    // PAG", "PROVA-VUOTA"; any other prints nothing) and the word processor is released.
    // An error that reaches here is shown ("Errore generico"; 91 silently; 482 "Controllare
    // la stampante."). However the routine ends (its PDF made, cancelled, on an error, on
    // a template not found, given up at its mark), none of the page files it wrote stays.
    void Esegui();
    // The window's cancel: the word processor quits and is released; the page being
    // filled fails at its next call on it and the print stops.
    void Annulla();

    // True once this print's PDF is in place.
    bool PDFCreato() const { return pdfCreato_; }
    // Cancelled, or ended on a page's error.
    bool Fermata() const { return StampaAnnullata || PaginaInErrore; }
    // Every print but the final one ("ORIGINALE") goes on after a page's error with the
    // page's next statement: it marks nothing, and its pages are worth seeing even with a
    // value missing (a test print shows every fault of the set-up at once). The final
    // print, after which the application is printed for good, ends on it. A template
    // that cannot be opened ends every print (PaginaInStampa::ApriModello).
    bool ProsegueDopoErrore() const { return !finale_; }

    // The print routines.
    void StampaDomanda(const QString& tipo);
    void StampaCorsi(const QString& tipo);
    void StampaBozzaCorso(const QString& tipo);
    void StampaProvaVUOTA();
    void StampaDomaPagine(const QString& tipo);

    // True while the final print reads its pages again inside the transaction of its
    // mark: no pause, and no box until it has ended.
    bool Ricomposizione() const { return ricomposizione_; }
    // A box of a page or of the PDF: shown at once, once the page files handed over
    // stand in the folder; during Ricomposizione kept (the first one) to be shown once
    // the transaction has ended, the print stopped as by a page's error.
    void Avvisa(Avviso avviso);

    // The four heading placeholders of the open template: <NumDoma>, <Data>, <ver>,
    // <TIPOSTAMPA>.
    void CompilaIntestazione(const QString& tipo);

    clsCreaPDF& PDF() { return pdf_; }
    AvanzamentoStampa& avanzamento() { return avanzamento_; }

    QString DataStampa;      // "dd/mm/yyyy" of the day the window opened
    QString VersioneStampa;  // "(ver. " + the program's version + ")"
    bool StampaAnnullata = false;
    bool PaginaInErrore = false;
    qint64 ContatorePagine = 0;

private:
    void PassoDomanda(const std::function<void()>& istruzione);
    void PagineDomanda(std::initializer_list<PaginaStampa> pagine);
    void Pagina(PaginaStampa pagina);
    void ComponiDomanda(const QString& tipo);
    void CorsiPerSede(const QString& tipo);
    void StampaDefinitiva(const QString& tipo);
    bool SegnaDomanda(const QString& tipo, const VersioneDati& letta);
    bool RicomponiInTransazione(const QString& tipo);
    void ConcludiStampa(const QString& filePDF, const QString& titolo, bool centrato);
    void Annuncia(const QString& titolo);
    bool PagineConcluse();

    AvanzamentoStampa& avanzamento_;
    clsCreaPDF pdf_;
    bool pdfCreato_ = false;
    bool finale_ = false;
    bool ricomposizione_ = false;
    QString sedeRichiesta_; // the final print's seat choice when it began (empty: every seat)
    Avviso rinviato_;
};

// The PDF files of the prints, in the program folder. The parts that come from the
// database keep only letters, digits, "-" and "_"; any other character becomes "_".
QString FileDomandaPDF();   // QZ41VMK-<group><operator>-<province>-Domanda<n>.pdf
QString FileCorsoPDF();     // the same with "-Corso<course>" before ".pdf"
QString FileProvaPDF();     // QZ41VMK-Prova Modelli Vuoti-<n>.pdf
