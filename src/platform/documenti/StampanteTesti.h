#pragma once
// PrintOut of a word-processor document: its sheets, as the PDF gets them, sent to the
// system's default printer without a dialog and without printing in the background.
// Raises ErroreTesti 482 when there is no default printer or it cannot be printed on.
// Tests send the sheets into a PDF file in place of the printer.
#include <QString>

class DocumentoTesti;

void StampaDocumento(const DocumentoTesti& documento);

// While a path is set, StampaDocumento writes the sheets there as PDF; an empty path
// puts the default printer back.
void ImpostaStampanteDiProva(const QString& filePDF);
