#pragma once
// The PDF maker of a print. Each filled page is saved as the page file "Pagina" + n +
// ".tmp" in the program folder and handed over, as a document, under its number; at the
// end CreatePDF draws the documents handed over in this print, never the files, into
// FilePDF, and deletes the page files PrimaPaginaTmp to TotPagine. A print that must
// decide something between the PDF being whole and its being at its name prepares it
// beside the name first (PreparaPDF) and then puts it there (ConfermaPDF).
//
// The program folder is reached once for the page files and held by its descriptor
// while any page file of this print stands there: each page file is written, and
// deleted, by its name in that folder. Only the page files this print wrote are ever
// deleted, each once, and only while a regular file stands there:
// another workstation printing in the same shared folder writes its own at the same
// names. The print calls ScartaPagine at its end, whichever way it ends, so that none of
// its own stays.
#include "Collocazione.h"
#include "ErroriStampa.h"
#include "FileSostitutivo.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <set>
#include <vector>

class ApplicazioneTesti;
class DocumentoTesti;

class clsCreaPDF {
public:
    // Saves the active document of the word processor as page NumPagina: the page file
    // (its HTML) and the document for the PDF. A failure raises.
    void SaveTmpRTF(ApplicazioneTesti& ObjDocument, qint64 NumPagina);

    QString FilePDF() const { return filePDF_; }
    void setFilePDF(const QString& percorso) { filePDF_ = percorso; }
    qint64 TotPagine() const { return totPagine_; }
    void setTotPagine(qint64 intValore) { totPagine_ = intValore; }

    // True when FilePDF is in place, written whole: PreparaPDF then ConfermaPDF, the
    // box of a failure shown.
    bool CreatePDF();

    // The PDF written whole under a new name beside FilePDF, which is not touched; then
    // the page files are deleted. A page saved under n that fills k sheets stands for the
    // numbers n-k+1 to n. Empty when written; otherwise the box that says why not,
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

    QString filePDF_;
    qint64 totPagine_ = 0;
    std::map<qint64, std::shared_ptr<const DocumentoTesti>> pagine_;
    std::set<qint64> fileScritti_; // the numbers of the page files written and not yet deleted
    Collocazione cartellaPagine_;  // the folder they lie in, held while there are any
    std::unique_ptr<FileSostitutivo> preparato_;
};

// The page file of number n in the program folder.
QString FilePagina(qint64 numero);
