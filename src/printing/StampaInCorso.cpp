#include "StampaInCorso.h"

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

// A statement of the whole-application print: 3704 ends the print without a word;
// 3709 binds its recordsets again and repeats; any other error asks Retry or Cancel (the
// program ends).
void passoDomanda(const std::function<void()>& istruzione)
{
    EseguiPassoStampa(
        [&] {
            if (const std::optional<ErroreVB> e = ErroreDi(istruzione)) {
                if (e->Number() == ErrOggettoChiuso)
                    throw RoutineTerminata{};
                throw *e;
            }
        },
        std::nullopt, RecordsetDomanda);
}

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

// The pages read the application row: rsQryDomande is opened on it before them and
// closed after them.
void StampaInCorso::PagineDomanda(std::initializer_list<PaginaStampa> pagine)
{
    passoDomanda([] { Riaperto(Domande, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}); });
    for (PaginaStampa p : pagine) {
        Pagina(p);
        if (Fermata())
            throw RoutineTerminata{};
    }
    passoDomanda([] { Rilasciato(Domande); });
}

void StampaInCorso::StampaDomanda(const QString& tipo)
{
    finale_ = tipo == QLatin1String("ORIGINALE");
    std::optional<TransazioneStampaDefinitiva> definitiva;
    try {
        if (finale_)
            passoDomanda([&] { definitiva.emplace(); });
        ContatorePagine = 0;
        PagineDomanda({PaginaStampa::Frontespizio, PaginaStampa::Sezione02, PaginaStampa::Allegati});
        PagineDomanda({PaginaStampa::SoggettoProponente});
        PagineDomanda({PaginaStampa::PianoFormativo});
        passoDomanda([] {
            Riaperto(Corsi, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}, QStringLiteral("TLR, CORSO"));
        });
        if (!Stato::ComponenteSelezionato.isEmpty()) {
            passoDomanda([] {
                DE().rs(Corsi).setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ?"),
                                         {Stato::NumDomaCorrente, Stato::ComponenteSelezionato});
            });
            passoDomanda([&] { StampaCorsi(tipo); });
        } else {
            CorsiPerSede(tipo);
        }
        passoDomanda([] { Rilasciato(Corsi); });
        if (Fermata() || !AppWordImpostata())
            return;
        passoDomanda([&] {
            ConcludiStampa(FileDomandaPDF(), TitoloDomanda, true, definitiva ? &*definitiva : nullptr);
        });
    } catch (const RoutineTerminata&) {
    }
}

// The courses seat by seat, in the order of the seats' codes; ComponenteSelezionato and
// FiltroCorsi are left on the last seat.
void StampaInCorso::CorsiPerSede(const QString& tipo)
{
    passoDomanda([] {
        Riaperto(SediConCorsi, QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}, QStringLiteral("Componente"));
    });
    Recordset& sedi = DE().rs(SediConCorsi);
    while (!sedi.Eof()) {
        passoDomanda([&] {
            Stato::ComponenteSelezionato = NonNull_Str(sedi.Value(QStringLiteral("Componente")));
            Stato::FiltroCorsi = QStringLiteral("NumDoma=") + QString::number(Stato::NumDomaCorrente)
                + QStringLiteral(" AND SedeInteressata=") + Stato::ComponenteSelezionato;
            DE().rs(Corsi).setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ?"),
                                     {Stato::NumDomaCorrente, Stato::ComponenteSelezionato});
        });
        passoDomanda([&] { StampaCorsi(tipo); });
        passoDomanda([&] { sedi.MoveNext(); });
    }
    passoDomanda([] { Rilasciato(SediConCorsi); });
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
    if (Fermata() || !AppWordImpostata())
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
        if (Fermata() || !AppWordImpostata())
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
    if (Fermata() || !AppWordImpostata())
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

// The PDF of this print's pages and, in a final print, the mark; then the word processor
// quits and the user is told.
void StampaInCorso::ConcludiStampa(const QString& filePDF, const QString& titolo, bool centrato,
                                   TransazioneStampaDefinitiva* definitiva)
{
    avanzamento_.MostraCreazionePDF(centrato);
    pdf_.setFilePDF(filePDF);
    pdf_.setTotPagine(ContatorePagine);
    if (!pdf_.CreatePDF())
        return;
    if (definitiva)
        definitiva->segna();
    pdfCreato_ = true;
    AppWord().Quit();
    MsgBox(QStringLiteral("E' stato creato il file ") + pdf_.FilePDF() + u'.', vbInformation, titolo);
}
