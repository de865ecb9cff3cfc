#pragma once
// Replacing a file by another in one step, so that whoever opens the target finds
// either the old file or the whole new one, never a part of it.
#include <QString>

// Flushes `nuovo` to disk and renames it over `destinazione`, replacing a file of that
// name; both must lie on one file system. False when the new file could not be flushed
// or renamed: both files are then as they were.
bool SostituisciFile(const QString& nuovo, const QString& destinazione);
