#pragma once
// The files SQLite makes beside a database (its journal, or a new database) are made at
// their own names. On a Multiutenza installation any account of the workstations' group
// can put a link in the database's folder: a journal opened through a link planted at
// its name would write the database's pages into whatever file the link points at, with
// the rights of the account writing. Before SQLite opens such a file, anything but a
// regular file standing at its name is removed, and the file is opened without following
// a link; a link planted again in between makes the open fail, never followed. No file is
// opened waiting for a writer: a pipe put at a database's name fails its reading at once.
// Returns false when SQLite does not take the hook: the database must then not be opened.
bool FileSqliteSenzaCollegamenti();
