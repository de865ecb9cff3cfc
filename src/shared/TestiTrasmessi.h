#pragma once
// The stored texts that the transmission file carries as they are, record by record:
// each column with the name the user knows its field by and the words that place it in
// the program ("Nella Scheda Sede Legale"). The file's writer reads its texts from these
// lists and the check before a print refuses "#" or a line break in every one of them
// (TestoNelRecord), so a text the file sends is a text the check has tested. The other
// fields of the records (numbers, ticks, codes looked up, totals) are the writer's own.
#include <QString>
#include <QStringList>
#include <vector>

struct TestoTrasmesso {
    QString colonna;
    QString nome;  // in capitals, as the check names the field
    QString dove;  // how the check's message begins: the section or sheet that edits it
};

// The texts of a record, read from `sorgente`, a table or view with a row per application
// (NumDoma), or per course for the courses.
struct TestiRecord {
    QString sorgente;
    std::vector<TestoTrasmesso> testi;

    QStringList colonne() const;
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
