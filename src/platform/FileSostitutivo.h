#pragma once
// Writing the program's files at their own names: replacing a file in one step, so
// that a reader never finds part of it, and never writing through whatever stands at
// the name. On a Multiutenza installation any account of the group may have put a link
// (or a pipe, a device) at a name the program writes; it is replaced as a name, and
// the file it pointed to is left untouched. A file is replaced whole: the new content
// goes into a new file beside it, which then takes the target's name. A folder at the
// name is never replaced: the write fails. A new file takes the installation's access
// (AccessoInstallazione); an existing one is never opened to anyone.
#include <QByteArray>
#include <QString>

class FileSostitutivo {
public:
    explicit FileSostitutivo(const QString& percorso);
    ~FileSostitutivo();
    FileSostitutivo(const FileSostitutivo&) = delete;
    FileSostitutivo& operator=(const FileSostitutivo&) = delete;

    // Creates the new file beside the target; false when the folder cannot take it.
    bool apri();
    bool scrivi(const QByteArray& byte);
    // Puts the new file in place of the target once it is whole on disk; false, with
    // the target as it was, after any failure.
    bool conferma();
    // Drops the new file; the target stays as it was.
    void annulla();

private:
    QString percorso_;
    QByteArray temporaneo_;  // the new file's name, encoded for the system
    int fd_ = -1;
    bool errore_ = false;
};

// The whole content at once, as FileSostitutivo writes it.
bool ScriviSostituendo(const QString& percorso, const QByteArray& byte);

// The bytes of `sorgente`, read a block at a time, as FileSostitutivo writes them.
bool CopiaSostituendo(const QString& sorgente, const QString& destinazione);

// Flushes the finished file `nuovo` to disk and renames it over `destinazione`, so that
// whoever opens the target finds either the old file or the whole new one; both must
// lie on one file system. False when the new file could not be flushed or renamed:
// both files are then as they were.
bool RinominaSopra(const QString& nuovo, const QString& destinazione);

// A scratch file written anew, for files the program itself deletes and writes again:
// whatever stands at the name goes (a link as a name, never what it points to) and the
// file is made there, its owner's alone on a StandAlone installation, without waiting
// for the disk. A failure leaves no file there.
bool ScriviDaCapo(const QString& percorso, const QByteArray& byte);

// Removes what stands at the name (encoded for the system) unless it is a regular file:
// a link goes as a name, never what it points to. True when nothing stands there now;
// false when a regular file does, or what stands there could not be removed.
bool TogliNonRegolare(const QByteArray& nome);

// Appends to the regular file at the name; anything else standing there (a link, a
// pipe) is replaced by a new file. False when the bytes cannot be written whole.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte);
