/*
 * The descriptor overload fills both records with fstat and leaves the comparison to the other
 * overload.
 */
#include "StessoFile.h"

bool StessoFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StessoFile(int a, int b)
{
    struct stat sa{};
    struct stat sb{};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && StessoFile(sa, sb);
}
