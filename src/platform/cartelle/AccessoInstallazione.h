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
// Whether a name is trusted, and so whether a link found there is followed, is told by
// Collocazione from the folders the path really leads through, never by the INI that
// any account of the group may rewrite, which may only add caution: the access given
// follows the installation's type, and only for what really lies in the program
// folder. Access is given only to a folder or a regular file of one name that this
// account owns, acting on the item itself and never through a link at its name.
// FileSostitutivo writes the files at their names.
#include "Collocazione.h"

#include <QString>

#include <functional>
#include <sys/types.h>

namespace AccessoInstallazione {

// The program folder, asked at each use; until it is set, no folder is taken for it.
// Whatever the installation's type, the folders themselves say whether a name in them
// is trusted (Collocazione).
void ImpostaCartellaCondivisa(std::function<QString()> cartella);
QString CartellaCondivisa();
// Whether what is made in the program folder is given the group's access (a Multiutenza
// installation), asked at each use; until it is set, it is not.
void ImpostaAccessoDiGruppo(std::function<bool()> diGruppo);

// The installation's type gives the group access (Multiutenza): then nothing in the
// program folder is trusted, whatever the folder itself says.
bool InstallazioneDiGruppo();

// What is made at the place takes the group's access: it really lies in the program
// folder of an installation that gives the group access.
bool DiGruppo(const Collocazione& dove);
bool DiGruppo(const QString& percorso);

// Gives the folder or file just made in the folder held by `cartella`, by its
// descriptor, the group's access when the place says so (`diGruppo`, DiGruppo).
void DaiAccessoNellaCartella(int fd, int cartella, bool diGruppo);

// Creates the file `nome` in the folder held by `cartella`, which must not exist
// (ApriNellaCartella with O_CREAT | O_EXCL added to `flag`), with `modo`, or with the
// group's access where the place says so (DiGruppo). The descriptor, or -1 with errno
// set.
int CreaFile(int cartella, const QByteArray& nome, bool diGruppo, int flag, mode_t modo);

// Gives the file just made, by its descriptor, the modes `modello` of the file it
// replaces (one of this account: another account's modes are not the user's to keep)
// or copies: those modes, or where the group's access is given (DiGruppo) never wider
// than the access it has.
void TieniModi(int fd, bool diGruppo, mode_t modello);
// The modes a copy of the regular file at `originale` takes (TieniModi): its own, asked
// through the user's own link at its name as the copy reads it; when it is not one, or
// cannot be asked, the owner's alone.
mode_t ModiDaCopiare(const QString& originale);

// What stands at the name, opened read-only without waiting on a pipe, to be changed or
// asked by its descriptor: reached as Colloca reaches it, so that no folder swapped for a
// link leads elsewhere, and a link at the name followed only when asked and trusted.
// -1 with errno set.
int ApriVoce(const QString& percorso, AlNome alNome = AlNome::Lasciato);

} // namespace AccessoInstallazione
