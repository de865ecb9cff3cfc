#pragma once
// A folder held by its descriptor, and the names in it acted on relative to it. Where
// another account may change names (the shared program folder of a Multiutenza
// installation, a folder the group may write) any account of the group may swap a name
// between two steps of the program (a folder for a link, a file for a pipe): a folder
// the program works in is reached once, folder by folder from the root as Collocazione
// judges the way, and every later step (creating, renaming, removing a name) is
// relative to that descriptor, so nothing outside the folder reached is ever touched. A
// link at a name is acted on as a name: removed, never followed.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <sys/stat.h>

class CartellaAperta {
public:
    CartellaAperta() = default;
    explicit CartellaAperta(int fd) : fd_(fd) {}
    ~CartellaAperta();
    CartellaAperta(CartellaAperta&& altra) noexcept;
    CartellaAperta& operator=(CartellaAperta&& altra) noexcept;
    CartellaAperta(const CartellaAperta&) = delete;
    CartellaAperta& operator=(const CartellaAperta&) = delete;

    // The folder that really holds the item at `percorso` (Colloca): the user's own links
    // on the way are followed, and a folder that has become a link where another account
    // may have put it leaves it invalid (errno ELOOP; ENOTDIR for anything else but a
    // folder).
    static CartellaAperta Di(const QString& percorso);
    // The folder at `cartella` itself, the user's own link at its name followed as Di
    // follows those on the way.
    static CartellaAperta Stessa(const QString& cartella);
    // The folder at the name inside this one, never through a link.
    CartellaAperta sotto(const QByteArray& nome) const;
    // Gives the item at `da` the name `a` in this folder, as a name (a link is renamed,
    // never followed), unless something already stands at `a`. False with errno set
    // (EEXIST when the new name is taken). Where the file system's rename cannot refuse a
    // taken name (a network file system), a folder is renamed once its new name is found
    // free, and so may replace an empty folder made there in between: a caller that
    // holds the folder checks that the new name leads to it.
    bool rinominaSeLibero(const QByteArray& da, const QByteArray& a) const;

    bool valida() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// How an opening takes a link standing at the name.
enum class Collegamento { NonSeguito, Seguito };

// Every opening of a name the program finds in a folder: the item at `nome` in the
// folder held by `cartella` (AT_FDCWD: `nome` is a path, each folder on the way
// followed), opened with `flag` (O_RDONLY, O_WRONLY | O_APPEND, O_CREAT | O_EXCL with
// `modo`, ...) without waiting on a pipe and closed on exec; a link at the name is
// followed only when asked. The descriptor, or -1 with errno set.
int ApriNellaCartella(int cartella, const QByteArray& nome, int flag,
                      Collegamento collegamento = Collegamento::NonSeguito, mode_t modo = 0);

// The name of the item in its folder, encoded for the system.
QByteArray NomeDi(const QString& percorso);

// Removes what stands at the name unless it is a folder (a file, a link as a name, a
// pipe), relative to its folder held as Di holds it. True when nothing stands there now.
bool RimuoviNonCartella(const QString& percorso);

// Removes what stands at the name unless it is a regular file or a folder. True when
// nothing stands there now; false when a regular file or a folder does, or what stands
// there could not be removed. Another workstation's new file that takes the name between
// the look and the removal is never removed with it: what is removed is moved aside
// first and removed only when it is what was seen; anything else is put back, and the
// call fails with errno EAGAIN (the name changed: look again).
bool RimuoviNonRegolare(int cartella, const QByteArray& nome);
// The same by the item's path, encoded for the system.
bool RimuoviNonRegolare(const QByteArray& percorso);

// Removes the name only when a regular file stands there: a folder, a link or a pipe
// stays. True when nothing stands there now.
bool RimuoviRegolare(int cartella, const QByteArray& nome);

// The names in the held folder, "." and ".." aside.
QList<QByteArray> NomiIn(const CartellaAperta& cartella);

// The name in the folder still holds the item open as `fd`: one swapped in meanwhile is
// not acted on in its place.
bool StessaVoce(int cartella, const QByteArray& nome, int fd);

// A descriptor of its own (closed on exec) for the file the caller holds open as `fd`, at
// the file's start, for a reader that reads it through and closes it: the caller's stays
// open (the two share their offset). -1 with errno set.
int DallInizio(int fd);

// Removes the name in the folder only while it still leads to the file the caller holds
// open as `fd` (StessaVoce): what another account put at the name stays. True when it
// was removed.
bool RimuoviTenuto(int cartella, const QByteArray& nome, int fd);
// The same for a file the caller is done with, closed (`fd` with it) before its name is
// removed: a network file system keeps a removed file that is still open under a hidden
// name of its own (.nfs*, .fuse_hidden*), and the folder that holds it could not go.
bool RimuoviChiudendo(int cartella, const QByteArray& nome, int fd);

// The item opened at a name (a link there is never followed) is a folder or a regular
// file of this account, whose access the program may change. A file with another name
// is not: that name may be a private file of the user, which another account linked
// into the folder (where the system lets one account link another's file).
bool VoceDiQuestoAccount(const struct stat& st);

// Called between two steps on the names of a held folder (once a folder is opened,
// once a name is cleared, before an item seen at a name is moved aside: with the name
// it is about to take), where another account or workstation may change them; tests
// stand in for it. Empty by default.
void ImpostaTraDuePassi(std::function<void(const QByteArray& nome)> passo);
void TraDuePassi(const QByteArray& nome);
