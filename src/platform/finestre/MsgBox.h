#pragma once
// Message box, input box, file dialog and help window of the program, with VB's
// button sets, icons and return values. Every box of the program goes through here,
// so that tests can script the answers and read back what was shown.
#include <QString>

#include <optional>

class QWidget;

constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;

constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;

constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The program's title, used when a box is shown without one.
QString TitoloProgramma();
void ImpostaTitoloProgramma(const QString& titolo);

// Shows a modal box; `stile` is the sum of a button set, an icon and a default button.
// Returns the pressed button (vbOK, vbCancel, ...). Escape gives vbCancel where the set
// has it, vbOK for vbOKOnly, and does nothing for vbYesNo and vbAbortRetryIgnore.
// A box given no title shows the program's; one given an empty title an empty title bar.
// The box opens at the centre of the window it belongs to: the active window, else the
// modal window on top (the active one has just closed), else the program's only window;
// never the help, in whose place the window it is beside. It leaves the help where it
// was among the windows.
// It is wide enough for its whole title and never larger than the screen: a text too
// long for the screen scrolls inside it.
int MsgBox(const QString& testo, int stile = vbOKOnly, const std::optional<QString>& titolo = std::nullopt);

// Asks for one line of text; returns the empty text when the user cancels.
QString InputBox(const QString& testo, const QString& titolo = QString(),
                 const QString& predefinito = QString());

enum class ModoFile { Apri, Salva };
// The common file dialog. `filtro` uses VB's "Descrizione|*.ext|..." form; Apri
// accepts only an existing file.
// Returns the chosen path, or the empty text when the user cancels.
QString ScegliFile(ModoFile modo, const QString& titolo, const QString& cartella,
                   const QString& nomeFile, const QString& filtro);

// Shows the HTML help file at the anchor of a context number (0: at its beginning),
// above `finestra`, by default above the window the user works in. Returns false when
// the file does not exist or cannot be read (the caller shows its own message).
bool MostraGuida(const QString& fileAiuto, int contesto, const QWidget* finestra = nullptr);
