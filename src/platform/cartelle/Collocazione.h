#pragma once
// Where a path really leads, and whether another account can change what stands at the
// name it ends at: the one rule that tells the program when to trust a name and follow
// a link. The path is walked from the root one folder at a time, each folder held by
// its descriptor and opened relative to the one before without following a link, so
// that what is judged is the folder the name really lies in, never how the path spells
// it.
//
// No other account can change a name in a folder when every folder from the root down
// to it belongs to this account or to root and neither its group nor others may write
// it; in a sticky folder that others may write (the system's temporary folder) only the
// entries of this account or root are safe. The program folder, known by its identity
// on the disk however the path reaches it, is stricter: there and below it only this
// account's folders and items count, and nothing is safe when the installation's type
// gives the group access (the INI may only add caution).
//
// A link, on the way or at the name, is followed only where it is safe (it stands in
// such a folder and belongs to this account or root), one hop at a time: where it leads
// is judged again from the root (a relative target from the folder that really holds
// the link). Any other link on the way fails the walk (ELOOP); one at the name is left
// there as a name, for the caller to replace or refuse.
#include "CartellaAperta.h"

#include <QByteArray>
#include <QString>

// What the walk does with a link at the path's own name.
enum class AlNome {
    Lasciato, // the name is taken as it stands, a link there too
    Seguito,  // the user's own link there is followed, as one on the way is
};

struct Collocazione {
    CartellaAperta cartella;   // the folder that really holds the name; invalid, errno set, when not reached
    QByteArray nome;           // the name in it, encoded for the system
    bool fidata = false;       // no other account can change what stands at the name
    bool nelProgramma = false; // the folder lies in the program folder
    bool perCollegamento = false; // a link, on the way or at the name, was followed to reach it

    bool valida() const { return cartella.valida(); }
};

Collocazione Colloca(const QString& percorso, AlNome alNome = AlNome::Lasciato);

// While one lives, each folder a walk reached by the path as spelled, without following
// a link, stays held by its descriptor with what the walk judged of it, and a later walk
// to a name in that folder (spelled the same) starts there instead of at the root: a step
// that acts on a batch of files of one folder walks to it once. The name itself is judged
// again each time, and a link there that is followed makes a walk from the root. For a
// step that renames or removes no folder on the way; within one thread the folders are
// kept until the outermost one ends.
class UnCamminoPerCartella {
public:
    UnCamminoPerCartella();
    ~UnCamminoPerCartella();
    UnCamminoPerCartella(const UnCamminoPerCartella&) = delete;
    UnCamminoPerCartella& operator=(const UnCamminoPerCartella&) = delete;
};

// The walks from the root made since the program started. On a network share each walk
// is a round trip per folder: the count lets a test see how many a step makes.
quint64 CamminiEseguiti();
