#pragma once
// The selection of the word processor's active document: the plain-text search that
// fills the templates' placeholders, the formatting of what it selects, typing, the
// move to a bookmark and the moves by table cells.
// Fonts named by the templates' makers are drawn with their metric twins: "Arial" with
// Liberation Sans, "Times New Roman" with Liberation Serif; the symbol font "Wingdings"
// types its box letters as ballot boxes ("x" ☒, "o" and "q" ☐) in DejaVu Sans.
#include <QMetaObject>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

// The font of a replacement.
struct FormatoCarattere {
    QString nome;
    qreal dimensione = 10;
    bool grassetto = false;
    bool sottolineato = false;
};

// The family that draws a font of that name.
QString CarattereSostitutivo(const QString& nome);

class SelezioneTesti {
public:
    SelezioneTesti() = default;
    SelezioneTesti(const SelezioneTesti&) = delete;
    SelezioneTesti& operator=(const SelezioneTesti&) = delete;
    ~SelezioneTesti();

    // The selection moves to the start of the document's text (nullptr: no document).
    void setDocumento(QTextDocument* documento);

    // Find.Execute: the text, without regard to letter case or formatting, searched from
    // the selection's start to the end and then on from the top. Found: the selection is
    // the occurrence. Not found: the selection stays.
    bool Trova(const QString& testo);
    // Find.Execute with Replace one: the first occurrence found as Trova finds it becomes
    // `valore` in that font; the selection is then collapsed after the value.
    bool SostituisciUno(const QString& testo, const QString& valore, const FormatoCarattere& formato);

    // Font.Name and Font.Bold: of the selected text and of what is typed over it; with
    // nothing selected, of what is typed here until the selection moves.
    void setNomeCarattere(const QString& nome);
    void setGrassetto(bool grassetto);
    // Collapse to the selection's start or end.
    void ComprimiInizio();
    void ComprimiFine();
    // TypeText: the text replaces the selection, in the font set here or else in the one
    // the text has where it is typed; each CR LF (or a CR or LF alone) starts a paragraph.
    void ScriviTesto(const QString& testo);

    // GoTo a bookmark: the selection collapsed at the start of the named anchor (names
    // without regard to letter case). A name the document lacks raises 5101.
    void VaiASegnalibro(const QString& nome);
    // MoveRight by table cells: each step selects the contents of the next cell of the
    // row, or of the first cell of the next row; from the table's last cell it adds a row
    // and enters it. Outside a table it raises 4605.
    void SpostaCelleDestra(int celle);

private:
    void spostata();
    void applica(const QTextCharFormat& modifica);
    QTextCharFormat formatoDiScrittura() const;
    const QString& testoCercabile();

    QTextDocument* documento_ = nullptr;
    QTextCursor cursore_;
    QTextCharFormat modifiche_; // set here, with nothing selected, for what is typed next
    QString testo_;             // the document's text as Trova searches it
    bool testoAggiornato_ = false;
    QMetaObject::Connection cambiamenti_;
};
