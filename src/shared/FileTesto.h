#pragma once
// Small file and text helpers shared by the loaders, the downloads and the transmission.
// Files are Windows-1252 text; a line ends at CR, with or without LF, and the program
// writes CR LF.
#include "ErroreVB.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// `nome` taken in the program folder; a path that names a folder is taken as it is.
QString PercorsoNelProgramma(const QString& nome);

// `nome` in the archive folder "Car" of the program folder, where the loaders keep the
// files they have loaded (one folder, whether a step spells it "Car" or "CAR").
QString PercorsoInArchivio(const QString& nome);

// A line that holds no record: empty, or blanks only (spaces, tabs, a lone line feed).
// The loaders pass over it.
bool RigaSenzaRecord(const QString& riga);

// A numeric field of a loader, read the Italian way (NumeriIt::Leggi: "120.000" is
// 120000, "1.500,50" is 1500.5); anything else, the empty text included, raises error 13.
double NumeroStretto(const QString& campo);
// A number rounded half to even into a whole 32-bit number; error 6 beyond.
qint32 InteroLungo(double valore);

// The text without the blanks at both ends (spaces only, as the readers trim their lines).
QString TogliSpazi(const QString& testo);

// The lines of a file; a missing file raises error 53, an unreadable one error 75.
QStringList RigheDelFile(const QString& percorso);

// True when no file exists at the path or the file holds no line (zero bytes).
bool FileVuoto(const QString& percorso);
// True when the file holds at least one line; a missing file raises error 53.
bool FileNonVuoto(const QString& percorso);

// Moves the source file to the target path when the source exists, creating the
// target's folder (one level: a missing parent raises error 76). The target is
// replaced only once the copy is whole, so a failed move (error 75) leaves both the
// source and any old target as they were; a link at the target's name is replaced, not
// written through. Moving a file onto itself does nothing.
void SpostaFile(const QString& sorgente, const QString& destinazione);

struct Spostamento {
    QString sorgente;
    QString destinazione;
};
// What a list of moves does once a file cannot be moved.
enum class DopoUnRifiuto {
    Prosegui, // every other file still moves; the first failure is raised at the end
    Fermati,  // the files move in the list's order: that file and those after it stay
              // where they are, and the failure is raised
};

// Moves each file as SpostaFile does, each folder they go to flushed to disk once: the
// copies are made first, then their folders flushed, and only then the sources removed,
// so that no source is gone before its copy is on disk. A file that cannot be moved
// stays where it was. Each folder is walked to once for them all (UnCamminoPerCartella).
void SpostaFile(const QList<Spostamento>& spostamenti, DopoUnRifiuto dopoUnRifiuto);

// Non-overlapping occurrences of `cerca` in `testo`, left to right; without `esatto`
// both are compared in upper case. An empty `cerca` raises error 5.
qsizetype ContaOccorrenze(const QString& testo, const QString& cerca, bool esatto);

// The upload body of a file in the program folder: its name, a line feed, then each
// line followed by a line feed. A missing file raises error 53.
QString LeggiFileTesto(const QString& nomeFile);

// Every Windows-1252 byte of the text combined by exclusive or with the key: applied
// twice with the same key it gives the text back, so the same routine scrambles.
QString DecodificaStringa(const QString& testo, std::uint8_t chiave);
