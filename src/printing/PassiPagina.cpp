/*
 * Carries one page of the print from its template to its saved or printed form. EseguiPagina looks
 * up the page's Modello, builds a PaginaInStampa and sends each step through Esegui, the one place
 * where errors are sorted; the body registered for the page fills it, then ChiudiPagina finishes
 * it. An error that ends the page travels as PaginaTerminata and stops in EseguiPagina, leaving
 * its mark in StampaInCorso. The steps share the active document of AppWord() and the page
 * counter, so their order matters.
 */
#include "PassiPagina.h"

#include "DataEnvironment.h"
#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "ErroriStampa.h"
#include "MsgBox.h"
#include "PausaStampa.h"
#include "RigaComando.h"
#include "StampaInCorso.h"
#include "StampanteTesti.h"
#include "Stato.h"
#include "mdStampa_Word.h"

#include <QCoreApplication>
#include <QDir>
#include <QTime>
#include <map>

namespace {

constexpr long ErrProcessoTerminato = 462;
const QString TitoloErrorePagina = QStringLiteral("Errore in fase di stampa");
const QString TitoloErroreCompilazione = QStringLiteral("Errore in fase di compilazione file di stampa");

// How a page ends once its own placeholders are filled.
struct Chiusura {
    bool campiNumero = false;   // page-number fields counted from the page number, not the number alone
    bool piuFogli = false;      // the counter raised by the sheets beyond the first
    QString stampaDiretta;      // printed (this name under STAMPA_SU_FILE) instead of saved as page file
};

// What sets one page apart from another. The defaults describe the commonest case: number in the
// footer, page file saved, page error rule.
struct Modello {
    QString file;
    QStringList recordset; // bound again after error 3709; none: 3709 is an error like any other
    Chiusura chiusura = {};
    QString sottopagina = {}; // after the page number in the print window
    RegolaErrori regola = RegolaErrori::Pagina;
};

const QStringList Domanda{QStringLiteral("QryDomande")};
const QStringList Corsi{QStringLiteral("QryCorsi")};
const QStringList Copertina{QStringLiteral("ProvinceLoghiIndir"), QStringLiteral("QrySchedePromotoriSostenitori"),
                            QStringLiteral("QryDomande")};
const QStringList Soggetti{QStringLiteral("QrySchedePromotoriSostenitori")};
const QStringList Moduli{QStringLiteral("QryCorsi"), QStringLiteral("CorsiIter"), QStringLiteral("CorsiStrum")};
const QStringList Associazione{QStringLiteral("QryATSAtt")};

// Given by position: no number fields, counter raised, and an empty name, so the page is still
// saved for the PDF.
const Chiusura PiuFogli{false, true, {}};

const Modello& modello(PaginaStampa pagina)
{
    static const std::map<PaginaStampa, Modello> modelli{
        {PaginaStampa::Frontespizio, {QStringLiteral("_QZ05LUR_01.html"), Copertina}},
        {PaginaStampa::Sezione02, {QStringLiteral("_QZ05LUR_02.html"), Domanda}},
        {PaginaStampa::Allegati, {QStringLiteral("_QZ05LUR_03.html"), Domanda}},
        {PaginaStampa::SoggettoProponente, {QStringLiteral("_QZ05LUR_05.html"), Domanda}},
        {PaginaStampa::PianoFormativo, {QStringLiteral("_QZ05LUR_06.html"), Domanda}},
        {PaginaStampa::DatiCorso, {QStringLiteral("_QZ05LUR_07.html"), Corsi}},
        {PaginaStampa::PreventivoCorso, {QStringLiteral("_QZ05LUR_08.html"), Corsi}},
        {PaginaStampa::FrontespizioVuoto, {QStringLiteral("_QZ05LUR_01.html"), Copertina}},
        {PaginaStampa::Sezione02Vuota, {QStringLiteral("_QZ05LUR_02.html"), Domanda}},
        {PaginaStampa::AllegatiVuoto, {QStringLiteral("_QZ05LUR_03.html"), Domanda}},
        {PaginaStampa::SoggettoProponenteVuoto, {QStringLiteral("_QZ05LUR_05.html"), Domanda}},
        {PaginaStampa::PaginaModello, {QStringLiteral("_p01MDL.html"), Copertina}},
        {PaginaStampa::SoggettiPromotori, {QStringLiteral("_QZ05LUR_04.html"), Soggetti, PiuFogli}},
        {PaginaStampa::TotaliDomanda, {QStringLiteral("_QZ05LUR_06_1.html"), {}, PiuFogli, QStringLiteral(".1")}},
        {PaginaStampa::TotaliPiano, {QStringLiteral("_QZ05LUR_06_1.html"), {}, {}, QStringLiteral(".1")}},
        {PaginaStampa::CaratteristicheCorso, {QStringLiteral("_QZ05LUR_09.html"), Corsi}},
        {PaginaStampa::TestiCorso,
         {QStringLiteral("_QZ05LUR_10.html"), Corsi, {true, true, QStringLiteral("ModQZ37LUR_p10.doc")}}},
        {PaginaStampa::ModuliCorso,
         {QStringLiteral("_QZ05LUR_11.html"), Moduli, {true, true, QStringLiteral("ModQZ37LUR_p11.doc")}}},
        {PaginaStampa::ValoriMetadati,
         {QStringLiteral("_QZ05LUR_12.html"), {}, {false, false, QStringLiteral("ModQZ37LUR_p12.doc")}, {},
          RegolaErrori::Compilazione}},
        {PaginaStampa::LogoProvincia, {QStringLiteral("_QZ62TRWEN02.html"), Domanda}},
        {PaginaStampa::ATS, {QStringLiteral("_QZ05LUR_ATS.html"), Associazione, PiuFogli}},
    };
    // A page missing from the table makes at() throw std::out_of_range, so a new PaginaStampa
    // value needs its entry here.
    return modelli.at(pagina);
}

std::map<PaginaStampa, CorpoPagina>& corpi()
{
    // Local to the function so that it is built at first use: bodies are registered while static
    // values of other source files are initialised, when a map at namespace level might not exist
    // yet.
    static std::map<PaginaStampa, CorpoPagina> registrati;
    return registrati;
}

// Ends the page that is being filled.
struct PaginaTerminata {};

void EliminaSegnalibri()
{
    DocumentoTesti& d = AppWord().ActiveDocument();
    // The count is read once and the first bookmark is deleted that many times, so no index has to
    // follow the shrinking list.
    for (qint64 n = d.ContaSegnalibri(); n > 0; --n)
        d.EliminaPrimoSegnalibro();
}

// The document printed on the default printer, or saved under the time of day and its
// name when the command line asks for a file.
void StampaDiretta(const QString& nome)
{
    const DocumentoTesti& d = AppWord().ActiveDocument();
    // At 14:05:09 the name "ModQZ37LUR_p10.doc" becomes "14-05-09ModQZ37LUR_p10.doc" in the
    // program folder.
    if (RigaComando::StampaSuFile())
        d.SalvaCome(QDir(Stato::CartellaProgramma)
                        .filePath(QTime::currentTime().toString(QStringLiteral("hh-mm-ss")) + nome));
    else
        StampaDocumento(d);
}

// The page files of earlier pages that could not be written, in page order, each under
// the page error rule of `p`; `attendi`: those still being written are waited for.
void segnalaPagineNonSalvate(PaginaInStampa& p, bool attendi)
{
    // An error thrown by PagineSalvate leaves `fatto` false. When Esegui lets the page go on, the
    // call is made again for what remains; the loop ends when a call returns without an error or
    // Esegui throws PaginaTerminata.
    for (bool fatto = false; !fatto;)
        p.Esegui([&] {
            p.stampa().PDF().PagineSalvate(attendi);
            fatto = true;
        });
}

// The page number in the footer, the counter raised by a document of several sheets,
// and the page saved for the PDF or printed.
void ChiudiPagina(PaginaInStampa& p, const Chiusura& c)
{
    StampaInCorso& stampa = p.stampa();
    // The footer is written before the counter is raised, so it starts from the number of the
    // document's first sheet.
    if (c.campiNumero)
        p.Esegui([&] { NumeraPagine(VistaPiePagina, stampa.ContatorePagine, AllineaCentro, QString()); });
    else
        p.Esegui([&] { ScriviIntestazione(VistaPiePagina, stampa.ContatorePagine, AllineaCentro, QString()); });
    // The counter already stands for the first sheet, hence the minus one: at 4 with three sheets
    // it becomes 4 + 3 - 1 = 6. The page file below is then saved with 6.
    if (c.piuFogli)
        p.Esegui([&] { stampa.ContatorePagine += AppWord().ActiveDocument().NumeroPagine() - 1; });
    if (!c.stampaDiretta.isEmpty()) {
        p.Esegui([&] { StampaDiretta(c.stampaDiretta); });
        // A page printed directly keeps its bookmarks and hands nothing to the PDF.
        return;
    }
    p.Esegui([] { EliminaSegnalibri(); });
    // Earlier failures are reported before this page's own save. If one of them ends the print,
    // this page is not saved.
    segnalaPagineNonSalvate(p, false);
    p.Esegui([&] { stampa.PDF().SaveTmpRTF(AppWord(), stampa.ContatorePagine); });
}

void mostraErrore(const ErroreVB& e, const QString& titolo)
{
    MsgBox(QString::number(e.Number()) + QStringLiteral("\r\n") + e.Description(), vbCritical, titolo);
}

} // namespace

QString FileModello(PaginaStampa pagina)
{
    return QDir(Stato::CartellaProgramma).filePath(modello(pagina).file);
}

PaginaInStampa::PaginaInStampa(StampaInCorso& stampa, QStringList recordset, RegolaErrori regola)
    : stampa_(stampa), recordset_(std::move(recordset)), regola_(regola)
{
}

void PaginaInStampa::avvisa(const ErroreVB& e, const QString& titolo)
{
    // Error and title are captured by value, since the box may be shown after this call has
    // returned and its references are gone.
    stampa_.Avvisa([e, titolo] { mostraErrore(e, titolo); });
}

void PaginaInStampa::Esegui(const std::function<void()>& istruzione)
{
    // The count belongs to this one call, so each statement has its own allowance. With
    // MaxRicollegamentiStampa at 3 a statement runs at most four times: once, then after each of
    // three rebinds; the fourth 3709 is handled as an ordinary error.
    for (int ricollegamenti = 0;; ++ricollegamenti) {
        const std::optional<ErroreVB> e = ErroreDi(istruzione);
        // For the caller a null looks like success: whatever the statement did before the error
        // stays done. Methods that need to know set a variable inside the statement.
        if (!e || e->Number() == ErrUsoNonValidoNull)
            return;
        const bool wordAssente = e->Number() == ErrTestiOggettoNonImpostato || e->Number() == ErrProcessoTerminato;
        // This rule is settled before the rebinding below, so it never repeats a statement and
        // sets neither flag of the print.
        if (regola_ == RegolaErrori::Compilazione) {
            if (wordAssente)
                throw PaginaTerminata{};
            avvisa(*e, TitoloErroreCompilazione);
            return;
        }
        if (e->Number() == ErrConnessioneChiusa && !recordset_.isEmpty() && ricollegamenti < MaxRicollegamentiStampa) {
            // The whole statement runs again after this, so it must bear being repeated from its
            // start.
            RicollegaRecordset(recordset_);
            continue;
        }
        // Tested before the box, which is why a missing word processor ends the page silently.
        if (wordAssente) {
            stampa_.StampaAnnullata = true;
            throw PaginaTerminata{};
        }
        avvisa(*e, TitoloErrorePagina);
        if (stampa_.ProsegueDopoErrore())
            return;
        // Set before the throw, because PaginaTerminata carries nothing and the print learns of
        // the failure from this flag alone.
        stampa_.PaginaInErrore = true;
        throw PaginaTerminata{};
    }
}

void PaginaInStampa::ApriModello(const QString& percorso)
{
    // Esegui also returns normally after a null or after an error the print goes on from, so only
    // this flag, set after the opening, proves that there is a document to fill.
    bool aperto = false;
    Esegui([&] {
        AppWord().ApriDocumento(percorso);
        aperto = true;
    });
    if (aperto)
        return;
    // Set even where ProsegueDopoErrore let Esegui return. When Esegui throws by itself, this
    // point is not reached and its own flags stand.
    if (regola_ == RegolaErrori::Pagina)
        stampa_.PaginaInErrore = true;
    throw PaginaTerminata{};
}

void PaginaInStampa::Sostituisci(const QString& segnaposto, const std::function<QString()>& valore,
                                 const FormatoCarattere& formato)
{
    // Cleared first, because ValoreSegnaposto outlives the call and would otherwise put the
    // previous value into this placeholder.
    ValoreSegnaposto.clear();
    Esegui([&] { ValoreSegnaposto = valore(); });
    // A statement apart from the computing of the value: if that failed and the page goes on, the
    // placeholder is still replaced, by the empty text.
    Esegui([&] {
        SostituisciTesto(ValoreSegnaposto, segnaposto, formato.nome, int(formato.dimensione), formato.grassetto,
                         false, formato.sottolineato);
    });
}

void PaginaInStampa::Segna(const QString& segnaposto, const std::function<bool()>& spuntata)
{
    // False is what the box gets when `spuntata` fails and the page goes on, since the marking is
    // a statement of its own.
    bool valore = false;
    Esegui([&] { valore = spuntata(); });
    Esegui([&] { SegnaCasella(segnaposto, valore); });
}

void PaginaInStampa::Scrivi(const std::function<QString()>& valore)
{
    // Value and typing form one statement here, unlike in Sostituisci: when the value fails,
    // ScriviTesto is not reached.
    Esegui([&] {
        ValoreSegnaposto = valore();
        AppWord().Selection().ScriviTesto(ValoreSegnaposto);
    });
}

void PaginaInStampa::VaiASegnalibro(const QString& nome)
{
    Esegui([&] { AppWord().Selection().VaiASegnalibro(nome); });
}

void PaginaInStampa::CelleDestra(int celle)
{
    Esegui([&] { AppWord().Selection().SpostaCelleDestra(celle); });
}

void PaginaInStampa::Carattere(const QString& nome)
{
    Esegui([&] { AppWord().Selection().setNomeCarattere(nome); });
}

void PaginaInStampa::Grassetto(bool grassetto)
{
    Esegui([&] { AppWord().Selection().setGrassetto(grassetto); });
}

bool PaginaInStampa::AllaFine(const Recordset& rs)
{
    // Starts as true so that a loop over a recordset that cannot be read stops instead of running
    // on without end.
    bool fine = true;
    Esegui([&] { fine = rs.Eof(); });
    return fine;
}

bool RegistraCorpoPagina(PaginaStampa pagina, CorpoPagina corpo)
{
    // An empty function is not stored, because EseguiPagina calls the body it finds without
    // testing it, and calling an empty std::function throws.
    if (corpo)
        corpi()[pagina] = std::move(corpo);
    else
        corpi().erase(pagina);
    return true;
}

void EseguiPagina(StampaInCorso& stampa, PaginaStampa pagina)
{
    if (stampa.Fermata())
        return;
    const Modello& m = modello(pagina);
    PaginaInStampa p(stampa, m.recordset, m.regola);
    // PaginaTerminata from any step skips the rest of the page and goes no further than this
    // function. The caller learns the outcome only from what was left in `stampa`.
    try {
        p.Esegui([] { QCoreApplication::processEvents(); });
        // With the counter at 7 and the suffix ".1" the window shows "7.1"; without a suffix just
        // "7".
        p.Esegui([&] { stampa.avanzamento().MostraPagina(QString::number(stampa.ContatorePagine) + m.sottopagina); });
        p.ApriModello(FileModello(pagina));
        p.Esegui([&] { stampa.CompilaIntestazione(Stato::TipoStampaCorrente); });
        if (const auto corpo = corpi().find(pagina); corpo != corpi().end())
            corpo->second(p);
        ChiudiPagina(p, m.chiusura);
        p.Esegui([] { AppWord().ChiudiDocumenti(); });
        if (Stato::PausaStampa >= 1 && !stampa.Ricomposizione()) {
            // Waits for the files still being written, so that their errors are shown before the
            // pause and not after it.
            segnalaPagineNonSalvate(p, true);
            p.Esegui([] { AttendiPausaStampa(Stato::PausaStampa); });
        }
    } catch (const PaginaTerminata&) {
    }
}

void AttendiPagineSalvate(StampaInCorso& stampa)
{
    // No recordsets are given, so a 3709 here is not repeated and goes straight to the box.
    PaginaInStampa p(stampa, {});
    try {
        segnalaPagineNonSalvate(p, true);
    } catch (const PaginaTerminata&) {
    }
}
