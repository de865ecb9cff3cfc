#pragma once
// Windows-1252 text: every file, server body and answer the program exchanges is in it.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace Win1252 {
QString decodifica(const QByteArray& byte);
// Characters outside Windows-1252 become "?".
QByteArray codifica(const QString& testo);
// Whether the character has a byte of its own in Windows-1252.
bool rappresentabile(char32_t carattere);
}

// Reads a text file line by line as VB's Line Input did: a line ends at CR, with or
// without a following LF; a lone LF stays inside the line (a text field may hold one).
// The last line needs no terminator. The file is read whole, as LetturaLimitata reads a
// data file: anything but a regular file of at most LetturaLimitata::MassimoRighe bytes
// cannot be opened.
class LettoreRighe {
public:
    explicit LettoreRighe(const QString& percorso);
    bool apri();                 // false when the file cannot be opened
    bool fine() const;           // no further line (EOF)
    QString leggiRiga();
    QString errore() const;
private:
    QString percorso_;
    QString errore_;
    QByteArray dati_;
    qsizetype pos_ = 0;
};

// Whole-file helpers. Lines are written with CR LF after each, the last one included;
// a write replaces the file whole and never writes through a link (FileSostitutivo).
QStringList LeggiRigheFile(const QString& percorso, bool* ok = nullptr);
// The bytes of the lines as ScriviRigheFile writes them.
QByteArray ByteDelleRighe(const QStringList& righe);
bool ScriviRigheFile(const QString& percorso, const QStringList& righe, bool aggiungi = false);
