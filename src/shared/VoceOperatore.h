#pragma once
// The line that names one operator (or promoting subject) in the lists of operators to
// download: the operator chooser's, the subjects download list's, and the check of what
// a subjects download brought. The lists are sorted as text and compared line by line,
// so the layout is fixed: the group letter, six blanks, "-", one blank and the number
// right-aligned in five characters, 14 characters in all ("D      -   123").
#include <QString>

// The number is taken without its outer blanks; one of more than five characters
// raises error 5.
QString VoceOperatore(const QString& gruppo, const QString& numero);

// What follows the group letter and the six blanks, "-" and blank of a line: the
// number with its aligning blanks.
QString NumeroInVoce(const QString& voce);
