/*
 * Takes a moment from the holding folder before an item is made there, then compares the birth
 * time of the item opened afterwards with it, both read by statx on open descriptors.
 */
#include "Nascita.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bool prima(const struct statx_timestamp& a, const struct statx_timestamp& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::optional<struct statx_timestamp> nascita(int fd)
{
    struct statx sx{};
    // statx can succeed without giving a birth time, so the mask is checked too.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0 || (sx.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    return sx.stx_btime;
}

std::optional<struct statx_timestamp> nascitaDiUnaProva(int cartella)
{
    const int prova = ::openat(cartella, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0);
    if (prova < 0)
        return std::nullopt;
    const std::optional<struct statx_timestamp> nata = nascita(prova);
    ::close(prova);
    return nata;
}

} // namespace

std::optional<struct statx_timestamp> IstantePrimaDiCreare(int cartella)
{
    if (const std::optional<struct statx_timestamp> prova = nascitaDiUnaProva(cartella))
        return prova;
    // A stale cached change time would put the moment too early and let an older folder pass.
    struct statx sx{};
    if (::statx(cartella, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_CTIME, &sx) != 0
        || (sx.stx_mask & STATX_CTIME) == 0)
        return std::nullopt;
    return sx.stx_ctime;
}

bool NatoDa(int fd, const std::optional<struct statx_timestamp>& istante)
{
    const std::optional<struct statx_timestamp> nato = istante ? nascita(fd) : std::nullopt;
    // With the moment at 10 s 500 ns, a birth at 10 s 499 ns gives false, one at 10 s 500 ns true.
    return !nato || !prima(*nato, *istante);
}
