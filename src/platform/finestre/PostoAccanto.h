#pragma once
// Where a window that helps with another one (the help) stands so as to hide least of
// it: beside it where the screen has room, moving that window aside when the room is
// there only once the window moves; else where it hides least of what the user works
// with: never the field that has the keys where the screen has room elsewhere, then as
// few of the window's controls as it can, smaller when only that keeps them in sight.
// Rectangles are frames in screen coordinates.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

struct PostiAccanto {
    QRect aiuto;         // the helping window's frame
    QPoint spostamento;  // how far the window it helps with moves to make room
};

// What the helping window should hide least of, in this order.
struct Ingombri {
    QRect campo;          // the field with the keys; empty when none
    QList<QRect> comandi; // the window's other controls: buttons, fields, lists
    QRect finestra;       // the window's frame
};

// The place of a window of size `dimensione` by `ingombri.finestra`, within `schermo`.
// Beside one of its sides (aligned with one of its corners) where the screen has room;
// else beside its right or left side with the window moved the least that makes room,
// when both fit side by side on the screen; else PostoFermo.
PostiAccanto PostoAccanto(QSize dimensione, const Ingombri& ingombri, const QRect& schermo);

// The place, the window staying where it is, that hides least of the field with the
// keys, then of the fewest controls, then at the largest size (`dimensione` at most, at
// least a third of it in each direction), then of the window. A window larger than
// `schermo` takes the whole of it.
QRect PostoFermo(QSize dimensione, const Ingombri& ingombri, const QRect& schermo);
