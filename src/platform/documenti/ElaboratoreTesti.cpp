/*
 * Opens print templates as documents and keeps track of the active one. A template is parsed once,
 * cached under its path and cloned for each opening, so filling in a document leaves the cached
 * one unchanged. The public calls first pass through richiediAttiva, directly or through
 * DocumentoAttivo, and throw once terminata_ is set.
 */
#include "ElaboratoreTesti.h"

#include "ErroreTesti.h"
#include "LetturaLimitata.h"

#include <QTextDocument>

namespace {

const QString TestoPredefinito = QStringLiteral("Liberation Sans");
constexpr int DimensionePredefinita = 10;

} // namespace

ApplicazioneTesti::ApplicazioneTesti() = default;
// Defined here because the header only declares QTextDocument, which the template map must be able
// to delete.
ApplicazioneTesti::~ApplicazioneTesti() = default;

void ApplicazioneTesti::richiediAttiva() const
{
    if (terminata_)
        throw ErroreTesti(ErrTestiOggettoNonImpostato,
                          QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
}

const QTextDocument& ApplicazioneTesti::modello(const QString& percorso)
{
    auto trovato = modelli_.find(percorso);
    if (trovato != modelli_.end())
        return *trovato->second;
    const LetturaLimitata::Lettura modello = LetturaLimitata::Leggi(percorso, LetturaLimitata::MassimoModello);
    // Throws before anything is cached, so a later call tries the file again.
    if (!modello.letta())
        throw ErroreTesti(ErrTestiFileNonTrovato, QStringLiteral("Modello di stampa non trovato: ") + percorso);
    auto documento = std::make_unique<QTextDocument>();
    documento->setDefaultFont(QFont(TestoPredefinito, DimensionePredefinita));
    documento->setHtml(QString::fromUtf8(modello.byte));
    return *modelli_.emplace(percorso, std::move(documento)).first->second;
}

DocumentoTesti& ApplicazioneTesti::ApriDocumento(const QString& percorso)
{
    richiediAttiva();
    // A failure here leaves the open documents and the selection as they were.
    const QTextDocument& m = modello(percorso);
    auto copia = std::unique_ptr<QTextDocument>(m.clone());
    copia->setDefaultFont(m.defaultFont());
    // Shared ownership lets a caller of DocumentoAttivo keep the document after ChiudiDocumenti
    // empties the list.
    documenti_.push_back(std::make_shared<DocumentoTesti>(std::move(copia)));
    selezione_.setDocumento(&documenti_.back()->corpo());
    return *documenti_.back();
}

std::shared_ptr<DocumentoTesti> ApplicazioneTesti::DocumentoAttivo()
{
    richiediAttiva();
    if (documenti_.empty())
        throw ErroreTesti(ErrTestiNessunDocumento,
                          QStringLiteral("Impossibile eseguire il comando. Nessun documento aperto."));
    return documenti_.back();
}

DocumentoTesti& ApplicazioneTesti::ActiveDocument()
{
    return *DocumentoAttivo();
}

SelezioneTesti& ApplicazioneTesti::Selection()
{
    // Called for its checks alone: it throws after Quit or when no document is open.
    DocumentoAttivo();
    return selezione_;
}

void ApplicazioneTesti::ChiudiDocumenti()
{
    richiediAttiva();
    documenti_.clear();
    selezione_.setDocumento(nullptr);
}

void ApplicazioneTesti::Quit()
{
    richiediAttiva();
    ChiudiDocumenti();
    // Set last, because ChiudiDocumenti makes the same check and would throw if the flag were
    // already up.
    terminata_ = true;
}
