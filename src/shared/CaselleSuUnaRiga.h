#pragma once
// A stored text shown in a one-line control of a form. A one-line box cannot show a
// line break, and a text stored before the boxes filtered what they take, or by another
// program, may hold one, or another control character: the box shows each as one blank
// (SuUnaRiga), and that blank is what the form's next save stores, so a save mends what
// the transmission file could not carry. The forms' change tests compare the boxes with
// the stored row, so such a box counts as changed and the exit asks to save it. A label
// showing a stored text shows it on one line the same way. Multi-line boxes keep their
// line breaks and are not set through here.
class QLabel;
class QLineEdit;
class QString;

void MostraSuUnaRiga(QLineEdit& casella, const QString& memorizzato);
void MostraSuUnaRiga(QLabel& etichetta, const QString& memorizzato);
