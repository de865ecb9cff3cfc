#pragma once
// The key filters of the text boxes. Each takes the code of a typed character (8 is
// Backspace, 13 is Enter) and returns the code the box is to receive, 0 to swallow the
// key; a refused key beeps and shows its box. Through them no box ever takes "#", the
// character that encloses the fields of the '#'-records, nor a character that the
// Windows-1252 files cannot hold.
class QWidget;

// "#" is refused with "Non è possibile inserire il carattere #."; a character that
// Windows-1252 cannot hold ("ő", an emoji) with the same box naming it, titled
// "Verifica carattere"; one that would show as nothing or as a line break is told in
// words with its code point: "Non è possibile inserire un separatore di riga (U+2028).",
// "uno spazio invisibile (U+200B)", "un segno di direzione del testo (U+202E)"; any
// other key passes.
int VerificaCancelletto(int codice);
// A letter becomes its capital (the user's locale decides, accented letters included)
// when Windows-1252 holds that capital; keys without one ("µ", whose capital is Greek)
// stay as they are. What results is refused as by VerificaCancelletto.
int ConvertiMaiuscolo(int codice);
// Digits, "," and Backspace pass; "." becomes ","; Enter is swallowed silently; any
// other key is refused with "Carattere non numerico".
int SoloNumeri(int codice);

enum class Filtro { VerificaCancelletto, ConvertiMaiuscolo, SoloNumeri };

// Puts a box under a filter: a QLineEdit, a QPlainTextEdit or QTextEdit, or a QComboBox
// (an editable one through its line edit). Typed keys pass through the filter, the
// returned character replacing the typed one; Backspace, Delete, the arrows and the other
// navigation keys, and shortcuts, reach the box unfiltered. Text that arrives any other
// way (clipboard shortcuts, context menu, drag and drop, input method, and for a line
// edit its insert() and paste()) goes through the same rule character by character, with
// at most one box for the whole insertion, that of its first refused character (named
// with the accents on it, "q́"). Such a text is first composed (NFC), so that "e" with a
// separate grave accent is "è", and each control character becomes one blank (C0, DEL
// and C1 alike: a pasted U+0080..U+009F is a control, not a Windows-1252 byte); in a
// line edit or a combo box so does each line break (CR LF, CR or LF), while a text
// editor keeps its line breaks. Text the program sets (setText, setPlainText) is the
// program's own and is left as it is.
// Once per box, after a combo box is made editable. A line edit keeps the validator it
// had before, which still decides after the filter; a validator set afterwards replaces
// the filter's. A box that acts on a key the filter swallows (Enter in a numeric box)
// installs its own event filter afterwards: the last installed sees the keys first.
// Any other widget: error 5.
void InstallaFiltro(QWidget* casella, Filtro f);
