/*
 * Carries the reader's place across a resize as a character position, because pixel offsets shift
 * when lines wrap differently.
 */
#include "PaginaGuida.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

PaginaGuida::PaginaGuida(QWidget* parent) : QTextBrowser(parent) {}

// The page and its viewport each bring a resize here; the first flows the text again.
void PaginaGuida::resizeEvent(QResizeEvent* evento)
{
    // Must be read before the base class flows the text again.
    const int posizione = inCima();
    QTextBrowser::resizeEvent(evento);
    mettiInCima(posizione);
}

int PaginaGuida::inCima() const
{
    return cursorForPosition(QPoint(0, 0)).position();
}

void PaginaGuida::mettiInCima(int posizione)
{
    const QTextBlock blocco = document()->findBlock(posizione);
    const QTextLayout* righe = blocco.layout();
    if (!blocco.isValid() || !righe)
        return;
    const QRectF rettangolo = document()->documentLayout()->blockBoundingRect(blocco);
    const QTextLine riga = righe->lineForTextPosition(posizione - blocco.position());
    // A line's y counts from its block, hence the sum; without a valid line the block's top
    // serves.
    const qreal y = rettangolo.top() + (riga.isValid() ? riga.y() : 0);
    // The bar clamps values beyond its range, near the page's end.
    verticalScrollBar()->setValue(qRound(y));
}
