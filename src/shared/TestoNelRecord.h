#pragma once
// A stored text as it travels in a field of a '#'-record file: the field is enclosed in
// "#" and the record is one line, with nothing escaped, so "#", CR and LF cannot travel
// in it. Any other control character (a tab an earlier version let be pasted, VT, DEL,
// the C1 controls) travels as one blank, as the printed application shows it. The
// transmission file writes its texts through this rule, and the check before a print
// refuses what the rule refuses, so that a print in final form, which locks the
// application, never locks in a text that cannot be sent. A text that no window lets the
// user edit is never refused, since he could not mend it: it travels on one line, each
// "#" as one blank too.
#include <QString>

// True when the text holds "#", CR or LF.
bool SpezzaRecord(const QString& testo);

// The text with every control character but CR and LF as one blank.
QString ControlliComeSpazi(const QString& testo);

// The text of a one-line box, which is one field of a record: each line break (CR LF, CR
// or LF) and every other control character as one blank.
QString SuUnaRiga(const QString& testo);

// A text no window lets the user edit, as a field: on one line (SuUnaRiga), each "#" as
// one blank too.
QString SuUnaRigaSenzaCancelletto(const QString& testo);
