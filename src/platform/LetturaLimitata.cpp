#include "LetturaLimitata.h"

#include "CartellaAperta.h"
#include "Collocazione.h"

#include <QFile>

#include <algorithm>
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
// a link leads the reader elsewhere; the user's own links are followed. Where links are
// always followed the whole path is opened as any program opens it.
int apriAlNome(const QString& percorso, int flag, Collegamenti collegamenti)
{
    if (collegamenti == Collegamenti::Seguiti)
        return ApriNellaCartella(AT_FDCWD, QFile::encodeName(percorso), flag, Collegamento::Seguito);
    const Collocazione dove = Colloca(percorso, AlNome::Seguito);
    return dove.valida() ? ApriNellaCartella(dove.cartella.fd(), dove.nome, flag) : -1;
}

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

int apriRegolare(const QString& percorso, int flag, Collegamenti collegamenti, struct stat& st)
{
    return soloRegolare(apriAlNome(percorso, flag, collegamenti), st);
}

Lettura leggiAperto(int fd, const struct stat& st, qint64 massimo)
{
    Lettura lettura;
    if (fd < 0) {
        lettura.esito = esitoApertura();
        return lettura;
    }
    const bool letta = st.st_size <= massimo && leggiFinoAllaFine(fd, st.st_size, massimo, lettura.byte);
    ::close(fd);
    if (letta)
        lettura.esito = Esito::Letto;
    else
        lettura.byte.clear();
    return lettura;
}

} // namespace

int ApriRegolare(const QString& percorso, int flag, Collegamenti collegamenti)
{
    struct stat st{};
    return apriRegolare(percorso, flag, collegamenti, st);
}

Lettura Leggi(const QString& percorso, qint64 massimo, Collegamenti collegamenti)
{
    struct stat st{};
    const int fd = apriRegolare(percorso, O_RDONLY, collegamenti, st);
    return leggiAperto(fd, st, massimo);
}

Lettura Leggi(int cartella, const QByteArray& nome, qint64 massimo)
{
    struct stat st{};
    const int fd = soloRegolare(ApriNellaCartella(cartella, nome, O_RDONLY), st);
    return leggiAperto(fd, st, massimo);
}

bool Leggibile(const QString& percorso, qint64 massimo)
{
    struct stat st{};
    const int fd = apriRegolare(percorso, O_RDONLY, Collegamenti::SecondoInstallazione, st);
    if (fd < 0)
        return false;
    ::close(fd);
    return st.st_size <= massimo;
}

} // namespace LetturaLimitata
