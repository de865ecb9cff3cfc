#pragma once
// The controls of a page that the keyboard can reach, for the tests that walk a window
// from each control the user may have left the focus in.
#include <QList>

class QWidget;

// The page's shown, enabled controls that take the focus from Tab, or the page itself
// when it has none.
QList<QWidget*> controlliConFuoco(QWidget& pagina);
