#pragma once
// The stored texts that the transmission file carries as they are, record by record:
// each column with the name the user knows its field by and the words that place it in
// the program ("Nella Scheda Sede Legale"), the window where the user edits it. The
// file's writer reads its texts from these lists and the check before a print refuses
// "#" or a line break in every text a window lets the user edit (TestoNelRecord), so a
// text the file sends is one the check has tested or one the user could not mend: a
// text copied from the registry, or a key the program gives, which no window edits, is
// shown, printed and sent on one line, and never stops a print. The other fields of the
// records (numbers, ticks, codes looked up, totals) are the writer's own.
#include <QString>
#include <QStringList>
#include <vector>

struct TestoTrasmesso {
    QString colonna;
    QString nome;  // in capitals, as the check names the field
    QString dove;  // how the check's message begins: the section or sheet whose window
                   // edits it; empty for a text no window lets the user edit

    bool modificabile() const { return !dove.isEmpty(); }
};

// The texts of a record, read from `sorgente`, a table or view with a row per application
// (NumDoma), or per course for the courses.
struct TestiRecord {
    QString sorgente;
    std::vector<TestoTrasmesso> testi;

    QStringList colonne() const;
    // The column's text (its name without regard to letter case); nullptr when the
    // record sends no text of that column.
    const TestoTrasmesso* testo(const QString& colonna) const;
};

// The operator's group: in the file's name and at the head of every record.
const TestiRecord& TestiTestata();
// The applicant (A).
const TestiRecord& TestiAttuatore();
// The legal seat (B): its fields 7 to 22, in their order.
const TestiRecord& TestiSedeLegale();
// The training plan (J).
const TestiRecord& TestiPiano();
// A course (E); the check names the course after `dove`.
const TestiRecord& TestiCorso();

// The records of the application's row, in the order the file writes them.
const std::vector<const TestiRecord*>& TestiDellaDomanda();

// True when the column is, in one of the records, a text no window lets the user edit.
bool NonModificabile(const std::vector<const TestiRecord*>& records, const QString& colonna);
