/*
 * Each family is judged by the font Qt resolves it to, because Qt silently substitutes a family
 * that is missing.
 */
#include "CarattereFisso.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont CarattereFisso()
{
    for (const char* famiglia : {"DejaVu Sans Mono", "Liberation Mono"}) {
        QFont carattere(QString::fromLatin1(famiglia));
        carattere.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(carattere).fixedPitch())
            return carattere;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}
