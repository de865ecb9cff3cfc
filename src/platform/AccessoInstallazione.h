#pragma once
// The access of the folders and files the program makes in its program folder. On a
// StandAlone installation they are made as any program makes them: the account's umask
// decides, and what a step keeps for itself (a page file, an archive) stays the owner's
// alone. On a Multiutenza installation, where workstations of different accounts work
// in one program folder, each folder and file made inside it belongs to the group of
// the folder that holds it and that group may write it (a folder 0770, keeping the
// setgid bit it inherits; a file 0660), as the database's files are; others may never
// write it. When that group cannot be given (the account is not in it), the item keeps
// the access it was made with, less the group's and the others' writing. What is made
// outside the program folder (an archive on a removable disk) keeps the access it was
// made with. The database's own files (its key file, its lock file) take theirs from
// ChiaveBaseDati. Any account of the group may put a link in a shared folder: access
// is given only to a regular file or a folder this account owns, really inside the
// program folder, acting on the item itself and never through a link at its name.
// FileSostitutivo writes the files at their names.
#include <QString>

#include <functional>
#include <sys/types.h>

namespace AccessoInstallazione {

// The folder whose new folders and files its group shares, asked at each use: the
// program folder of a Multiutenza installation, empty on a StandAlone one. Until it is
// set, nothing is shared.
void ImpostaCartellaCondivisa(std::function<QString()> cartella);
QString CartellaCondivisa();

// The item lies in the shared folder, by its path as written or once every link on the
// way is resolved.
bool Condiviso(const QString& percorso);

// Makes the folder (its parent must exist); true when the folder is there, made now or
// before. A folder that was there keeps its access. In the shared folder a link at the
// name, which any account of the group may have put there, is replaced by a folder,
// and a link still standing there afterwards (put back, or that could not be removed)
// fails it: it is never taken for the folder.
bool CreaCartella(const QString& cartella);

// Creates the file `nome` in the folder held by `cartella`, which must not exist
// (ApriNellaCartella with O_CREAT | O_EXCL added to `flag`), with `modo` on a StandAlone
// installation; `percorso` names where it is made. The descriptor, or -1 with errno set.
int CreaFile(int cartella, const QByteArray& nome, const QString& percorso, int flag, mode_t modo);

// Gives the file just made, by its descriptor, the modes `modello` of the file it
// replaces or copies: on a StandAlone installation those modes, in the shared folder
// never wider than the installation's access it has.
void TieniModi(int fd, const QString& percorso, mode_t modello);
// The same for the copy at `copia` of the regular file at `originale`, by their names.
void TieniModiDi(const QString& copia, const QString& originale);

// Gives a folder or file just made by other means (a library, a temporary file) the
// installation's access: by its descriptor, or by its name. `percorso` names where it
// is made; it goes in place under another name of the same folder.
void Applica(int fd, const QString& percorso);
void Applica(const QString& percorso);

// What stands at the name, opened read-only without following a link there and without
// waiting on a pipe, to be changed by its descriptor; its folder is held as
// CartellaAperta holds it, so that no folder of the shared folder swapped for a link
// leads elsewhere. -1 with errno set.
int ApriVoce(const QString& percorso);

} // namespace AccessoInstallazione
