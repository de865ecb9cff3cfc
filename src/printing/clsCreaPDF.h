#pragma once
// The PDF maker of a print. Each filled page is saved as the page file "Pagina" + n +
// ".tmp" in the program folder and handed over, as a document, under its number; at the
// end CreatePDF draws the documents handed over in this print, never the files, into
// FilePDF, and deletes the page files PrimaPaginaTmp to TotPagine.
#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>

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

    // True when FilePDF is in place, written whole. A page saved under n that fills k
    // sheets stands for the numbers n-k+1 to n; a number from 1 to TotPagine that no
    // page stands for, like any other failure, shows "Errore generico", and the file that
    // was at FilePDF stays. No name or no count: their own box. Only after a PDF are the
    // page files deleted.
    bool CreatePDF();

private:
    QString filePDF_;
    qint64 totPagine_ = 0;
    std::map<qint64, std::shared_ptr<const DocumentoTesti>> pagine_;
};

// The page file of number n in the program folder.
QString FilePagina(qint64 numero);
