#pragma once
// The word processor of the prints, in the program's own process: templates are Qt
// rich-text HTML files opened into documents (DocumentoTesti) with a current selection
// (SelezioneTesti). A template is read and parsed once for the life of the application
// object, one print, and each opening gets a copy of it.
//
// Every call raises ErroreTesti: 53 for a template that is not there (or is not a
// regular file of a template's size, LetturaLimitata), 4248 when no
// document is open, and 91 for any call once Quit has run, as calls on a word processor
// that has gone fail; that is how a print learns it was cancelled.
#include "DocumentoTesti.h"
#include "SelezioneTesti.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;

class ApplicazioneTesti {
public:
    ApplicazioneTesti();
    ~ApplicazioneTesti();
    ApplicazioneTesti(const ApplicazioneTesti&) = delete;
    ApplicazioneTesti& operator=(const ApplicazioneTesti&) = delete;

    // Documents.Open: a copy of the template becomes the active document, with the
    // selection at the start of its text.
    DocumentoTesti& ApriDocumento(const QString& percorso);
    // The document opened last that is still open.
    DocumentoTesti& ActiveDocument();
    // The same, to be kept after it is closed (the PDF is drawn from it).
    std::shared_ptr<DocumentoTesti> DocumentoAttivo();
    SelezioneTesti& Selection();

    // Documents.Close without saving: the templates stay as they are.
    void ChiudiDocumenti();
    // Quit without saving: every later call raises 91.
    void Quit();

private:
    void richiediAttiva() const;
    const QTextDocument& modello(const QString& percorso);

    std::map<QString, std::unique_ptr<QTextDocument>> modelli_;
    std::vector<std::shared_ptr<DocumentoTesti>> documenti_;
    SelezioneTesti selezione_;
    bool terminata_ = false;
};
