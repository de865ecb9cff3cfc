#pragma once
// The iter rows (CorsiIter) and tools rows (CorsiStrum) of the course shown, as the
// course form's row commands write them through the grid's recordset: first the six
// columns that tie a row to its course (application, plan, seat, the code shown,
// operator), then what the user typed, converted as the boxes read it. A row is named
// by its Progre, the table's own counter, so a new row comes last in a course's list.
#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

// What tells the iter rows from the tools rows.
struct ElencoRighe {
    QString tabella;
    QString colonnaDescrizione;
    int lunghezzaDescrizione = 0;
    QStringList colonneNumeri;
};

// CorsiIter: Argomento (75 characters) with the hours of theory, practice and FAD.
const ElencoRighe& RigheIter();
// CorsiStrum: Descrizione (85 characters) with the quantity per trainee.
const ElencoRighe& RigheStrumenti();

// One row as the user typed it: the description and each number, one per number column.
struct RispostaRiga {
    QString descrizione;
    QStringList numeri;
};

// The description without its leading and trailing blanks, cut to `lunghezza`
// characters, in upper case.
QString DescrizioneRiga(const QString& risposta, int lunghezza);
// The number that the first four characters of the trimmed answer begin with, "." the
// only decimal separator: "12345" gives 1234, "1,5" gives 1, "2.5" 2.5, letters 0.
double NumeroRiga(const QString& risposta);

// A stored number as a box offers it again: "." as decimal separator, so that taking
// the default keeps the value; a null gives "".
QString TestoNumeroRiga(const QVariant& valore);

// The current row's stored description and numbers, as the boxes offer them.
RispostaRiga RispostaMemorizzata(const Recordset& rs, const ElencoRighe& elenco);

// The three writes of a row, each in its own transaction, raise DomandaGiaStampata,
// writing nothing, when the application is printed in final form.
// Adds a row to the course `corso` with the converted answer; the recordset then stands
// on the new row.
void AggiungiRiga(Recordset& rs, const ElencoRighe& elenco, const QString& corso, const RispostaRiga& risposta);
// Rewrites the current row with the course columns and the converted answer. A row that
// another workstation deleted raises 0x80040E38 and leaves the change pending.
void ModificaRiga(Recordset& rs, const ElencoRighe& elenco, const QString& corso, const RispostaRiga& risposta);
// Deletes the current row.
void EliminaRiga(Recordset& rs);

// The current row's Progre.
qint64 ProgreCorrente(const Recordset& rs);
// From the first row, the row with this Progre: the recordset stands on it. False when it
// is not among the rows (the recordset is then past the end).
bool VaiARiga(Recordset& rs, qint64 progre);
