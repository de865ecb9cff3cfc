#pragma once
// The folders the program makes in the program folder: those for a step of its own (a
// restore's extraction folder, a backup's copy folder), removed again, also after the
// step was killed, and those that last (the archive folders). In a shared program folder
// any account of the group may rename a folder of the user's, even one it cannot read,
// to such a name: the removal, and the step that finds a lasting folder at its name,
// must tell the program's own folder from it, by something no other account can fake
// on that folder.
//
// So the program marks each folder it makes right after making it: a file made new in it,
// owned by the folder's owner, with one name, that no other account may write, naming
// the folder itself (its inode). Another account can make no file that is the user's,
// cannot put anything in the user's private folder, and a mark taken from a real folder
// of the program, moved or linked, names that folder and not the one it is put in. The
// inode alone names it: the device number of a network file system differs between
// workstations and between mounts, while the mark's own file system is checked to be
// the folder's.
#include "CartellaAperta.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A folder the program made or took, held by its descriptor, with the folder that
// really holds it, held too: every later step (a file written in it, its rename, its
// emptying and removal) goes through these descriptors, never through a path again, so
// that no other account that swaps names meanwhile can turn a step to another folder.
struct CartellaTenuta {
    CartellaAperta padre;    // the folder that really holds it
    QByteArray nome;         // its name there, encoded for the system
    CartellaAperta cartella; // the folder itself; invalid, errno set, when not held
    bool diGruppo = false;   // what is made in it takes the group's access (AccessoInstallazione)

    bool valida() const { return cartella.valida(); }
};

// Makes the folder `nome` in the folder held as `padre` and holds it from birth: opened
// relative to `padre`, never through a link, and taken only once the folder held is
// checked to be the one just made (empty, this account's, on the file system of
// `padre`, born no earlier than its making began where the file system tells births
// (Nascita), and `nome` still leading to it). Only then, by its descriptor, it gets the
// installation's access (the group's when `diGruppo`) and the program's mark. A folder
// standing at the name already is never taken (errno EEXIST); one that another account
// swapped in before the check is left as it is (errno EBUSY). The folder made, held;
// invalid with errno set otherwise.
CartellaAperta CreaCartellaDelProgramma(const CartellaAperta& padre, const QByteArray& nome, bool diGruppo);
// The same at the path, in the folder that really holds it (Collocazione).
CartellaTenuta CreaCartellaDelProgramma(const QString& percorso);

// The folder at the path, which lasts beyond the step (an archive folder of the program
// folder): made, held and marked as CreaCartellaDelProgramma makes one when missing, or
// found there. A folder found is taken as it is where no other account can change the
// name (the user's own link there followed). Where another account can, a link or a
// pipe at the name goes as a name and a folder is made in its place; a folder found
// there (never through a link, on its parent's file system) is taken only when no other
// account could have put it there (its parent is one only this account writes) or when
// it is what the installation makes there: a folder of the parent's group that the
// group may read, write and search, as a Multiutenza installation makes them, which
// holds nothing of the user's alone, or on a StandAlone installation a folder of this
// account that no other may write and that carries the program's mark. Any other (a
// private folder of the user that another account of the group renamed to that name; on
// a StandAlone installation also a folder made before the program marked what it makes)
// is never taken: invalid, errno EEXIST. Held either way, so that what is written in it
// goes relative to it.
CartellaTenuta TieniCartellaDelProgramma(const QString& percorso);

// Why the folder at the path was not held, as the user is told, by the errno that
// CreaCartellaDelProgramma or TieniCartellaDelProgramma left.
QString MotivoCartellaNonTenuta(const QString& percorso, int errore);

// Marks the folder the program has just made, held as `cartella`. False, leaving it
// unmarked, when anything stands in it already (it is no folder just made) or the mark
// cannot be written.
bool MarcaCartella(const CartellaAperta& cartella);

// Empties the folder that the caller made and still holds, `dentro`, at the name `nome`
// of `cartella`, of the names `delProgramma` accepts (unless they are folders) and then
// of its mark, and removes it once nothing else is left: what another account put in
// it meanwhile stays, and keeps the folder. True when the folder is gone.
bool SvuotaCartellaDelProgramma(const CartellaAperta& cartella, const QByteArray& nome, const CartellaAperta& dentro,
                                const std::function<bool(const QByteArray& nome)>& delProgramma);

// The same for a folder found at a name, which may be anyone's: only a folder that
// carries the program's mark and holds nothing but the mark and names `delProgramma`
// accepts is emptied and removed; any other is left whole, but for an empty one, which
// holds nothing to lose (and which any account that may rename it may remove as well).
// A folder of another file system, or neither this account's nor of its parent's
// group, is left whole too. True when the folder is gone.
bool RimuoviCartellaDelProgramma(const CartellaAperta& cartella, const QByteArray& nome, const CartellaAperta& dentro,
                                 const std::function<bool(const QByteArray& nome)>& delProgramma);
