#pragma once
// The PDF maker of a print. Each filled page is saved as the page file "Pagina" + n +
// ".tmp" in the program folder and handed over, as a document, under its number; at the
// end CreatePDF draws the documents handed over in this print, never the files, into
// FilePDF, and deletes the page files PrimaPaginaTmp to TotPagine. A print that must
// decide something between the PDF being whole and its being at its name prepares it
// beside the name first (PreparaPDF) and then puts it there (ConfermaPDF).
//
// The program folder is reached once for the page files and held by its descriptor
// while any page file of this print stands there or is being written: each page file is
// written, and deleted, by its name in that folder, both in the background (while the
// print fills its next pages, while it marks and puts its PDF in place). Only the page
// files this print wrote are ever deleted, each once, and only while a regular file
// stands there: another workstation printing in the same shared folder writes its own
// at the same names. The print calls ScartaPagine at its end, whichever way it ends, so
// that none of its own stays.
#include "Collocazione.h"
#include "ErroriStampa.h"
#include "FileSostitutivo.h"
#include "ScritturaPagine.h"

#include <QString>
#include <QtGlobal>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class ApplicazioneTesti;
class DocumentoTesti;

class clsCreaPDF {
public:
    // Saves the active document of the word processor as page NumPagina: the document
    // for the PDF at once, and the page file (its HTML), written while the print goes on.
    // A folder that cannot be reached raises here; a file that cannot be written raises
    // from PagineSalvate, and its document is dropped.
    void SaveTmpRTF(ApplicazioneTesti& ObjDocument, qint64 NumPagina);
    // Raises the error of the first page, in page order, whose file could not be written,
    // as its save would have (75 naming the file), each page once. `attendi`: the files
    // still being written are waited for first; otherwise only those done are looked at.
    void PagineSalvate(bool attendi);
    // The files being written waited for; their failures are kept for PagineSalvate.
    void AttendiPagine();

    QString FilePDF() const { return filePDF_; }
    void setFilePDF(const QString& percorso) { filePDF_ = percorso; }
    qint64 TotPagine() const { return totPagine_; }
    void setTotPagine(qint64 intValore) { totPagine_ = intValore; }

    // True when FilePDF is in place, written whole: PreparaPDF then ConfermaPDF, the
    // box of a failure shown.
    bool CreatePDF();

    // Draws the PDF of the pages handed over, 1 to TotPagine, while their files are still
    // being written; PreparaPDF takes it as it is unless a page came or went since, or
    // TotPagine changed, and draws it itself otherwise.
    void Componi();
    // The PDF written whole under a new name beside FilePDF, which is not touched; then
    // the page files are deleted (done once ConfermaPDF or ScartaPDF returns). A page
    // saved under n that fills k sheets stands for the numbers n-k+1 to n. Empty when written; otherwise the box that says why not,
    // not yet shown: "Errore generico" for a number from 1 to TotPagine that no page
    // stands for, or for a file that cannot be written (naming it); no name or no count,
    // their own box.
    Avviso PreparaPDF();
    // The prepared PDF put at FilePDF; false, the prepared one dropped and the file that
    // was at FilePDF left, when it cannot be.
    bool ConfermaPDF();
    // The prepared PDF dropped.
    void ScartaPDF();
    // The pages handed over so far dropped and the page files this print wrote that are
    // still there deleted: a print that reads its pages again makes its PDF of what it
    // reads then, and a print that ends, whichever way, leaves no page of its own behind.
    void ScartaPagine();

private:
    std::vector<const DocumentoTesti*> documentiInOrdine() const;
    void cancellaFileTmp(qint64 da, qint64 a);
    void attendiRimozione();
    void raccogli(bool tutte);

    // A PDF drawn ahead, of the pages as they stood at `versione`.
    struct Composizione {
        quint64 versione;
        qint64 totPagine;
        QByteArray pdf;
        std::optional<ErroreVB> errore; // the drawing failed
    };

    QString filePDF_;
    qint64 totPagine_ = 0;
    std::map<qint64, std::shared_ptr<const DocumentoTesti>> pagine_;
    std::set<qint64> fileScritti_; // the numbers of the page files written and not yet deleted
    Collocazione cartellaPagine_;  // the folder they lie in, held while there are any
    ScritturaPagine scrittura_;    // the page files being written, into cartellaPagine_
    std::deque<qint64> nonScritte_; // the pages whose file could not be written, not yet raised
    std::unique_ptr<FileSostitutivo> preparato_;
    quint64 versionePagine_ = 0; // raised whenever a page is handed over or dropped
    std::optional<Composizione> composto_;
    std::future<void> rimozione_; // the page files being removed
};

// The page file of number n in the program folder.
QString FilePagina(qint64 numero);
