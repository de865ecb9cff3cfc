#pragma once
// Writing the program's files at their own names: replacing a file in one step, so
// that a reader never finds part of it, and where another account may change names
// never writing through whatever stands at the name. In the shared program folder, or
// any folder the group may write, any account of the group may have put a link (or a
// pipe, a device) at a name the program writes; it is replaced as a name, and the file
// it pointed to is left untouched. A file is replaced whole: the new content goes into a
// new file beside it, which then takes the target's name. A folder at the name is never
// replaced: the write fails. A new file takes the installation's access
// (AccessoInstallazione); an existing one is never opened to anyone, and a rewritten one
// keeps the modes of the regular file of this account it replaces (over another
// account's file it is made as a new file there), a copy those of what it copies. The
// target's folder is reached once (Collocazione) and each step is relative to it: a
// folder that has become a link where another account may have put it fails the write.
// The user's own link at a name, where no other account can change it, is followed,
// and where it leads is judged again: the file it points to is the one rewritten or
// appended to, unless it lies where another account may change names.
#include "CartellaAperta.h"
#include "Collocazione.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

class FileSostitutivo {
public:
    explicit FileSostitutivo(const QString& percorso);
    // The file `nome` in the folder the caller holds (a folder the program made or took,
    // CartellaDelProgramma), written relative to it and never reached by a path again;
    // `diGruppo`: the new file takes the group's access.
    FileSostitutivo(const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo);
    ~FileSostitutivo();
    FileSostitutivo(const FileSostitutivo&) = delete;
    FileSostitutivo& operator=(const FileSostitutivo&) = delete;

    // Creates the new file beside the target, with the modes `modi` (those of the file a
    // copy is taken from) or else those of the regular file of this account it replaces;
    // false when the folder cannot take it.
    bool apri(std::optional<mode_t> modi = std::nullopt);
    bool scrivi(const QByteArray& byte);
    // Narrows the new file's modes to at most `modi`: a file made of several copies is
    // never wider than any file it holds.
    void nonOltre(mode_t modi);
    // Puts the new file in place of the target once it is whole on disk, provided its
    // name beside the target still holds it when checked (another account may have put
    // a link, a pipe or a folder there meanwhile); false, with the target as it was,
    // after any failure. The check and the rename are two calls: a swap made before the
    // check is refused, one made in the instant between them is not.
    bool conferma();
    // The same, handing the file put in place, still open for reading and writing, to the
    // caller (who closes it), so that a later step acts on that very file and never
    // trusts its name again; -1 after any failure.
    int confermaTenendo();
    // Drops the new file; the target stays as it was.
    void annulla();
    // The target's name in its folder (for a file given by its path, once opened).
    const QByteArray& nome() const { return nome_; }

private:
    QString percorso_;       // empty for a file of a held folder
    CartellaAperta cartella_; // the folder that really holds the file replaced (the user's own link followed)
    QByteArray nome_;        // its name there, encoded for the system
    bool diGruppo_ = false;  // the new file takes the group's access
    QByteArray temporaneo_;  // the new file's name there
    int fd_ = -1;
    bool errore_ = false;
};

// The new file FileSostitutivo makes beside its target is hidden, ".<name>.<13 digits and
// lower-case letters>", held by its write with a record lock (BloccoFile) until it takes
// the target's name or is dropped; a write interrupted by a crash leaves it there, for
// the start-up's clean-up once it is abandoned (RimuoviFileAbbandonato). True when
// `nome` is such a name, beside the target `destinazione` when one is given.
bool NuovoFileAccanto(const QByteArray& nome, const QByteArray& destinazione = QByteArray());

// The whole content at once, as FileSostitutivo writes it.
bool ScriviSostituendo(const QString& percorso, const QByteArray& byte);
bool ScriviSostituendo(const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo, const QByteArray& byte);

// The bytes of `sorgente`, read a block at a time, as FileSostitutivo writes them; the
// copy takes the modes of the regular file it copies (anything else fails it). The copy
// is the file as it stood when opened: exactly the size it had then, and a source that
// shrinks meanwhile fails it.
bool CopiaSostituendo(const QString& sorgente, const QString& destinazione);
// The same into the file `nome` of the folder the caller holds.
bool CopiaSostituendo(const QString& sorgente, const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo);
// The same into the new file `a`, opened here, which the caller then puts in place.
bool CopiaNelNuovoFile(const QString& sorgente, FileSostitutivo& a);
// The same from the file the caller made and holds open as `da`, read from its start
// (DallInizio), never by a name; the caller's descriptor stays open.
bool CopiaSostituendo(int da, const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo);

// Flushes the file the caller made and holds open as `fd` to disk and gives it the name
// `nuovo` in the folder held as `verso` (the same folder or another of its file
// system), so that whoever opens the target finds either the old file or the whole new
// one. Only while its name `nome` in the folder held as `cartella` still leads to the
// file held: a file another account put at that name meanwhile is left where it is,
// untouched (false). The check and the rename are two calls: in a folder another
// account may change, a swap in the instant between them puts the other file at the new
// name, and it is exchanged back at once with the file held, wherever its name then is
// (a file of a folder the process can no longer reach stays where it went); in a folder
// no other account may enter (CreaCartellaRiservata) none can come. False when the file
// could not be flushed or renamed: both names are then as they were.
bool RinominaTenuto(const CartellaAperta& cartella, const QByteArray& nome, int fd, const CartellaAperta& verso,
                    const QByteArray& nuovo);

// A scratch file written anew, for files the program itself deletes and writes again:
// at the name `nome` in the folder a walk reached (`dove`, Colloca of the file or of
// another in the same folder: a batch of files of one folder, a print's page files,
// walks to it once), whatever stands at the name goes (a link as a name, never what it
// points to) and the file is made there, its owner's alone on a StandAlone
// installation, without waiting for the disk. A failure leaves no file there.
bool ScriviDaCapo(const Collocazione& dove, const QByteArray& nome, const QByteArray& byte);
// The same in the folder held as `cartella`, the group's access given where `diGruppo`
// (AccessoInstallazione::DiGruppo of that place, judged by the caller): it touches
// nothing but the folder, so that another thread may write while the caller goes on.
bool ScriviDaCapo(int cartella, const QByteArray& nome, bool diGruppo, const QByteArray& byte);

// The file the program keeps at a name and opens again and again (a log, the database's
// lock file), at the place `dove` (reached with the user's own link at the name
// followed): the regular file standing there, opened with `flag`, or a new one made with
// `modo` (the group's access where `diGruppo`) when nothing does; one that another
// workstation makes meanwhile is opened. Where another account may change the name,
// whatever else stands there but a folder (a link, a pipe, a device) is replaced as a
// name, never followed (RimuoviNonRegolare: a file another workstation makes there
// meanwhile is opened, never removed), and a file with another name is refused (EMLINK): that name may
// be a private file of the user. Where no other account can, what stands there is the
// user's own, and anything but a regular file is refused (EINVAL). The descriptor, or -1
// with errno set; `fatto`, when given, tells whether the file was made now.
int ApriOCreaFile(const Collocazione& dove, int flag, bool diGruppo, mode_t modo, bool* fatto = nullptr);

// Appends to the file at the name, as ApriOCreaFile opens it. False when the bytes
// cannot be written whole.
bool AggiungiAlFile(const QString& percorso, const QByteArray& byte);
