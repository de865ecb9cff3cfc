#pragma once
// The selection of the word processor's active document: the plain-text search that
// fills the templates' placeholders, the formatting of what it selects, and typing.
// Fonts named by the templates' makers are drawn with their metric twins: "Arial" with
// Liberation Sans, "Times New Roman" with Liberation Serif; the symbol font "Wingdings"
// types its box letters as ballot boxes ("x" ☒, "o" and "q" ☐) in DejaVu Sans.
#include <QString>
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
    // The selection moves to the start of the document's text (nullptr: no document).
    void setDocumento(QTextDocument* documento);

    // Find.Execute: the text, without regard to letter case or formatting, searched from
    // the selection's start to the end and then on from the top. Found: the selection is
    // the occurrence. Not found: the selection stays.
    bool Trova(const QString& testo);
    // Find.Execute with Replace one: the first occurrence found as Trova finds it becomes
    // `valore` in that font; the selection is then collapsed after the value.
    bool SostituisciUno(const QString& testo, const QString& valore, const FormatoCarattere& formato);

    // Font.Bold = True and Font.Name of the selected text (and of what is typed over it).
    void Grassetto();
    void setNomeCarattere(const QString& nome);
    // Collapse to the selection's start or end.
    void ComprimiInizio();
    void ComprimiFine();
    // TypeText: the text replaces the selection.
    void ScriviTesto(const QString& testo);

private:
    QTextDocument* documento_ = nullptr;
    QTextCursor cursore_;
};
