#pragma once
// A multi-line box that holds at most so many characters, whether they are typed,
// pasted or dropped: what goes beyond is cut from the end of what has just arrived.
// Text the program sets is cut the same way.
class QPlainTextEdit;

void LimitaLunghezza(QPlainTextEdit& casella, int massimo);
