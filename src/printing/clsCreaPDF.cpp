#include "clsCreaPDF.h"

#include "ElaboratoreTesti.h"
#include "ErroriStampa.h"
#include "ImpostazioniStampa.h"
#include "MsgBox.h"
#include "ScrittorePDF.h"
#include "Stato.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <vector>

namespace {

const QString Autore = QStringLiteral("Kalvor Valdessa");
const QString TitoloPredefinito = QStringLiteral("Corvalde ZELTARO 2018");

// The document title is a setting: [Stampa] TitoloPDF of the program's INI file.
QString TitoloPDF()
{
    return ImpostazioneStampa(QStringLiteral("TitoloPDF"), TitoloPredefinito);
}

void rifiuta(const QString& motivo)
{
    MsgBox(motivo + u'\r' + QStringLiteral("Impossibile creare il PDF!"), vbExclamation, QStringLiteral("Errore"));
}

void CancellaFileTmp(const QString& percorso)
{
    if (QFile::exists(percorso))
        QFile::remove(percorso);
}

} // namespace

QString FilePagina(qint64 numero)
{
    return QDir(Stato::CartellaProgramma).filePath(QStringLiteral("Pagina%1.tmp").arg(numero));
}

void clsCreaPDF::SaveTmpRTF(ApplicazioneTesti& ObjDocument, qint64 NumPagina)
{
    std::shared_ptr<DocumentoTesti> d = ObjDocument.DocumentoAttivo();
    d->SalvaCome(FilePagina(NumPagina));
    pagine_[NumPagina] = std::move(d);
}

bool clsCreaPDF::CreatePDF()
{
    if (filePDF_.isEmpty()) {
        rifiuta(QStringLiteral("Il nome del file PDF non è stato impostato."));
        return false;
    }
    if (totPagine_ <= 0) {
        rifiuta(QStringLiteral("Il numero delle pagine create non è stato impostato."));
        return false;
    }
    const std::optional<ErroreVB> errore = ErroreDi([&] {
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
        ScriviPDF(documenti, filePDF_, {TitoloPDF(), Autore, QDateTime::currentDateTime()});
    });
    if (errore) {
        MostraErroreGenerico(errore->Number());
        return false;
    }
    for (qint64 j = Stato::PrimaPaginaTmp; j <= totPagine_; ++j)
        CancellaFileTmp(FilePagina(j));
    return true;
}
