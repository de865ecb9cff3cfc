#pragma once
// The help window as the user needs it while other windows are open: shown, standing
// on the window the user works in, so that the window manager keeps it above that
// window and, when that window is modal, the help still takes the keys.
#include <QString>
#include <QStringList>

class QWidget;

// A help page long enough to scroll, with the anchor of each context.
void scriviGuidaLunga(const QString& percorso, const QList<int>& contesti);

// What keeps the help from being read above `finestra` (empty when nothing does): the
// help hidden, standing on another window, or not scrolled by Page Down typed into it.
QStringList ostacoliAllaGuida(const QWidget& finestra);
