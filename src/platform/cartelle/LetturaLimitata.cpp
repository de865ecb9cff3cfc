#include "LetturaLimitata.h"

#include "CartellaAperta.h"
#include "Collocazione.h"
#include "StessoFile.h"

#include <algorithm>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LetturaLimitata {

namespace {

constexpr qint64 BloccoMinimo = 64 * 1024;

// Exactly `dimensione` bytes of room (resize alone may take up to twice as much).
void allarga(QByteArray& byte, qint64 dimensione)
{
    byte.reserve(dimensione);
    byte.resize(dimensione);
}

// Reads to the end of the file, never holding more than massimo + 1 bytes: one more
// than the kind allows tells a file that grew past it, or that holds more than the
// system says (a file of /proc).
bool leggiFinoAllaFine(int fd, qint64 atteso, qint64 massimo, QByteArray& byte)
{
    allarga(byte, std::min(atteso, massimo) + 1);
    qint64 letti = 0;
    for (;;) {
        if (letti == byte.size()) {
            if (letti > massimo)
                return false;
            allarga(byte, std::min(std::max(2 * letti, BloccoMinimo), massimo + 1));
        }
        const ssize_t n = ::read(fd, byte.data() + letti, size_t(byte.size() - letti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        letti += n;
    }
    byte.resize(letti);
    return letti <= massimo;
}

Esito esitoApertura()
{
    return errno == ENOENT || errno == ENOTDIR ? Esito::Mancante : Esito::Illeggibile;
}

// The name is opened in the folder that really holds it, reached as Colloca reaches it,
// so that neither the name nor a folder on the way that another account may have made
// a link leads the reader elsewhere; the user's own links are followed.
int apriAlNome(const QString& percorso, int flag)
{
    const Collocazione dove = Colloca(percorso, AlNome::Seguito);
    return dove.valida() ? ApriNellaCartella(dove.cartella.fd(), dove.nome, flag) : -1;
}

// The descriptor when it is a regular file, `st` what it is; otherwise it is closed and
// -1 returned (EINVAL).
int soloRegolare(int fd, struct stat& st)
{
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
}

int apriRegolare(const QString& percorso, int flag, struct stat& st)
{
    return soloRegolare(apriAlNome(percorso, flag), st);
}

// The whole regular file open at `fd` (`st` what it is), or the opening's failure, with
// errno as the opening left it, when `fd` is -1.
Lettura letturaDi(int fd, const struct stat& st, qint64 massimo)
{
    Lettura lettura;
    if (fd < 0) {
        lettura.esito = esitoApertura();
        return lettura;
    }
    if (st.st_size <= massimo && leggiFinoAllaFine(fd, st.st_size, massimo, lettura.byte))
        lettura.esito = Esito::Letto;
    else
        lettura.byte.clear();
    return lettura;
}

// The same, the descriptor closed once read.
Lettura letturaChiusa(int fd, const struct stat& st, qint64 massimo)
{
    Lettura lettura = letturaDi(fd, st, massimo);
    if (fd >= 0)
        ::close(fd);
    return lettura;
}

bool stessoIstante(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

int ApriRegolare(const QString& percorso, int flag)
{
    struct stat st{};
    return apriRegolare(percorso, flag, st);
}

Lettura Leggi(const QString& percorso, qint64 massimo)
{
    struct stat st{};
    const int fd = apriRegolare(percorso, O_RDONLY, st);
    return letturaChiusa(fd, st, massimo);
}

Lettura LeggiTenuto(int fd, qint64 massimo)
{
    struct stat st{};
    return letturaChiusa(soloRegolare(DallInizio(fd), st), st, massimo);
}

bool Leggibile(const QString& percorso, qint64 massimo)
{
    struct stat st{};
    const int fd = apriRegolare(percorso, O_RDONLY, st);
    if (fd < 0)
        return false;
    ::close(fd);
    return st.st_size <= massimo;
}

// Whatever the walk ends on, errno tells the opening's failure to the reading.
FileTenuto::FileTenuto(const QString& percorso, qint64 massimo) : dove_(Colloca(percorso, AlNome::Seguito))
{
    if (dove_.valida())
        fd_ = soloRegolare(ApriNellaCartella(dove_.cartella.fd(), dove_.nome, O_RDONLY), st_);
    lettura_ = letturaDi(fd_, st_, massimo);
    if (fd_ >= 0 && !lettura_.letta()) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileTenuto::~FileTenuto()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileTenuto::FileTenuto(FileTenuto&& altro) noexcept
    : dove_(std::move(altro.dove_)), fd_(std::exchange(altro.fd_, -1)), st_(altro.st_),
      lettura_(std::move(altro.lettura_))
{
}

FileTenuto& FileTenuto::operator=(FileTenuto&& altro) noexcept
{
    if (this != &altro) {
        if (fd_ >= 0)
            ::close(fd_);
        dove_ = std::move(altro.dove_);
        fd_ = std::exchange(altro.fd_, -1);
        st_ = altro.st_;
        lettura_ = std::move(altro.lettura_);
    }
    return *this;
}

// On a network file system the attributes of a file held open may come from the
// client's cache, a minute old, while an opening asks the server (close-to-open): the
// name is opened again, relative to the folder held, and what it opens is judged.
bool FileTenuto::cambiato() const
{
    if (!dove_.valida() || dove_.perCollegamento)
        return true;
    const int ora = ApriNellaCartella(dove_.cartella.fd(), dove_.nome, O_RDONLY);
    if (ora < 0)
        return fd_ >= 0 || lettura_.esito != Esito::Mancante || errno != ENOENT;
    struct stat st{};
    const bool uguale = fd_ >= 0 && ::fstat(ora, &st) == 0 && StessoFile(st, st_) && st.st_size == st_.st_size
        && stessoIstante(st.st_mtim, st_.st_mtim) && stessoIstante(st.st_ctim, st_.st_ctim);
    ::close(ora);
    return !uguale;
}

} // namespace LetturaLimitata
