#pragma once
// The PDF engine of the prints: documents of the word processor drawn, in order and
// each with all its sheets, into one A4 PDF; every sheet with its header and footer in
// the margins. The document information (title, author, creation date) is appended to the
// finished file as an incremental update, since Qt's PDF writer sets no author.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

class DocumentoTesti;

struct InfoPDF {
    QString titolo;
    QString autore;
    QDateTime creazione;
};

// The bytes of the PDF. Raises ErroreTesti 75, naming `percorso`, when the documents
// cannot be drawn.
QByteArray ComponiPDF(const std::vector<const DocumentoTesti*>& documenti, const QString& percorso,
                      const InfoPDF& info);

// Writes the PDF at `percorso` whole or not at all: it goes to a new file that is
// renamed over the path, so an older file there stays when anything fails. Raises
// ErroreTesti 75 when the file cannot be made.
void ScriviPDF(const std::vector<const DocumentoTesti*>& documenti, const QString& percorso, const InfoPDF& info);
