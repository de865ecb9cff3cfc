#pragma once
// The look of the boxes that show data the user may not change: a grey background.
class QWidget;

// The window's grey when `bloccata`, the normal background of a box otherwise.
void SfondoSolaLettura(QWidget& casella, bool bloccata);
