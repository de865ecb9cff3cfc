#pragma once
// Whether a button shows a given picture: its icon drawn at the picture's size, compared
// pixel by pixel in one format.
#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPixmap>

inline QImage ImmagineConfrontabile(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

inline bool MostraImmagine(const QAbstractButton& pulsante, const QPixmap& attesa)
{
    return ImmagineConfrontabile(pulsante.icon().pixmap(attesa.size())) == ImmagineConfrontabile(attesa);
}
