#pragma once
// A stored text shown in a one-line control of a form. A one-line box cannot show a
// line break, and a text stored before the boxes filtered what they take, or by another
// program, may hold one, or another control character: the box shows each as one blank
// (SuUnaRiga), and that blank is what the form's next save stores, so a save mends what
// the transmission file could not carry. The forms' change tests compare the boxes with
// the stored row, so such a box counts as changed and the exit asks to save it. A label
// showing a stored text shows it on one line the same way, and so does a locked box of
// more lines that only wraps a one-line field (the operator's name). Multi-line boxes of
// texts with lines keep their line breaks and are not set through here.
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QString;

void MostraSuUnaRiga(QLineEdit& casella, const QString& memorizzato);
void MostraSuUnaRiga(QLabel& etichetta, const QString& memorizzato);
void MostraSuUnaRiga(QPlainTextEdit& casella, const QString& memorizzato);
