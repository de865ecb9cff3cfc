#include "PassiPagina.h"

#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "ErroriStampa.h"
#include "MsgBox.h"
#include "PausaStampa.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "mdStampa_Word.h"

#include <QCoreApplication>
#include <QDir>
#include <map>

namespace {

constexpr long ErrProcessoTerminato = 462;
const QString TitoloErrorePagina = QStringLiteral("Errore in fase di stampa");

struct Modello {
    QString file;
    QStringList recordset; // bound again after error 3709
};

const QStringList Domanda{QStringLiteral("QryDomande")};
const QStringList Corsi{QStringLiteral("QryCorsi")};
const QStringList Copertina{QStringLiteral("ProvinceLoghiIndir"), QStringLiteral("QrySchedePromotoriSostenitori"),
                            QStringLiteral("QryDomande")};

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
    };
    return modelli.at(pagina);
}

std::map<PaginaStampa, CorpoPagina>& corpi()
{
    static std::map<PaginaStampa, CorpoPagina> registrati;
    return registrati;
}

// Ends the page that is being filled.
struct PaginaTerminata {};

void EliminaSegnalibri()
{
    DocumentoTesti& d = AppWord().ActiveDocument();
    for (qint64 n = d.ContaSegnalibri(); n > 0; --n)
        d.EliminaPrimoSegnalibro();
}

} // namespace

QString FileModello(PaginaStampa pagina)
{
    return QDir(Stato::CartellaProgramma).filePath(modello(pagina).file);
}

PaginaInStampa::PaginaInStampa(StampaInCorso& stampa, QStringList recordset)
    : stampa_(stampa), recordset_(std::move(recordset))
{
}

void PaginaInStampa::Esegui(const std::function<void()>& istruzione)
{
    for (int ricollegamenti = 0;; ++ricollegamenti) {
        const std::optional<ErroreVB> e = ErroreDi(istruzione);
        if (!e || e->Number() == ErrUsoNonValidoNull)
            return;
        if (e->Number() == ErrConnessioneChiusa && ricollegamenti < MaxRicollegamentiStampa) {
            RicollegaRecordset(recordset_);
            continue;
        }
        if (e->Number() == ErrTestiOggettoNonImpostato || e->Number() == ErrProcessoTerminato) {
            stampa_.StampaAnnullata = true;
        } else {
            MsgBox(QString::number(e->Number()) + QStringLiteral("\r\n") + e->Description(), vbCritical,
                   TitoloErrorePagina);
            stampa_.PaginaInErrore = true;
        }
        throw PaginaTerminata{};
    }
}

void PaginaInStampa::Sostituisci(const QString& segnaposto, const std::function<QString()>& valore,
                                 const FormatoCarattere& formato)
{
    ValoreSegnaposto.clear();
    Esegui([&] { ValoreSegnaposto = valore(); });
    Esegui([&] {
        SostituisciTesto(ValoreSegnaposto, segnaposto, formato.nome, int(formato.dimensione), formato.grassetto,
                         false, formato.sottolineato);
    });
}

void PaginaInStampa::Segna(const QString& segnaposto, const std::function<bool()>& spuntata)
{
    bool valore = false;
    Esegui([&] { valore = spuntata(); });
    Esegui([&] { SegnaCasella(segnaposto, valore); });
}

bool RegistraCorpoPagina(PaginaStampa pagina, CorpoPagina corpo)
{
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
    PaginaInStampa p(stampa, modello(pagina).recordset);
    try {
        p.Esegui([] { QCoreApplication::processEvents(); });
        p.Esegui([&] { stampa.avanzamento().MostraPagina(stampa.ContatorePagine); });
        p.Esegui([&] { AppWord().ApriDocumento(FileModello(pagina)); });
        p.Esegui([&] { stampa.CompilaIntestazione(Stato::TipoStampaCorrente); });
        if (const auto corpo = corpi().find(pagina); corpo != corpi().end())
            corpo->second(p);
        p.Esegui([&] { ScriviIntestazione(VistaPiePagina, stampa.ContatorePagine, AllineaCentro, QString()); });
        p.Esegui([] { EliminaSegnalibri(); });
        p.Esegui([&] { stampa.PDF().SaveTmpRTF(AppWord(), stampa.ContatorePagine); });
        p.Esegui([] { AppWord().ChiudiDocumenti(); });
        if (Stato::PausaStampa >= 1)
            p.Esegui([] { AttendiPausaStampa(Stato::PausaStampa); });
    } catch (const PaginaTerminata&) {
    }
}
