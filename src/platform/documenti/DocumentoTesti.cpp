/*
 * Lays out, draws and writes one rich-text document whose pictures are kept beside the text, not
 * in it. NumeroPagine does the layout on its first call, and DisegnaTesto counts on that, since it
 * cuts sheets out of one tall laid-out text. The bookmark methods share one walk over the anchored
 * fragments and differ in when their callback stops it. Saving goes through Html, which adds the
 * pictures to the body of the exported text.
 */
#include "DocumentoTesti.h"

#include "Collocazione.h"
#include "ErroreTesti.h"
#include "FileSostitutivo.h"
#include "GeometriaPagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QUrl>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The fragments that carry a named anchor, in text order.
template <typename Azione>
bool perOgniAncora(const QTextDocument& d, Azione azione)
{
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A callback that returns true ends the walk at once, so it may change the document:
            // the iterators are not used again.
            if (!f.charFormat().anchorNames().isEmpty() && azione(f))
                return true;
        }
    }
    return false;
}

constexpr qreal PuntiPerPollice = 72;
constexpr qreal RisoluzioneImmagineIgnota = 96;
constexpr qreal MetriPerPollice = 0.0254;

// The picture's size in points at its own resolution.
QSizeF dimensioneNaturale(const QImage& immagine)
{
    // Each axis uses its own resolution. At 11811 dots per metre, about 300 per inch, 600 pixels
    // give 144 points; with no resolution, 96 per inch gives 450.
    const qreal dpiX = immagine.dotsPerMeterX() > 0 ? immagine.dotsPerMeterX() * MetriPerPollice : RisoluzioneImmagineIgnota;
    const qreal dpiY = immagine.dotsPerMeterY() > 0 ? immagine.dotsPerMeterY() * MetriPerPollice : RisoluzioneImmagineIgnota;
    return {immagine.width() / dpiX * PuntiPerPollice, immagine.height() / dpiY * PuntiPerPollice};
}

// The pictures as links to their files, each where it lies on the sheet.
QString htmlImmagini(const std::deque<ImmagineTesti>& immagini)
{
    QString html;
    for (const ImmagineTesti& i : immagini)
        html += QStringLiteral("<img src=\"%1\" style=\"position:absolute; left:%2pt; top:%3pt; width:%4pt; "
                               "height:%5pt\" />\n")
                    .arg(QUrl::fromLocalFile(i.file).toString(QUrl::FullyEncoded).toHtmlEscaped())
                    .arg(i.posizione.x())
                    .arg(i.posizione.y())
                    .arg(i.dimensione.width())
                    .arg(i.dimensione.height());
    return html;
}

} // namespace

QString AreaPagina::testoFoglio(qint64 foglio) const
{
    // Sheets count from 0, so with primoNumero 5 the third sheet (foglio 2) shows 7. Without the
    // number field the prefix is left out as well.
    return numeroPagina ? testo + prefisso + QString::number(primoNumero + foglio) : testo;
}

qint64 PosizioneSegnalibro(const QTextDocument& d, const QString& nome)
{
    // Stays -1 unless a fragment matches; the first match in text order wins.
    qint64 posizione = -1;
    perOgniAncora(d, [&](const QTextFragment& f) {
        if (!f.charFormat().anchorNames().contains(nome, Qt::CaseInsensitive))
            return false;
        posizione = f.position();
        return true;
    });
    return posizione;
}

DocumentoTesti::DocumentoTesti(std::unique_ptr<QTextDocument> corpo) : corpo_(std::move(corpo)) {}

// Defined here, where QTextDocument is a complete type, as the unique_ptr needs in order to delete
// it.
DocumentoTesti::~DocumentoTesti() = default;

ImmagineTesti& DocumentoTesti::AggiungiImmagine(const QString& file, qreal sinistra, qreal alto)
{
    // Tested before decoding, so a missing file and an unreadable picture raise different errors.
    if (!QFile::exists(file))
        throw ErroreTesti(ErrTestiFileNonTrovato, QStringLiteral("Impossibile trovare il file ") + file);
    QImageReader lettore(file);
    const QImage immagine = lettore.read();
    if (immagine.isNull())
        throw ErroreTesti(ErrTestiImmagineNonValida, QStringLiteral("Immagine non valida: ") + file);
    // A deque keeps references to its elements valid when more are added at the end, so the caller
    // may go on scaling this picture after adding others.
    return immagini_.emplace_back(ImmagineTesti{file, immagine, {sinistra, alto}, dimensioneNaturale(immagine)});
}

qint64 DocumentoTesti::ContaSegnalibri() const
{
    qint64 quanti = 0;
    perOgniAncora(*corpo_, [&](const QTextFragment& f) {
        // Names are counted, not fragments: one fragment with two names adds two. Returning false
        // keeps the walk going to the end.
        quanti += f.charFormat().anchorNames().size();
        return false;
    });
    return quanti;
}

void DocumentoTesti::EliminaPrimoSegnalibro()
{
    perOgniAncora(*corpo_, [&](const QTextFragment& f) {
        // Starts from the fragment's whole format, because setCharFormat below replaces
        // everything, not just the anchor names.
        QTextCharFormat formato = f.charFormat();
        QStringList nomi = formato.anchorNames();
        // Just one name goes: a fragment named "a" and "b" keeps "b" and then counts as the first
        // bookmark.
        nomi.removeFirst();
        formato.setAnchorNames(nomi);
        // The anchor flag is cleared only when no name and no link target is left, so a hyperlink
        // in the same place goes on working.
        if (nomi.isEmpty() && formato.anchorHref().isEmpty())
            formato.setAnchor(false);
        QTextCursor c(corpo_.get());
        c.setPosition(f.position());
        c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
        c.setCharFormat(formato);
        return true;
    });
}

qint64 DocumentoTesti::NumeroPagine() const
{
    if (!impaginato_) {
        // The page margins are added when a sheet is drawn, so the document's own margin must be 0
        // or the text area would shrink twice.
        corpo_->setDocumentMargin(0);
        corpo_->documentLayout()->setPaintDevice(&GeometriaPagina::DispositivoMisura());
        corpo_->setPageSize(GeometriaPagina::AreaTesto());
        impaginato_ = true;
    }
    return corpo_->pageCount();
}

void DocumentoTesti::DisegnaTesto(QPainter& p, qint64 foglio) const
{
    const QSizeF area = GeometriaPagina::AreaTesto();
    // Sheet 2 is the band from twice to three times the area's height; the painter is moved up by
    // the band's top so that it lands at the origin.
    const QRectF visibile(0, qreal(foglio) * area.height(), area.width(), area.height());
    p.save();
    p.translate(0, -visibile.top());
    corpo_->drawContents(&p, visibile);
    p.restore();
}

QByteArray DocumentoTesti::Html() const
{
    QString html = corpo_->toHtml();
    // The pictures are not part of corpo_, so toHtml does not know them; they go in just before
    // the body closes.
    if (!immagini_.empty())
        html.insert(html.lastIndexOf(QLatin1String("</body>")), htmlImmagini(immagini_));
    return html.toUtf8();
}

ErroreTesti ErroreSalvataggio(const QString& percorso)
{
    return ErroreTesti(ErrTestiScrittura, QStringLiteral("Impossibile scrivere il file ") + percorso);
}

// A page file is a scratch file, deleted once its print ends.
void DocumentoTesti::SalvaCome(const QString& percorso) const
{
    // Reaches the folder of the path, then shares the other overload's writing and its error.
    SalvaCome(Colloca(percorso), percorso);
}

void DocumentoTesti::SalvaCome(const Collocazione& cartella, const QString& percorso) const
{
    if (!ScriviDaCapo(cartella, NomeDi(percorso), Html()))
        throw ErroreSalvataggio(percorso);
}
