#pragma once
// The help window as the user needs it while other windows are open: shown, standing
// on the window it was asked from, so that the window manager keeps it above that
// window and, when that window is modal, the help still takes the keys; and below
// every window opened after it, which takes the keys.
#include <QString>
#include <QStringList>

class QWidget;

// A help page long enough to scroll, with the anchor of each context, its paragraphs
// several lines long.
void scriviGuidaLunga(const QString& percorso, const QList<int>& contesti);

// What keeps the help from being read above `finestra` (empty when nothing does): the
// help hidden, beside another window, not standing on `finestra` when that is modal or
// standing on a window when it is not, covered in part by another window (seen only on
// an X server), or not scrolled by Page Down typed into it.
QStringList ostacoliAllaGuida(const QWidget& finestra);

// What keeps `finestra`, opened after the help, from standing above it with the keyboard
// (empty when nothing does): the help hidden (so not shown to be under `finestra`),
// covering part of `finestra` (seen only on an X server), or standing on `finestra`; the
// keys not reaching `finestra` within a few seconds.
QStringList ostacoliSopraLaGuida(const QWidget& finestra);
