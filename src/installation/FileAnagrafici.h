#pragma once
// The registry files that the operator download leaves in the program folder for the
// first-run installation and the registry update: oper.tx1 and compo.tx1, which both
// must be there, and sediocc.tx1 and sediutil.tx1, which are never read and must be
// there both or neither. After a load they are archived as oper.car, compo.car,
// sediocc.car and sediutil.car.
#include <QString>
#include <QStringList>

extern const QString FileOperatori;   // oper.tx1
extern const QString FileComponenti;  // compo.tx1

// oper.tx1, compo.tx1, sediocc.tx1 and sediutil.tx1.
QStringList NomiFileAnagrafici();

// The file `nome` in the program folder exists.
bool FileAnagraficoPresente(const QString& nome);
// Deletes the file `nome` (taken in the program folder when it names no folder) when it
// is there; one that resists raises error 75.
void EliminaFileAnagrafico(const QString& nome);
// oper.tx1 or compo.tx1 is missing.
bool MancanoOperatoriOComponenti();
// Exactly one of sediocc.tx1 and sediutil.tx1 is there.
bool SediSpaiate();

enum class Archivio {
    Caricati, // "Car": the files of a load that succeeded
    Scartati, // "BAD": those of a load that failed
};

// Moves each of the four files that is there, in this order, into the archive folder
// under its archive name, replacing an earlier archive; the folder is made when missing.
// A file that cannot be moved raises its error and stays, with those after it, where
// it is.
void ArchiviaFileAnagrafici(Archivio archivio);
