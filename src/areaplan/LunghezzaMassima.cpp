#include "LunghezzaMassima.h"

#include <QPlainTextEdit>
#include <QTextCursor>

// What has just arrived ends at the caret: the excess is cut from there backwards, or
// from the end of the text when the caret lies before it (text set by the program).
void LimitaLunghezza(QPlainTextEdit& casella, int massimo)
{
    QObject::connect(&casella, &QPlainTextEdit::textChanged, &casella, [&casella, massimo] {
        const QString testo = casella.toPlainText();
        const qsizetype eccesso = testo.size() - massimo;
        if (eccesso <= 0)
            return;
        QTextCursor cursore = casella.textCursor();
        const int fine = cursore.position() >= eccesso ? cursore.position() : int(testo.size());
        cursore.setPosition(int(fine - eccesso));
        cursore.setPosition(fine, QTextCursor::KeepAnchor);
        cursore.removeSelectedText();
    });
}
