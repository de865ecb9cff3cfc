#include "CartelleScambiate.h"

#include "CartellaAperta.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

Contenuto ContenutoDi(int cartella)
{
    Contenuto c;
    struct stat st{};
    ::fstat(cartella, &st);
    c.modo = st.st_mode & 07777;
    CartellaAperta copia(::dup(cartella));
    for (const QByteArray& nome : NomiIn(copia)) {
        const int fd = ::openat(cartella, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        QFile f;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            c.file.insert(nome, f.readAll());
            c.modi.insert(nome, st.st_mode & 07777);
        } else {
            c.file.insert(nome, "(illeggibile)");
            if (fd >= 0)
                ::close(fd);
        }
    }
    return c;
}

Scambiatore::Scambiatore(const QString& programma, const QByteArray& privata,
                         std::function<bool(const QByteArray&)> bersaglio, VociScambiate voci)
    : privata_(privata),
      bersaglio_(std::move(bersaglio)),
      voci_(voci),
      programma_(::open(QFile::encodeName(programma).constData(), O_RDONLY | O_DIRECTORY)),
      inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // A file is watched as it is made and as it is moved in under a name of its own.
    const uint32_t eventi = voci_ == VociScambiate::Tutte ? IN_CREATE | IN_MOVED_TO : IN_CREATE;
    ::inotify_add_watch(inotify_, QFile::encodeName(programma).constData(), eventi | IN_ONLYDIR);
    filo_ = std::thread([this] { guarda(); });
}

Scambiatore::~Scambiatore()
{
    fine_ = true;
    filo_.join();
    ::close(inotify_);
    ::close(programma_);
}

void Scambiatore::arma(int attesaMicrosecondi)
{
    attesa_ = attesaMicrosecondi;
    stato_ = Stato::Armato;
}

void Scambiatore::disarma()
{
    Stato armato = Stato::Armato;
    stato_.compare_exchange_strong(armato, Stato::Fermo);
    while (stato_ == Stato::Scambiando)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Scambiatore::guarda()
{
    alignas(inotify_event) char buffer[4096];
    while (!fine_) {
        pollfd p{inotify_, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0)
            continue;
        const ssize_t letti = ::read(inotify_, buffer, sizeof buffer);
        for (ssize_t i = 0; i < letti;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
            i += ssize_t(sizeof(inotify_event) + e->len);
            const bool voce = voci_ == VociScambiate::Tutte || (e->mask & IN_ISDIR);
            if (e->len > 0 && voce && bersaglio_(QByteArray(e->name)) && prendi())
                scambia(e->name);
        }
    }
}

void Scambiatore::scambia(const char* nome)
{
    if (attesa_ > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(attesa_));
    if (::renameat2(programma_, nome, programma_, privata_.constData(), RENAME_EXCHANGE) == 0) {
        ultimo_ = nome;
        ++scambi_;
    }
    stato_ = Stato::Fermo;
}

QByteArray Scambiatore::ultimoScambiato() const
{
    return ultimo_;
}

bool Scambiatore::prendi()
{
    Stato armato = Stato::Armato;
    return stato_.compare_exchange_strong(armato, Stato::Scambiando);
}
