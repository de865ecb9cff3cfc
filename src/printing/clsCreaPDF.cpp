#include "clsCreaPDF.h"

#include "AccessoInstallazione.h"
#include "CartellaAperta.h"
#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "ErroriStampa.h"
#include "ImpostazioniStampa.h"
#include "MsgBox.h"
#include "ScrittorePDF.h"
#include "Stato.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <future>
#include <system_error>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString Autore = QStringLiteral("Kalvor Valdessa");
const QString TitoloPredefinito = QStringLiteral("Corvalde ZELTARO 2018");

// The document title is a setting: [Stampa] TitoloPDF of the program's INI file.
QString TitoloPDF()
{
    return ImpostazioneStampa(QStringLiteral("TitoloPDF"), TitoloPredefinito);
}

Avviso rifiuto(const QString& motivo)
{
    return [motivo] {
        MsgBox(motivo + u'\r' + QStringLiteral("Impossibile creare il PDF!"), vbExclamation, QStringLiteral("Errore"));
    };
}

Avviso erroreGenerico(long numero, const QString& percorso)
{
    return [numero, percorso] { MostraErroreGenerico(numero, percorso); };
}

// A folder is the one thing that a file cannot take the name of: the PDF is not prepared
// for a name it could never have.
bool cartellaAlNome(const QString& percorso)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The page files removed a few at a time, each by its own removal: on a network file
// system each removal waits a round trip, and several wait together. A part that gets
// no thread of its own is removed here; all are done on return.
void rimuoviInsieme(int cartella, const std::vector<QByteArray>& nomi)
{
    constexpr size_t Insieme = 4;
    std::vector<std::future<void>> parti;
    for (size_t primo = 0; primo < Insieme && primo < nomi.size(); ++primo) {
        const auto parte = [&, primo] {
            for (size_t i = primo; i < nomi.size(); i += Insieme)
                RimuoviRegolare(cartella, nomi[i]);
        };
        try {
            parti.push_back(std::async(std::launch::async, parte));
        } catch (const std::system_error&) {
            parte();
        }
    }
}

} // namespace

QString FilePagina(qint64 numero)
{
    return QDir(Stato::CartellaProgramma).filePath(QStringLiteral("Pagina%1.tmp").arg(numero));
}

void clsCreaPDF::SaveTmpRTF(ApplicazioneTesti& ObjDocument, qint64 NumPagina)
{
    std::shared_ptr<DocumentoTesti> d = ObjDocument.DocumentoAttivo();
    const QString percorso = FilePagina(NumPagina);
    attendiRimozione();
    if (fileScritti_.empty())
        cartellaPagine_ = Colloca(percorso);
    if (!cartellaPagine_.valida())
        throw ErroreSalvataggio(percorso);
    scrittura_.Scrivi(NumPagina, cartellaPagine_.cartella.fd(), NomeDi(percorso),
                      AccessoInstallazione::DiGruppo(cartellaPagine_), d->Html());
    fileScritti_.insert(NumPagina);
    pagine_[NumPagina] = std::move(d);
    ++versionePagine_;
}

void clsCreaPDF::PagineSalvate(bool attendi)
{
    raccogli(attendi);
    if (nonScritte_.empty())
        return;
    const qint64 numero = nonScritte_.front();
    nonScritte_.pop_front();
    throw ErroreSalvataggio(FilePagina(numero));
}

void clsCreaPDF::AttendiPagine()
{
    raccogli(true);
}

// A page whose file was not written stands in no list of this print's files: another
// workstation may have its own file at that name.
void clsCreaPDF::raccogli(bool tutte)
{
    for (const ScritturaPagine::Esito& e : scrittura_.Concluse(tutte)) {
        if (e.scritta)
            continue;
        fileScritti_.erase(e.numero);
        pagine_.erase(e.numero);
        ++versionePagine_;
        nonScritte_.push_back(e.numero);
    }
}

bool clsCreaPDF::CreatePDF()
{
    if (const Avviso avviso = PreparaPDF()) {
        avviso();
        return false;
    }
    if (ConfermaPDF())
        return true;
    MostraErroreGenerico(ErrAccessoFile, filePDF_);
    return false;
}

Avviso clsCreaPDF::PreparaPDF()
{
    ScartaPDF();
    raccogli(true);
    if (filePDF_.isEmpty())
        return rifiuto(QStringLiteral("Il nome del file PDF non è stato impostato."));
    if (totPagine_ <= 0)
        return rifiuto(QStringLiteral("Il numero delle pagine create non è stato impostato."));
    if (!composto_ || composto_->versione != versionePagine_ || composto_->totPagine != totPagine_)
        Componi();
    const Composizione composto = std::move(*composto_);
    composto_.reset();
    if (const std::optional<ErroreVB>& errore = composto.errore)
        return erroreGenerico(errore->Number(), errore->Number() == ErrAccessoFile ? filePDF_ : QString());
    auto file = std::make_unique<FileSostitutivo>(filePDF_);
    if (cartellaAlNome(filePDF_) || !file->apri() || !file->scrivi(composto.pdf))
        return erroreGenerico(ErrAccessoFile, filePDF_);
    preparato_ = std::move(file);
    cancellaFileTmp(Stato::PrimaPaginaTmp, totPagine_);
    return {};
}

// The box of a failure names FilePDF as it is when the PDF is prepared, not as it was
// when it was drawn.
void clsCreaPDF::Componi()
{
    Composizione c{versionePagine_, totPagine_, {}, std::nullopt};
    c.errore = ErroreDi([&] {
        c.pdf = ComponiPDF(documentiInOrdine(), filePDF_, {TitoloPDF(), Autore, QDateTime::currentDateTime()});
    });
    composto_ = std::move(c);
}

bool clsCreaPDF::ConfermaPDF()
{
    const std::unique_ptr<FileSostitutivo> file = std::move(preparato_);
    const bool fatto = file && file->conferma();
    attendiRimozione();
    return fatto;
}

void clsCreaPDF::ScartaPDF()
{
    preparato_.reset();
    attendiRimozione();
}

void clsCreaPDF::ScartaPagine()
{
    cancellaFileTmp(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    attendiRimozione();
    pagine_.clear();
    ++versionePagine_;
    nonScritte_.clear();
}

void clsCreaPDF::attendiRimozione()
{
    if (rimozione_.valid())
        rimozione_.get();
}

// The page files numbered `da` to `a` that this print wrote and has not yet deleted, in
// the folder they were written in. Each is forgotten once tried: by a later try its
// name may hold another workstation's page. Once none is left the folder is let go.
// They are removed in the background, through a descriptor of the folder of their own,
// while the print goes on with its PDF; attendiRimozione waits for them, and every step
// that writes or removes page files again waits first.
void clsCreaPDF::cancellaFileTmp(qint64 da, qint64 a)
{
    attendiRimozione();
    raccogli(true);
    std::vector<QByteArray> nomi;
    for (auto numero = fileScritti_.lower_bound(da); numero != fileScritti_.end() && *numero <= a;) {
        nomi.push_back(NomeDi(FilePagina(*numero)));
        numero = fileScritti_.erase(numero);
    }
    if (cartellaPagine_.valida() && !nomi.empty()) {
        auto cartella = std::make_shared<CartellaAperta>(::fcntl(cartellaPagine_.cartella.fd(), F_DUPFD_CLOEXEC, 0));
        const auto rimuovi = [cartella, nomi = std::move(nomi)] {
            if (cartella->valida())
                rimuoviInsieme(cartella->fd(), nomi);
        };
        try {
            rimozione_ = std::async(std::launch::async, rimuovi);
        } catch (const std::system_error&) {
            rimuovi();
        }
    }
    if (fileScritti_.empty())
        cartellaPagine_ = Collocazione();
}

// The documents handed over for the numbers 1 to TotPagine, in order; error 53 when a
// number has none.
std::vector<const DocumentoTesti*> clsCreaPDF::documentiInOrdine() const
{
    std::vector<const DocumentoTesti*> documenti;
    qint64 coperte = 0; // every number up to here has its page
    for (const auto& [numero, d] : pagine_) {
        if (numero < 1 || numero > totPagine_)
            continue;
        if (numero - d->NumeroPagine() + 1 > coperte + 1)
            break;
        documenti.push_back(d.get());
        coperte = numero;
    }
    if (coperte < totPagine_)
        throw ErroreStandard(ErrFileNonTrovato);
    return documenti;
}
