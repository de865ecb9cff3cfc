#pragma once
// Test hook of MsgBox, InputBox, ScegliFile and MostraGuida: while it is active, no
// window is shown; each call takes the next queued answer and is recorded. A call
// with no queued answer aborts the test at once (qFatal) instead of hanging.
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace DialoghiScriptati {

struct Finestra {
    QString tipo;   // "MsgBox", "InputBox", "ScegliFile", "MostraGuida"
    QString testo;  // prompt; the VB filter for ScegliFile; the help file for MostraGuida
    QString titolo; // the title as shown (the program's title when none was given)
    int stile = 0;  // MsgBox: buttons + icon + default; ScegliFile: the ModoFile;
                    // MostraGuida: the context
    friend bool operator==(const Finestra&, const Finestra&) = default;
};

void attiva();
void disattiva();
bool attivo();

// MsgBox takes an int (vbYes, ...); InputBox and ScegliFile a QString;
// MostraGuida needs no answer and is only recorded.
void accoda(const QVariant& risposta);
// The same, with what happens elsewhere while that box is open (another workstation,
// another account), run before the answer is given.
void accoda(const QVariant& risposta, std::function<void()> mentreAperta);
int inCoda();

QList<Finestra> mostrate();
Finestra ultima();
void pulisci();

// Internal: used by the dialog functions. prendiRisposta returns false when the hook
// is off; otherwise it records `f` and takes the next answer, which must have the
// type the box expects.
bool prendiRisposta(const Finestra& f, QVariant& risposta);
void registra(const Finestra& f);

} // namespace DialoghiScriptati
