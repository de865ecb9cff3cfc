#pragma once
// Who but an item's owner may write it, by its modes: its group and others. The one rule
// behind every judgement that no other account may write a folder or a file (and so
// rename the names in a folder), and the access the program takes away when it gives an
// item the owner's alone.
#include <sys/stat.h>

constexpr mode_t ScritturaDiAltri = S_IWGRP | S_IWOTH;

// No account but the owner (root aside) may write the item with these modes.
constexpr bool SoloIlProprietarioScrive(mode_t modo)
{
    return (modo & ScritturaDiAltri) == 0;
}
