/*
 * Prints a document by drawing its sheets on a QPrinter made anew for each call. The printer is
 * the system's default one, or a PDF file while a test path is set; that path is the only state
 * kept between calls.
 */
#include "StampanteTesti.h"

#include "DisegnoFogli.h"
#include "DocumentoTesti.h"
#include "ErroreTesti.h"
#include "GeometriaPagina.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

QString& fileDiProva()
{
    static QString percorso;
    return percorso;
}

[[noreturn]] void erroreStampante()
{
    throw ErroreTesti(ErrTestiStampante, QStringLiteral("Errore della stampante"));
}

std::unique_ptr<QPrinter> stampante()
{
    if (!fileDiProva().isEmpty()) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(fileDiProva());
        return p;
    }
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    // Checked here because a QPrinter built from a null printer info would not report the missing
    // printer by itself.
    if (predefinita.isNull())
        erroreStampante();
    return std::make_unique<QPrinter>(predefinita, QPrinter::HighResolution);
}

} // namespace

void StampaDocumento(const DocumentoTesti& documento)
{
    const std::unique_ptr<QPrinter> p = stampante();
    QPageLayout layout = GeometriaPagina::Layout();
    layout.setMode(QPageLayout::FullPageMode);
    p->setFullPage(true);
    // A refused page layout stops before anything is drawn.
    if (!p->setPageLayout(layout) || !DisegnaFogli(*p, {&documento}))
        erroreStampante();
}

void ImpostaStampanteDiProva(const QString& filePDF)
{
    fileDiProva() = filePDF;
}
