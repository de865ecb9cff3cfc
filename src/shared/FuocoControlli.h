#pragma once
// The got-focus and lost-focus rules of a window's controls. They run when the focus
// moves from one of the window's controls to another, as the old forms raised them;
// not when the window hands the activation to a message box or a picker, nor when it
// takes it back. A rule runs as an event handler does (EseguiEvento).
// And where a refusal leaves the keys: in the control it names, ready to be mended.
#include <QtGlobal>
#include <functional>

class QWidget;

void AllaPresaDelFuoco(QWidget& controllo, std::function<void()> regola);
void AllaPerditaDelFuoco(QWidget& controllo, std::function<void()> regola);

// The rule of a box that the user enters: it runs when he moves into the box (Tab,
// Backtab, a click, a shortcut) and the first time the box takes the focus, whatever
// gives it; not when a refusal gives the focus back (FuocoPerCorreggere), nor when the
// window takes it back from a message box, so that what he typed stays for him to mend.
void AllIngressoNellaCasella(QWidget& casella, std::function<void()> regola);

// After a box that refuses what the control holds and names it: the control takes the
// keys. A text box, a list's edit box or a text editor gets its cursor at the end of its
// text, or, when the refusal found one, the refused character (at `rifiutato`) selected;
// never the whole text selected, so that the next key mends what was typed rather than
// replacing it, and BackSpace takes away one character.
void FuocoPerCorreggere(QWidget& controllo, qsizetype rifiutato = -1);
