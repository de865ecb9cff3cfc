#pragma once
// An INI file read and written with the Windows private-profile rules: sections and
// keys without regard to letter case, values up to 254 characters, Windows-1252 text,
// CR LF lines; every line that a write does not touch stays as it was.
#include <QString>

class clsFileINI {
public:
    // Writing appends ".ini" when the name has no "."; then puts the program folder
    // in front when it has no folder ("\" or "/").
    void setNomeFile(const QString& nome);
    QString NomeFile() const { return nomeFile_; }

    void setSezione(const QString& sezione) { sezione_ = sezione; }
    QString Sezione() const { return sezione_; }

    // The key's value in the current section, without the double quotes it may be
    // written in, cut to 254 characters; strDefault when the file, the section or the
    // key is missing, or the file cannot be read.
    QString Leggi(const QString& strChiave, const QString& strDefault) const;

    // False only when nothing stands at the name, or a link followed there leads to
    // nothing: a pipe, a device, a folder or a link refused there is a file that cannot
    // be read (Leggibile).
    bool Presente() const;

    // False when the file exists but cannot be read (no permission, a read error, anything
    // but a regular file, far more bytes than an INI holds); true when it was read or is
    // missing.
    bool Leggibile() const;

    // Writes the key into the current section, creating the file, the section or the
    // key when missing; a key that already reads as the value is left as it is, the
    // file untouched. Returns nonzero on success, 0 when the file cannot be written
    // or exists but cannot be read: rewriting what could not be read would lose it.
    int Scrivi(const QString& strChiave, const QString& strValore);

private:
    QString nomeFile_;
    QString sezione_;
};

// The folder that clsFileINI puts in front of a bare name; set by start-up to the
// program folder.
void ImpostaCartellaINI(const QString& cartella);
