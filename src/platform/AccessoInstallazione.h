#pragma once
// The access of the folders and files the program makes in its program folder, and what
// it trusts there. On a StandAlone installation they are made as any program makes them:
// the account's umask decides, and what a step keeps for itself (a page file, an
// archive) stays the owner's alone. On a Multiutenza installation, where workstations of
// different accounts work in one program folder, each folder and file made inside it
// belongs to the group of the folder that holds it and that group may write it (a folder
// 0770, keeping the setgid bit it inherits; a file 0660), as the database's files are;
// others may never write it. When that group cannot be given (the account is not in it),
// the item keeps the access it was made with, less the group's and the others' writing.
// What is made outside the program folder (an archive on a removable disk) keeps the
// access it was made with. The database's own files (its key file, its lock file) take
// theirs from ChiaveBaseDati.
//
// Whether the program folder is shared, and so whether a link or a name found there is
// trusted, is told by the folder itself, never by the INI that any account of the group
// may rewrite: the access given follows the installation's type, the trust does not.
// Access is given only to a folder or a regular file of one name that this account
// owns, really inside the program folder, acting on the item itself and never through
// a link at its name. FileSostitutivo writes the files at their names.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <sys/types.h>

namespace AccessoInstallazione {

// The program folder, asked at each use; until it is set, nothing is shared. Whatever
// the installation's type, the folder itself says whether it is shared (Condiviso).
void ImpostaCartellaCondivisa(std::function<QString()> cartella);
QString CartellaCondivisa();
// Whether what is made in the program folder is given the group's access (a Multiutenza
// installation), asked at each use; until it is set, it is not.
void ImpostaAccessoDiGruppo(std::function<bool()> diGruppo);

// A folder the path reaches inside the program folder: the program folder as the path
// spells it, then the names of the folders below it down to that folder.
struct Posto {
    QString cartella;
    QStringList sotto;
};

// The folder at `cartella` lies in the program folder and that folder is shared: any
// other account may write in it (a group or others may write the program folder or a
// folder below it on the way) or it, or such a folder, belongs to another account. The
// program folder is known by its identity on the disk, however the path spells it: the
// first folder on the way that is the program folder is taken for it.
std::optional<Posto> PostoCondiviso(const QString& cartella);

// The item lies in the shared program folder (PostoCondiviso), or in the program folder
// where what stands at its name belongs to another account. Only where this is false
// are the user's own links followed.
bool Condiviso(const QString& percorso);

// The item lies in the program folder of an installation that gives the group access.
bool DiGruppo(const QString& percorso);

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
// replaces or copies: on a StandAlone installation those modes, in the program folder of
// a Multiutenza one never wider than the installation's access it has.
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
