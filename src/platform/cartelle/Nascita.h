#pragma once
// Whether a folder the program has just made and then opened by its name is the one it
// made, by when it was born. Between the making and the opening another account that may
// rename the entries of the folder holding it can exchange it with a private folder of the
// user's: an empty one is, but for its age, what a folder just made is. A folder born
// before the making began is not the one made.
//
// The moment is taken on the clock of the file system that gives the birth times, never
// on this machine's: a network file system stamps them with its server's clock. It is
// the birth of a probe, a file with no name made in the folder and gone once closed
// (O_TMPFILE), which nobody else sees; where the file system makes no such file (a
// network one), the folder's own last change, asked of the server, which is at least as
// late as the arrival of whatever stands in the folder. Its clock's granularity makes a
// folder born in the same tick as the moment count as born after it: what was just made
// is never refused for it, unless the clock is set back between the two.
#include <optional>
#include <sys/stat.h>

// The moment just before the program makes an item in the folder held as `cartella`,
// on its file system's clock; none when the file system tells neither.
std::optional<struct statx_timestamp> IstantePrimaDiCreare(int cartella);

// The item held as `fd` was born at or after the moment, or nothing tells (no moment was
// taken, or its file system gives no birth time): there the other checks alone judge.
bool NatoDa(int fd, const std::optional<struct statx_timestamp>& istante);
