/*
 * Draws the documents into an in-memory PDF, appends title, author and creation date to those
 * bytes, and only then puts the result at the path. The appended part depends on byte offsets and
 * on values read from the engine's own trailer, so bytes may only be added at the end, in the
 * order conInformazioni uses. Drawing, parsing and writing failures all end in the one ErroreTesti
 * that names the path.
 */
#include "ScrittorePDF.h"

#include "DisegnoFogli.h"
#include "ErroreTesti.h"
#include "FileSostitutivo.h"
#include "GeometriaPagina.h"

#include <QBuffer>
#include <QPdfWriter>

#include <QRegularExpression>

#include <stdexcept>

namespace {

[[noreturn]] void nonScritto(const QString& percorso)
{
    throw ErroreTesti(ErrTestiScrittura, QStringLiteral("Impossibile creare il file PDF ") + percorso);
}

QByteArray disegna(const std::vector<const DocumentoTesti*>& documenti, const InfoPDF& info, const QString& percorso)
{
    // Declared before the writer, which keeps its address, so that it is destroyed after it.
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    QPdfWriter w(&uscita);
    w.setResolution(GeometriaPagina::Risoluzione);
    QPageLayout layout = GeometriaPagina::Layout();
    layout.setMode(QPageLayout::FullPageMode);
    w.setPageLayout(layout);
    w.setTitle(info.titolo);
    if (!DisegnaFogli(w, documenti))
        nonScritto(percorso);
    return uscita.data();
}

// "D:YYYYMMDDHHmmSS+HH'mm'": the local time and its offset from UTC.
std::string dataPDF(const QDateTime& quando)
{
    // Whole minutes; sign and absolute value are then written apart, so -210 gives -03'30' with a
    // single minus.
    const int scarto = quando.offsetFromUtc() / 60;
    const QString fuso = QStringLiteral("%1%2'%3'")
                             .arg(scarto < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(qAbs(scarto) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(scarto) % 60, 2, 10, QChar(u'0'));
    return (QStringLiteral("D:") + quando.toString(QStringLiteral("yyyyMMddHHmmss")) + fuso).toStdString();
}

// A text string of the document information: UTF-16 with its byte-order mark, in hex.
QByteArray testoPDF(const QString& testo)
{
    QByteArray utf16("\xFE\xFF");
    for (QChar c : testo)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    return '<' + utf16.toHex().toUpper() + '>';
}

// The entries of the PDF engine's closing trailer that the update keeps, and where its
// cross-reference table starts.
struct Coda {
    QByteArray dimensione, radice, identificativo, riferimenti;
};

Coda codaDi(const QByteArray& pdf)
{
    static const QRegularExpression trailer(QStringLiteral(R"(trailer\s*<<(.*)>>\s*startxref\s*(\d+)\s*%%EOF\s*$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression dimensione(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression radice(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    static const QRegularExpression identificativo(QStringLiteral(R"(/ID\s*\[[^\]]*\])"));
    // Latin-1 turns each byte into one character, so binary data ahead of the trailer cannot upset
    // the match.
    const QString fine = QString::fromLatin1(pdf.right(4096));
    const QRegularExpressionMatch t = trailer.match(fine);
    const QRegularExpressionMatch d = dimensione.match(t.captured(1));
    const QRegularExpressionMatch r = radice.match(t.captured(1));
    // A failed trailer match captures an empty string, which makes the other two fail as well; /ID
    // is optional and stays empty when absent.
    if (!t.hasMatch() || !d.hasMatch() || !r.hasMatch())
        throw std::runtime_error("trailer");
    return {d.captured(1).toLatin1(), r.captured(1).toLatin1(), identificativo.match(t.captured(1)).captured().toLatin1(),
            t.captured(2).toLatin1()};
}

// The document information appended to the engine's PDF as an incremental update: a new
// information dictionary, a cross-reference section for it alone and a trailer that names
// it, so that the pages are neither read nor written again.
QByteArray conInformazioni(QByteArray pdf, const InfoPDF& info)
{
    const Coda coda = codaDi(pdf);
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // The new object's offset for the cross-reference entry, so it is taken after the newline and
    // before the object is appended.
    const QByteArray oggetto = QByteArray::number(pdf.size());
    // /Size is one more than the highest object number, hence the first free one: with /Size 42
    // the dictionary becomes object 42 and the new /Size is 43. It replaces the engine's
    // dictionary, so the title is repeated.
    pdf += coda.dimensione + " 0 obj\n<<\n/Title " + testoPDF(info.titolo) + "\n/Author " + testoPDF(info.autore)
        + "\n/CreationDate (" + QByteArray::fromStdString(dataPDF(info.creazione)) + ")\n>>\nendobj\n";
    const QByteArray riferimenti = QByteArray::number(pdf.size());
    // An entry must be exactly 20 bytes: the offset padded to ten digits (51234 becomes
    // 0000051234) and a space before the newline.
    pdf += "xref\n" + coda.dimensione + " 1\n" + oggetto.rightJustified(10, '0') + " 00000 n \n";
    // /Prev points to the engine's own table, through which readers still find all the earlier
    // objects.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(coda.dimensione.toLongLong() + 1) + "\n/Root " + coda.radice
        + "\n/Info " + coda.dimensione + " 0 R\n" + (coda.identificativo.isEmpty() ? "" : coda.identificativo + '\n')
        + "/Prev " + coda.riferimenti + "\n>>\nstartxref\n" + riferimenti + "\n%%EOF\n";
    return pdf;
}

} // namespace

QByteArray ComponiPDF(const std::vector<const DocumentoTesti*>& documenti, const QString& percorso,
                      const InfoPDF& info)
{
    try {
        return conInformazioni(disegna(documenti, info, percorso), info);
    } catch (const std::exception&) {
        nonScritto(percorso);
    }
}

void ScriviPDF(const std::vector<const DocumentoTesti*>& documenti, const QString& percorso, const InfoPDF& info)
{
    if (!ScriviSostituendo(percorso, ComponiPDF(documenti, percorso, info)))
        nonScritto(percorso);
}
