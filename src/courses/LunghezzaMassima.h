#pragma once
// The most characters the user may type or paste into a box. QLineEdit's own maximum
// length also cuts what the program writes; this one does not, so that a stored
// duration of 12345 shows "12.345" in its five-character box.
class QLineEdit;

// Once per box, before InstallaFiltro: the filter keeps this rule after its own.
void LimitaLunghezza(QLineEdit& casella, int massimo);
