#pragma once
// Where a window that helps with another one (the help) stands so as to hide least of
// it: beside it where the screen has room, moving that window aside when the room is
// there only once the window moves; else where it hides least of what the user works
// with: never the field that has the keys where the screen has room elsewhere, then as
// few of the window's controls as it can, then not its title bar, then as few of its
// labels (which say what its fields are) as it can, narrower or shorter
// (down to a third of its size) when only that keeps them in sight, beside the window
// moved aside when that hides less.
// Rectangles are frames in screen coordinates.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

struct PostiAccanto {
    QRect aiuto;         // the helping window's frame
    QPoint spostamento;  // how far the window it helps with moves to make room
};

// What the helping window should hide least of: the field, the controls, the title
// bar, the labels and the window, in this order.
struct Ingombri {
    QRect campo;            // the field with the keys; empty when none
    QList<QRect> comandi;   // the window's other controls: buttons, fields, lists, tabs
    QRect finestra;         // the window's frame
    QRect titolo;           // the title bar of that frame; empty when it has none
    QList<QRect> etichette; // the labels that are not part of a control
};

// The smallest the helping window of size `dimensione` is made: a third of it each way,
// a column of some thirty characters a line and seven lines of a help 640x480.
QSize DimensioneMinima(QSize dimensione);

// The place of a window of size `dimensione` by `ingombri.finestra`, within `schermo`.
// Beside one of its sides (aligned with one of its corners) where the screen has room;
// else beside its right or left side with the window moved the least that makes room,
// when both fit side by side on the screen; else PostoFermo, or, where that hides more,
// a narrower place beside the window moved to one side of the screen.
PostiAccanto PostoAccanto(QSize dimensione, const Ingombri& ingombri, const QRect& schermo);

// The place, the window staying where it is, that hides least of the field with the
// keys, then of the fewest controls, then not the title bar, then of the fewest labels,
// then at the largest size
// (`dimensione` at most, DimensioneMinima at least), then of the window. A window larger
// than `schermo` takes the whole of it.
QRect PostoFermo(QSize dimensione, const Ingombri& ingombri, const QRect& schermo);
