#pragma once
// Whether two names or descriptors reach one file on the disk: the same device and inode,
// however the names that lead to it are spelled or swapped.
#include <sys/stat.h>

bool StessoFile(const struct stat& a, const struct stat& b);
// The same for two open descriptors; false when either cannot be asked.
bool StessoFile(int a, int b);
