#pragma once
// A folder for files that a library opens by their path (SQLite opens and checks a
// database only so), inside a folder that other accounts may change: a name there can
// be exchanged at any moment, a name in this folder cannot. The program makes it as it
// makes its own folders (CreaCartellaDelProgramma: held from birth, checked, marked),
// then opens it to this account alone (0700), so that no other account can enter it,
// list it or put, rename or remove anything in it. What is made and checked in it is
// moved out through the folders held (RinominaTenuto), never by a path.
//
// The library's path still leads through the folder's name in the folder that holds it,
// which another account may rename: a file it opens there may then be another's, never
// the one the program holds, so whatever the program takes from such a file it checks
// again on the file it holds.
#include "CartellaAperta.h"

#include <QByteArray>

// Makes the folder `nome` in the folder held as `padre`, as CreaCartellaDelProgramma
// makes one without the group's access, and holds it once it is this account's alone
// and holds nothing but its mark. Invalid with errno set otherwise (EEXIST when the name
// is taken, EBUSY when another folder or file came in its place or into it).
CartellaAperta CreaCartellaRiservata(const CartellaAperta& padre, const QByteArray& nome);
