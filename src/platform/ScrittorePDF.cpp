/*
 * Draws the documents as a PDF in memory, reopens it with qpdf to set title, author and creation
 * date, and then saves it. The path is touched only once the whole PDF is ready, and a standard
 * exception raised before that becomes the same ErroreTesti as a failed save.
 */
#include "ScrittorePDF.h"

#include "DisegnoFogli.h"
#include "ErroreTesti.h"
#include "GeometriaPagina.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

[[noreturn]] void nonScritto(const QString& percorso)
{
    throw ErroreTesti(ErrTestiScrittura, QStringLiteral("Impossibile creare il file PDF ") + percorso);
}

QByteArray disegna(const std::vector<const DocumentoTesti*>& documenti, const InfoPDF& info, const QString& percorso)
{
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    QPdfWriter w(&uscita);
    w.setResolution(GeometriaPagina::Risoluzione);
    QPageLayout layout = GeometriaPagina::Layout();
    // In full page mode the origin is the paper's corner, so the layout's margins do not shift the
    // drawing.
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
    // The sign is written apart and the digits come from the absolute value: an offset of -12600
    // seconds is -210 minutes and gives "-03'30'".
    const int scarto = quando.offsetFromUtc() / 60;
    const QString fuso = QStringLiteral("%1%2'%3'")
                             .arg(scarto < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(qAbs(scarto) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(scarto) % 60, 2, 10, QChar(u'0'));
    return (QStringLiteral("D:") + quando.toString(QStringLiteral("yyyyMMddHHmmss")) + fuso).toStdString();
}

QByteArray conInformazioni(const QByteArray& pdf, const InfoPDF& info)
{
    QPDF q;
    q.setSuppressWarnings(true);
    // qpdf reads from these bytes without copying them, so pdf must outlive q. The first argument
    // is only a name for its messages.
    q.processMemoryFile("stampa", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle trailer = q.getTrailer();
    QPDFObjectHandle dizionario = trailer.getKey("/Info");
    // The trailer must refer to the dictionary as an indirect object, so a new one is registered
    // in q first.
    if (!dizionario.isDictionary()) {
        dizionario = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dizionario);
    }
    // newUnicodeString expects UTF-8, which toStdString gives, so accented letters survive.
    dizionario.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(info.titolo.toStdString()));
    dizionario.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(info.autore.toStdString()));
    dizionario.replaceKey("/CreationDate", QPDFObjectHandle::newString(dataPDF(info.creazione)));
    QPDFWriter scrittore(q);
    scrittore.setOutputMemory();
    scrittore.write();
    const std::shared_ptr<Buffer> risultato = scrittore.getBufferSharedPointer();
    // Copies the bytes, since the qpdf buffer is released on return.
    return QByteArray(reinterpret_cast<const char*>(risultato->getBuffer()), qsizetype(risultato->getSize()));
}

} // namespace

void ScriviPDF(const std::vector<const DocumentoTesti*>& documenti, const QString& percorso, const InfoPDF& info)
{
    QByteArray pdf;
    try {
        pdf = conInformazioni(disegna(documenti, info, percorso), info);
    } catch (const std::exception&) {
        nonScritto(percorso);
    }
    QSaveFile file(percorso);
    // A short write stops before commit, and QSaveFile then discards its temporary file, leaving
    // an earlier PDF at that path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        nonScritto(percorso);
}
