#pragma once
// The e-mail address rules, and the checks that show the first rule an address breaks.
#include <QString>
#include <optional>

class QLineEdit;

// "" when the address passes every rule, otherwise the message of the first rule it
// breaks, tried in this order: it is empty; it holds a ","; a space anywhere; a "/";
// ".."; no "@"; no "." after the first "@", or one right after it; that "." is the last
// character; the "@" or a "." begins the address; a second "@" follows the first.
// Characters are compared exactly; a tab is not a space.
QString MessaggioRegolaEmail(const QString& indirizzo);
// The same rules but the first, for the checks that leave the empty address to the "@"
// rule (the pre-print check of the stored addresses). Shows nothing; no length limit.
QString VerificaEmail(const QString& indirizzo);

// The first of VerificaEmail's rules that the address breaks, with the character it
// refuses where it refuses one: the first ",", blank or "/", the second "." of "..", the
// "." right after the "@", the first character when it is the "@" or a ".", the second
// "@"; -1 where the address lacks something (an "@", a "." after it, the provider).
struct RegolaEmailViolata {
    QString messaggio;
    qsizetype carattere = -1;
};
std::optional<RegolaEmailViolata> RegolaEmail(const QString& indirizzo);

// Shows the message of the first broken rule with the information icon and the title
// `titolo`; an empty title first becomes "Indirizzo e-mail", in the caller's variable too.
// True when the address passes every rule.
bool ControllaEmail(const QString& indirizzo, QString& titolo);
// Stato::EmailValida becomes false, then true when the box's text passes every rule.
// Otherwise the message is shown (information icon, title "Indirizzo e-mail") and the
// keys go back to the box, the refused character selected or the cursor at the end
// (FuocoPerCorreggere).
void ControllaEmailCampo(QLineEdit* casella);
