#pragma once
// Where a window that helps with another one (the help) stands so as to hide least of
// it: beside it where the screen has room, moving that window aside when the room is
// there only once the window moves; else over the part of it away from the field that
// has the keys. Rectangles are frames in screen coordinates.
#include <QPoint>
#include <QRect>
#include <QSize>

struct PostiAccanto {
    QRect aiuto;         // the helping window's frame
    QPoint spostamento;  // how far the window it helps with moves to make room
};

// The place of a window of size `dimensione` by `finestra`, within `schermo`. Beside one
// of its sides (aligned with one of its corners) where the screen has room; else beside
// its right or left side with `finestra` moved the least that makes room, when both fit
// side by side on the screen; else, of the places beside its sides, the one that hides
// least of `campo` (the field with the keys; empty when none), then least of
// `finestra`. A window larger than `schermo` starts at its top left corner.
PostiAccanto PostoAccanto(QSize dimensione, const QRect& finestra, const QRect& campo, const QRect& schermo);
