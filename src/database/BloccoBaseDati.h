#pragma once
// The lock file beside a database, which makes the two opening modes real: it is held
// shared for read/write and exclusive for share-exclusive (flock), taken at once or
// not at all, so a share-exclusive opening fails while any other connection holds the
// file, and nothing opens while one holds it share-exclusive. A lock counts only on the
// file that the name leads to once it is held: one taken on a file no longer there is
// taken again on the file that is.
//
// The lock can be kept while the database is closed (Custodisci, Custodia): a restore
// that swaps the file, a window that works on the closed database. Meanwhile every
// opening of that database in this process joins the kept lock instead of taking one
// of its own, so the connection comes back without the lock ever being free for
// another workstation. One lock file held by several parties of this process is held
// in the strongest mode any of them needs.
#include <QString>
#include <memory>

enum class ModoApertura { LetturaScrittura = 3, CondivisioneEsclusiva = 12 };

QString PercorsoFileBlocco(const QString& percorsoDB);

class BloccoBaseDati {
public:
    // Takes the database's lock in the mode, or joins the lock this process keeps on it.
    // Throws ErroreVB (ErrBaseDatiBloccata) at once when another holder prevents the mode.
    static BloccoBaseDati Prendi(const QString& percorsoDB, ModoApertura modo);
    // As Prendi, and keeps the lock for this process while the result lives.
    static BloccoBaseDati Custodisci(const QString& percorsoDB, ModoApertura modo);
    // Keeps this same lock, in the same mode, for as long as the result lives: the lock
    // outlives the party it was taken from (a connection about to close).
    BloccoBaseDati Custodia() const;

    BloccoBaseDati(BloccoBaseDati&& altro) noexcept;
    BloccoBaseDati& operator=(BloccoBaseDati&& altro) noexcept;
    BloccoBaseDati(const BloccoBaseDati&) = delete;
    BloccoBaseDati& operator=(const BloccoBaseDati&) = delete;
    ~BloccoBaseDati();

    ModoApertura modo() const { return modo_; }
    // Changes the mode this party needs. Throws ErroreVB (ErrBaseDatiBloccata) when
    // another holder prevents it; the party then keeps its former mode.
    void CambiaModo(ModoApertura modo);

    struct Condiviso;

private:
    BloccoBaseDati(std::shared_ptr<Condiviso> condiviso, ModoApertura modo, bool custode);
    void lascia();

    std::shared_ptr<Condiviso> c_;
    ModoApertura modo_;
    bool custode_;
};
