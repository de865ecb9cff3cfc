/*
 * Wraps a rich-text document that is laid out as one tall column cut into sheets of the text
 * area's height. NumeroPagine sets up that layout once, and DisegnaTesto relies on it to draw one
 * sheet's strip, so the count must be asked before drawing. Bookmark counting and deletion share
 * one walk over the anchored fragments, and saving goes through a temporary file.
 */
#include "DocumentoTesti.h"

#include "ErroreTesti.h"
#include "GeometriaPagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// The fragments that carry a named anchor, in text order.
template <typename Azione>
bool perOgniAncora(const QTextDocument& d, Azione azione)
{
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().anchorNames().isEmpty() && azione(f))
                return true;
        }
    }
    return false;
}

// A page file is a scratch file, deleted once its print ends: it is written to a new
// file beside it and renamed into place (never half-written, never through a link),
// without waiting for the disk.
void scriviIntero(const QString& percorso, const QByteArray& byte)
{
    QTemporaryFile provvisorio(percorso + QStringLiteral(".XXXXXX"));
    // The flush brings out a write error before the rename, while the old file still stands.
    const bool scritto = provvisorio.open() && provvisorio.write(byte) == byte.size() && provvisorio.flush();
    provvisorio.close();
    if (!scritto
        || std::rename(QFile::encodeName(provvisorio.fileName()).constData(), QFile::encodeName(percorso).constData())
               != 0)
        throw ErroreTesti(ErrTestiScrittura, QStringLiteral("Impossibile scrivere il file ") + percorso);
    // Only after the rename: on a failure above, the destructor still deletes the temporary file.
    provvisorio.setAutoRemove(false);
}

} // namespace

QString AreaPagina::testoFoglio(qint64 foglio) const
{
    // With primoNumero 3, sheet 0 shows 3 and sheet 2 shows 5, after the text and the prefix.
    return numeroPagina ? testo + prefisso + QString::number(primoNumero + foglio) : testo;
}

DocumentoTesti::DocumentoTesti(std::unique_ptr<QTextDocument> corpo) : corpo_(std::move(corpo)) {}

DocumentoTesti::~DocumentoTesti() = default;

qint64 DocumentoTesti::ContaSegnalibri() const
{
    qint64 quanti = 0;
    perOgniAncora(*corpo_, [&](const QTextFragment& f) {
        // One fragment may carry several names, and each counts.
        quanti += f.charFormat().anchorNames().size();
        return false;
    });
    return quanti;
}

void DocumentoTesti::EliminaPrimoSegnalibro()
{
    perOgniAncora(*corpo_, [&](const QTextFragment& f) {
        QTextCharFormat formato = f.charFormat();
        QStringList nomi = formato.anchorNames();
        nomi.removeFirst();
        formato.setAnchorNames(nomi);
        // A fragment that is also a link stays an anchor, or its address would stop working.
        if (nomi.isEmpty() && formato.anchorHref().isEmpty())
            formato.setAnchor(false);
        QTextCursor c(corpo_.get());
        c.setPosition(f.position());
        c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
        c.setCharFormat(formato);
        // Stops the walk: changing the format may split or merge fragments, and the iterators must
        // not be used after it.
        return true;
    });
}

qint64 DocumentoTesti::NumeroPagine() const
{
    if (!impaginato_) {
        // With no margin the page is exactly the text area, and the measuring device fixes the
        // font metrics, so the sheet count does not depend on the screen.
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
    // With a height of 700, sheet 2 is the strip from 1400 to 2100; moving the painter up by 1400
    // puts its top at the origin.
    const QRectF visibile(0, qreal(foglio) * area.height(), area.width(), area.height());
    p.save();
    p.translate(0, -visibile.top());
    corpo_->drawContents(&p, visibile);
    p.restore();
}

void DocumentoTesti::SalvaCome(const QString& percorso) const
{
    // Only the main text is written, not the header or footer.
    scriviIntero(percorso, corpo_->toHtml().toUtf8());
}
