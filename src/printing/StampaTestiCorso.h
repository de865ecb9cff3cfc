#pragma once
// The course-texts page (_10), which no print type runs: the course's code and name and
// its three long texts, each typed line by line into the cells of the table that starts
// at the bookmark named like its column. The document is printed, not saved for the PDF.
#include <QString>
#include <QtGlobal>

// Types `testo` from the bookmark, one line per table cell, moving one cell right after
// each line (from the table's last cell a row is added): lines of at most `larghezza`
// characters, broken at the last blank (which is dropped) or, without one, cut at the
// width; each CR LF ends a line. At most `righeMassime` lines; the rest of the text is
// dropped. The last line is typed even when empty, so an empty text types one empty
// line. Returns the lines typed. Traps nothing: a missing bookmark raises 5101.
qint64 ScriviTestoSegnalibro(const QString& testo, const QString& segnalibro, qint64 larghezza, qint64 righeMassime);
