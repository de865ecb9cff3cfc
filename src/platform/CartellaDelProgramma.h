#pragma once
// The folders the program makes for a step of its own (a restore's extraction folder, a
// backup's copy folder) and removes again, also after the step was killed. In a shared
// program folder any account of the group may rename a folder of the user's, even one it
// cannot read, to such a name: the removal must tell the program's own folder from it,
// by something no other account can fake on that folder.
//
// So the program marks each such folder right after making it: a file made new in it,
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

// Makes the folder at the path, with the installation's access (AccessoInstallazione),
// and marks it. A folder standing at the name already is never taken (errno EEXIST),
// nor one swapped in before it is marked that holds anything. The folder made, held;
// invalid with errno set otherwise.
CartellaAperta CreaCartellaDelProgramma(const QString& percorso);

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
