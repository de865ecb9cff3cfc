#pragma once
// The database's own flushes to disk join the program's count (ScarichiSuDisco): each
// flush of a database or journal file, and each flush of the folder that SQLite makes
// after creating a journal. Set once, before the first database is opened; a SQLite
// that does not take it opens its databases all the same, uncounted.
void ContaScarichiSqlite();
