#pragma once
// The most characters the user may type or paste into a box. QLineEdit's own maximum
// length also cuts what the program writes; these do not, so that a stored duration of
// 12345 shows "12.345" in its five-character box, and a long text handed to a window
// is shown whole.
class QLineEdit;
class QPlainTextEdit;

// Once per box, before InstallaFiltro: the filter keeps this rule after its own.
void LimitaLunghezza(QLineEdit& casella, int massimo);

// Once the box holds the program's text: from then on an edit that would lengthen it
// beyond `massimo` keeps only as much of what it inserts as fits, and a text already
// longer cannot grow; deleting is always possible.
void LimitaLunghezza(QPlainTextEdit& casella, int massimo);
