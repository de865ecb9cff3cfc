#include "StampaInCorso.h"

#include "AccessoConcorrente.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "ErroriStampa.h"
#include "General.h"
#include "MsgBox.h"
#include "RigaComando.h"
#include "VersioneProgramma.h"
#include "Stato.h"
#include "RecordsetStampa.h"
#include "mdStampa_Word.h"

#include <QDate>
#include <QDir>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

constexpr long ErrStampante = 482;
constexpr int TentativiDebug = 3;

const QString Domande = QStringLiteral("QryDomande");
const QString Corsi = QStringLiteral("QryCorsi");
const QString SediConCorsi = QStringLiteral("QryCompoCorsi");
const QString TitoloDomanda = QStringLiteral("Compilazione File di stampa");
const QString TitoloCorso = QStringLiteral("stampa in PDF");

// The recordsets of the whole-application print that a closed connection binds again.
const QStringList RecordsetDomanda{Domande, QStringLiteral("QrySchedePromotoriSostenitori"),
                                   QStringLiteral("SchedeTLR"), Corsi, SediConCorsi};

// Ends the print routine that is running, without a PDF.
struct RoutineTerminata {};

// A statement of the empty-template test: with DEBUG "RESUME" and again (a few times at
// most); otherwise its own message, and the test ends.
void passoProva(const std::function<void()>& istruzione)
{
    for (int tentativi = 0;; ++tentativi) {
        const std::optional<ErroreVB> e = ErroreDi(istruzione);
        if (!e)
            return;
        if (RigaComando::Debug() && tentativi < TentativiDebug) {
            MsgBox(QStringLiteral("RESUME"));
            continue;
        }
        MsgBox(QStringLiteral("Errore in ViewStam.StampaProvaVUOTA - ") + QString::number(e->Number())
                   + QStringLiteral(" - ") + e->Description(),
               vbCritical);
        throw RoutineTerminata{};
    }
}

QString pulito(QString parte)
{
    for (QChar& c : parte) {
        if (!c.isLetter() && !c.isDigit() && c != u'-' && c != u'_')
            c = u'_';
    }
    return parte;
}

QString nelProgramma(const QString& nome)
{
    return QDir(Stato::CartellaProgramma).filePath(nome);
}

QString radiceDomanda()
{
    return QStringLiteral("QZ41VMK-") + pulito(Stato::GrupOpeDomanda) + pulito(Stato::OperatoreDomanda) + u'-'
        + pulito(RecuperaSigProv(Stato::ProvDomanda)) + QStringLiteral("-Domanda")
        + QString::number(Stato::NumDomaCorrente);
}

} // namespace

QString FileDomandaPDF()
{
    return nelProgramma(radiceDomanda() + QStringLiteral(".pdf"));
}

QString FileCorsoPDF()
{
    return nelProgramma(radiceDomanda() + QStringLiteral("-Corso") + pulito(Stato::CorsoCorrente)
                        + QStringLiteral(".pdf"));
}

QString FileProvaPDF()
{
    return nelProgramma(QStringLiteral("QZ41VMK-Prova Modelli Vuoti-") + QString::number(Stato::NumDomaCorrente)
                        + QStringLiteral(".pdf"));
}

StampaInCorso::StampaInCorso(AvanzamentoStampa& avanzamento)
    : DataStampa(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
      VersioneStampa(QStringLiteral("(ver. ") + VersioneProgramma() + u')'), avanzamento_(avanzamento)
{
}

void StampaInCorso::Esegui()
{
    StampaAnnullata = false;
    // Whichever way the routine ends, an exception included, its page files go here.
    const auto senzaPagine = qScopeGuard([this] { pdf_.ScartaPagine(); });
    const std::optional<ErroreVB> e = ErroreDi([&] {
        CreaAppWord();
        const QString tipo = Stato::TipoStampaCorrente;
        if (tipo == QLatin1String("BOZZA") || tipo == QLatin1String("ORIGINALE") || tipo == QLatin1String("COPIA"))
            StampaDomanda(tipo);
        else if (tipo == QLatin1String("BOZZA CORSO"))
            StampaBozzaCorso(tipo);
        else if (tipo == QLatin1String("PROVA NUM PAG"))
            StampaDomaPagine(tipo);
        else if (tipo == QLatin1String("PROVA-VUOTA"))
            StampaProvaVUOTA();
    });
    RilasciaAppWord();
    if (!e || e->Number() == ErrTestiOggettoNonImpostato)
        return;
    if (e->Number() == ErrStampante)
        MsgBox(QStringLiteral("Controllare la stampante."), vbExclamation, QStringLiteral("Errore di stampa"));
    else
        MostraErroreGenerico(e->Number());
}

void StampaInCorso::Annulla()
{
    ErroreDi([] { AppWord().Quit(); });
    RilasciaAppWord();
}

void StampaInCorso::Pagina(PaginaStampa pagina)
{
    ++ContatorePagine;
    EseguiPagina(*this, pagina);
}

// A statement of the whole-application print: 3704 ends the print without a word;
// 3709 binds its recordsets again and repeats; any other error asks Retry or Cancel (the
// program ends). In the final print Cancel on the database held by another workstation
// gives the print up, as at its mark: nothing is marked, and the program goes on. While
// the pages are read again inside the mark's transaction no box shows: the error
// reaches the mark, which rolls back first.
void StampaInCorso::PassoDomanda(const std::function<void()>& istruzione)
{
    const auto passo = [&] {
        if (const std::optional<ErroreVB> e = ErroreDi(istruzione)) {
            if (e->Number() == ErrOggettoChiuso)
                throw RoutineTerminata{};
            throw *e;
        }
    };
    if (ricomposizione_) {
        passo();
        return;
    }
    if (!PassoStampaEseguito(passo, finale_, std::nullopt, RecordsetDomanda))
        throw RoutineTerminata{};
}

void StampaInCorso::Avvisa(Avviso avviso)
{
    if (!ricomposizione_) {
        pdf_.AttendiPagine();
        avviso();
        return;
    }
    if (!rinviato_)
        rinviato_ = std::move(avviso);
    PaginaInErrore = true;
}

// The pages read the application row: rsQryDomande is opened on it before them and
// closed after them.
void StampaInCorso::PagineDomanda(std::initializer_list<PaginaStampa> pagine)
{
    PassoDomanda([] { Riaperto(Domande, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}); });
    for (PaginaStampa p : pagine) {
        Pagina(p);
        if (Fermata())
            throw RoutineTerminata{};
    }
    PassoDomanda([] { Rilasciato(Domande); });
}

void StampaInCorso::StampaDomanda(const QString& tipo)
{
    finale_ = tipo == QLatin1String("ORIGINALE");
    try {
        if (finale_) {
            StampaDefinitiva(tipo);
            return;
        }
        ComponiDomanda(tipo);
        if (!PagineConcluse())
            return;
        PassoDomanda([&] { ConcludiStampa(FileDomandaPDF(), TitoloDomanda, true); });
    } catch (const RoutineTerminata&) {
    }
}

void StampaInCorso::ComponiDomanda(const QString& tipo)
{
    ContatorePagine = 0;
    PagineDomanda({PaginaStampa::Frontespizio, PaginaStampa::Sezione02, PaginaStampa::Allegati});
    PagineDomanda({PaginaStampa::SoggettoProponente});
    PagineDomanda({PaginaStampa::PianoFormativo});
    PassoDomanda([] {
        Riaperto(Corsi, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}, QStringLiteral("TLR, CORSO"));
    });
    if (!Stato::ComponenteSelezionato.isEmpty()) {
        PassoDomanda([] {
            DE().rs(Corsi).setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ?"),
                                     {Stato::NumDomaCorrente, Stato::ComponenteSelezionato});
        });
        PassoDomanda([&] { StampaCorsi(tipo); });
    } else {
        CorsiPerSede(tipo);
    }
    PassoDomanda([] { Rilasciato(Corsi); });
}

// The pages are read with their pauses and boxes under no lock of the database, the
// mark noting what it held before them; the PDF is prepared beside its name; the mark
// is committed (SegnaDomanda); only then does the PDF take its name, so that a PDF at
// that name is always one of a marked application. A PDF that cannot take its name
// leaves the application marked: the final print run again writes the same PDF.
void StampaInCorso::StampaDefinitiva(const QString& tipo)
{
    sedeRichiesta_ = Stato::ComponenteSelezionato;
    VersioneDati letta;
    PassoDomanda([&] { letta = CorsiDB().versioneDati(); });
    ComponiDomanda(tipo);
    if (!PagineConcluse())
        return;
    avanzamento_.MostraCreazionePDF(true);
    pdf_.setFilePDF(FileDomandaPDF());
    pdf_.setTotPagine(ContatorePagine);
    const auto scarta = qScopeGuard([this] { pdf_.ScartaPDF(); });
    if (const Avviso avviso = pdf_.PreparaPDF()) {
        avviso();
        return;
    }
    if (!SegnaDomanda(tipo, letta))
        return;
    if (!pdf_.ConfermaPDF()) {
        MostraErroreGenerico(ErrAccessoFile, pdf_.FilePDF());
        return;
    }
    PassoDomanda([&] { Annuncia(TitoloDomanda); });
}

// The mark in one short write transaction: when anything was written since `letta`, the
// pages are read and the PDF prepared again inside it, without pauses or boxes, so that
// the PDF is what is marked; otherwise it holds the database for an instant. Nothing
// shows while it is open: a box of the pages read again shows once it is rolled back,
// and the print ends; a failure of the database (busy, ...) asks, once rolled back,
// Retry (the transaction anew) or Cancel (the print ends, unmarked and without PDF).
// True once committed.
bool StampaInCorso::SegnaDomanda(const QString& tipo, const VersioneDati& letta)
{
    for (;;) {
        bool pronta = true;
        const std::optional<ErroreVB> e = ErroreDi([&] {
            TransazioneStampaDefinitiva definitiva;
            if (CorsiDB().versioneDati() != letta)
                pronta = RicomponiInTransazione(tipo);
            if (pronta)
                definitiva.segna();
        });
        if (const Avviso avviso = std::exchange(rinviato_, {})) {
            avviso();
            return false;
        }
        if (!e)
            return pronta;
        if (!ChiediConBox(*e, BoxErroreImprevisto()))
            return false;
    }
}

// The pages read from the seat choice the print began with (the first reading left the
// last seat chosen), and the PDF made of them alone: their count, none of the first
// reading's pages. False when the pages or the PDF did not come out whole (the print
// cancelled, a step that ends it, a box kept for later); an error of the database goes
// through.
bool StampaInCorso::RicomponiInTransazione(const QString& tipo)
{
    const QScopedValueRollback<bool> ricomposizione(ricomposizione_, true);
    Stato::ComponenteSelezionato = sedeRichiesta_;
    pdf_.ScartaPagine();
    try {
        ComponiDomanda(tipo);
    } catch (const RoutineTerminata&) {
        return false;
    }
    if (!PagineConcluse())
        return false;
    pdf_.setTotPagine(ContatorePagine);
    if (Avviso avviso = pdf_.PreparaPDF()) {
        Avvisa(std::move(avviso));
        return false;
    }
    return true;
}

// The courses seat by seat, in the order of the seats' codes; ComponenteSelezionato and
// FiltroCorsi are left on the last seat.
void StampaInCorso::CorsiPerSede(const QString& tipo)
{
    PassoDomanda([] {
        Riaperto(SediConCorsi, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}, QStringLiteral("Componente"));
    });
    Recordset& sedi = DE().rs(SediConCorsi);
    while (!sedi.Eof()) {
        PassoDomanda([&] {
            Stato::ComponenteSelezionato = NonNull_Str(sedi.Value(QStringLiteral("Componente")));
            Stato::FiltroCorsi = QStringLiteral("NumDoma=") + QString::number(Stato::NumDomaCorrente)
                + QStringLiteral(" AND SedeInteressata=") + Stato::ComponenteSelezionato;
            DE().rs(Corsi).setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ?"),
                                     {Stato::NumDomaCorrente, Stato::ComponenteSelezionato});
        });
        PassoDomanda([&] { StampaCorsi(tipo); });
        PassoDomanda([&] { sedi.MoveNext(); });
    }
    PassoDomanda([] { Rilasciato(SediConCorsi); });
}

void StampaInCorso::StampaCorsi(const QString& /*tipo*/)
{
    Recordset& corsi = DE().rs(Corsi);
    while (!corsi.Eof()) {
        Pagina(PaginaStampa::DatiCorso);
        if (Fermata())
            return;
        Pagina(PaginaStampa::PreventivoCorso);
        if (Fermata())
            return;
        corsi.MoveNext();
    }
}

void StampaInCorso::StampaBozzaCorso(const QString& /*tipo*/)
{
    ContatorePagine = 0;
    Pagina(PaginaStampa::DatiCorso);
    if (Fermata())
        return;
    Pagina(PaginaStampa::PreventivoCorso);
    if (!PagineConcluse())
        return;
    ConcludiStampa(FileCorsoPDF(), TitoloCorso, false);
}

void StampaInCorso::StampaProvaVUOTA()
{
    try {
        passoProva([&] {
            ContatorePagine = 0;
            Stato::PrimaPaginaTmp = ContatorePagine + 1;
        });
        for (PaginaStampa p : {PaginaStampa::FrontespizioVuoto, PaginaStampa::Sezione02Vuota,
                               PaginaStampa::AllegatiVuoto, PaginaStampa::SoggettoProponenteVuoto})
            Pagina(p);
        if (!PagineConcluse())
            return;
        passoProva([&] { ConcludiStampa(FileProvaPDF(), TitoloDomanda, true); });
    } catch (const RoutineTerminata&) {
    }
}

void StampaInCorso::StampaDomaPagine(const QString& /*tipo*/)
{
    ContatorePagine = 0;
    for (int i = 0; i < 5; ++i)
        Pagina(PaginaStampa::PaginaModello);
    if (!PagineConcluse())
        return;
    ConcludiStampa(FileDomandaPDF(), TitoloDomanda, true);
}

void StampaInCorso::CompilaIntestazione(const QString& tipo)
{
    const auto scrivi = [](const QString& valore, const QString& segnaposto, const FormatoCarattere& f) {
        ValoreSegnaposto = valore;
        SostituisciTesto(ValoreSegnaposto, segnaposto, f.nome, int(f.dimensione), f.grassetto, false,
                         f.sottolineato);
    };
    scrivi(QString::number(Stato::NumDomaCorrente), QStringLiteral("<NumDoma>"), Arial10Grassetto);
    scrivi(DataStampa, QStringLiteral("<Data>"), Arial10);
    scrivi(VersioneStampa, QStringLiteral("<ver>"), {QStringLiteral("Times New Roman"), 10, false, false});
    scrivi(tipo, QStringLiteral("<TIPOSTAMPA>"), Arial10Grassetto);
}

// The PDF of this print's pages; then the word processor quits and the user is told.
void StampaInCorso::ConcludiStampa(const QString& filePDF, const QString& titolo, bool centrato)
{
    avanzamento_.MostraCreazionePDF(centrato);
    pdf_.setFilePDF(filePDF);
    pdf_.setTotPagine(ContatorePagine);
    if (pdf_.CreatePDF())
        Annuncia(titolo);
}

// Once the pages are done their files are written, and the print goes on to its PDF
// only when none stopped it. The PDF is drawn meanwhile, while the last files are being
// written.
bool StampaInCorso::PagineConcluse()
{
    if (!Fermata() && AppWordImpostata()) {
        pdf_.setTotPagine(ContatorePagine);
        pdf_.Componi();
    }
    AttendiPagineSalvate(*this);
    return !Fermata() && AppWordImpostata();
}

void StampaInCorso::Annuncia(const QString& titolo)
{
    pdfCreato_ = true;
    AppWord().Quit();
    MsgBox(QStringLiteral("E' stato creato il file ") + pdf_.FilePDF() + u'.', vbInformation, titolo);
}
