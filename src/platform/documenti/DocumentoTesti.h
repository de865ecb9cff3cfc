#pragma once
// One document of the word processor: its main text (a Qt rich-text document), the page
// header and footer that every sheet shows, its bookmarks (the named anchors of the text),
// the pictures floating in front of its first sheet, and its sheet count at the PDF's
// geometry.
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <memory>

struct Collocazione;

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

// A picture linked to its file (the document keeps the file's path, not the picture),
// lying in front of the text of the first sheet, its top-left corner at `posizione`
// points from the sheet's top-left corner. It comes in at its own size (its pixels at its
// resolution, 96 dots per inch when the file gives none).
struct ImmagineTesti {
    QString file;
    QImage immagine;
    QPointF posizione;
    QSizeF dimensione; // in points

    // ScaleWidth and ScaleHeight relative to the present size, from the top-left corner.
    void ScalaLarghezza(qreal fattore) { dimensione.setWidth(dimensione.width() * fattore); }
    void ScalaAltezza(qreal fattore) { dimensione.setHeight(dimensione.height() * fattore); }
};

// The start of the named anchor (names without regard to letter case); -1 when the
// document has none of that name.
qint64 PosizioneSegnalibro(const QTextDocument& d, const QString& nome);

class ErroreTesti;

// The error of a file SalvaCome could not write at `percorso` (75).
ErroreTesti ErroreSalvataggio(const QString& percorso);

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

    // Shapes.AddPicture, linked and not saved with the document: 53 when the file is not
    // there, 481 when it holds no picture.
    ImmagineTesti& AggiungiImmagine(const QString& file, qreal sinistra, qreal alto);
    const std::deque<ImmagineTesti>& Immagini() const { return immagini_; }

    // Bookmarks.Count and Bookmarks(1).Delete: the anchors' names, in text order.
    qint64 ContaSegnalibri() const;
    void EliminaPrimoSegnalibro();

    // The "Number of Pages": the sheets the text fills at the PDF's geometry. The first
    // call lays the text out; later changes are laid out as they are made.
    qint64 NumeroPagine() const;
    // Draws the part of the text on sheet `foglio` (from 0), the painter's origin standing
    // at the top left of the text area.
    void DisegnaTesto(QPainter& p, qint64 foglio) const;

    // Writes the text as HTML to `percorso`, a scratch file written anew (75 when it
    // cannot, and then no file stands there); a picture is written as a link to its
    // file, placed where it lies.
    void SalvaCome(const QString& percorso) const;
    // The same at the name of `percorso` in its folder, which a walk already reached
    // (`cartella`): the pages of one print walk to their folder once.
    void SalvaCome(const Collocazione& cartella, const QString& percorso) const;
    // What SalvaCome writes, for a caller that writes it elsewhere (in another thread).
    QByteArray Html() const;

private:

    std::unique_ptr<QTextDocument> corpo_;
    AreaPagina intestazione_;
    AreaPagina piePagina_;
    std::deque<ImmagineTesti> immagini_;
    mutable bool impaginato_ = false;
};
