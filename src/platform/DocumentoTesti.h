#pragma once
// One document of the word processor: its main text (a Qt rich-text document), the page
// header and footer that every sheet shows, its bookmarks (the named anchors of the text)
// and its sheet count at the PDF's geometry.
#include <QString>
#include <QtGlobal>
#include <memory>

class QPainter;
class QTextDocument;

// Paragraph alignments, as the print routines pass them.
constexpr int AllineaSinistra = 0;
constexpr int AllineaCentro = 1;
constexpr int AllineaDestra = 2;
constexpr int AllineaGiustificato = 3;

// The header or footer of every sheet: the text typed into it, then, when a page-number
// field was added, the prefix and the sheet's number counted from `primoNumero`.
struct AreaPagina {
    QString testo;
    int allineamento = AllineaSinistra;
    bool numeroPagina = false;
    qint64 primoNumero = 1;
    QString prefisso;

    // What sheet `foglio` (from 0) shows.
    QString testoFoglio(qint64 foglio) const;
};

class DocumentoTesti {
public:
    explicit DocumentoTesti(std::unique_ptr<QTextDocument> corpo);
    ~DocumentoTesti();
    DocumentoTesti(const DocumentoTesti&) = delete;
    DocumentoTesti& operator=(const DocumentoTesti&) = delete;

    QTextDocument& corpo() { return *corpo_; }
    const QTextDocument& corpo() const { return *corpo_; }
    AreaPagina& Intestazione() { return intestazione_; }
    AreaPagina& PiePagina() { return piePagina_; }
    const AreaPagina& Intestazione() const { return intestazione_; }
    const AreaPagina& PiePagina() const { return piePagina_; }

    // Bookmarks.Count and Bookmarks(1).Delete: the anchors' names, in text order.
    qint64 ContaSegnalibri() const;
    void EliminaPrimoSegnalibro();

    // The "Number of Pages": the sheets the text fills at the PDF's geometry. The first
    // call lays the text out; later changes are laid out as they are made.
    qint64 NumeroPagine() const;
    // Draws the part of the text on sheet `foglio` (from 0), the painter's origin standing
    // at the top left of the text area.
    void DisegnaTesto(QPainter& p, qint64 foglio) const;

    // Writes the text as HTML to `percorso`, whole or not at all (75 when it cannot).
    void SalvaCome(const QString& percorso) const;

private:
    std::unique_ptr<QTextDocument> corpo_;
    AreaPagina intestazione_;
    AreaPagina piePagina_;
    mutable bool impaginato_ = false;
};
