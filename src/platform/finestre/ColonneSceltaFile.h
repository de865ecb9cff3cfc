#pragma once
// The columns of the file dialog's detailed list in the program's language and whole:
// Qt's file list writes sizes and dates in the system's locale (English on a system
// without an Italian one) and names a folder with a text that Qt's Italian catalogue
// holds only under the file dialog's own name; and it sizes its columns for English
// headings ("Size", not "Dimensione"). The dialog reads them here in Italian, each
// column at least as wide as its heading and its texts, the dialog wide enough to show
// them all without scrolling, as far as the screen allows.
class QFileDialog;

// On a dialog that does not use the system's own; before it is shown.
void ColonneInItaliano(QFileDialog& dialogo);
