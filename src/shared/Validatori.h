#pragma once
// The checks with which the forms validate their entries, and the converters between
// check boxes and yes/no columns.
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

// True when the control's text (line edit, combo box, text editor) has at least one
// character, blanks included. Otherwise the mouse pointer goes back to the default, a box
// shows `messaggio` (critical icon, title "Verifica dati"), the focus moves to the control
// when it is enabled and visible, and the result is false. Any other widget: error 5.
bool ControllaCampoObbligatorio(QWidget* controllo, const QString& messaggio);

// Re-formats the number in the box with `formato` (the hour boxes use "#,###,##0") and
// moves the caret right by the grouping separators a whole number of that size has (four
// for a negative number, one of more than twelve digits, or a fraction between two sizes
// such as 999,5), so that it stays after the digit just typed. A grouping "." anywhere is read as VB read it, so typing
// on into "1.234" gives "12.345"; a text that is not a number empties the box. Error 6
// when the caret would pass 32767. Meant for the box's textChanged: the text is set only
// when it changes, so the call settles after one pass.
void FormattaNumero(QLineEdit* casella, const QString& formato);

// Check-box values here are VB's: 0 cleared, 1 ticked, 2 greyed. Qt::CheckState is not
// one of them (there 1 is partially checked and 2 checked).
// The check-box value for a yes/no column: the 32-bit integer 1 for yes, 0 for no.
QVariant ValoreCheck(bool valore);
// The yes/no column's value from a check box: yes exactly when the value is the number 1
// (a bool counts as its number, true as 1), so greyed (2), cleared (0), Null and any text
// give no.
bool ValoreBool(const QVariant& valore);
