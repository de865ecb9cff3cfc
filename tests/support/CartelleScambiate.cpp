/*
 * Plays the other account in a race: a thread reads inotify events and exchanges an awaited entry
 * with the private one by a single renameat2. The test's thread and the watcher meet in stato_,
 * which goes from Fermo to Armando (arma), to Armato (guarda, once no event is waiting), to
 * Scambiando (prendi) and back to Fermo (scambia). Each event goes through offri, which asks
 * bersaglio_ before it takes the exchange. Read ultimoScambiato after disarma, which waits for an
 * exchange under way.
 */
#include "CartelleScambiate.h"

#include "CartellaAperta.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

bool GiroDelloScambio(int attesa, const std::function<bool()>& giro)
{
    // With attesa 0 a round that fails is run again, up to ten in all; with attesa 200 the first
    // round ends the loop whatever giro answers.
    for (int tentativo = 0; tentativo < TentativiDelloScambio; ++tentativo) {
        if (giro() || attesa > 0)
            return true;
    }
    return false;
}

Contenuto ContenutoDi(int cartella)
{
    Contenuto c;
    struct stat st{};
    ::fstat(cartella, &st);
    // Taken now, as st is used again for each file below.
    c.modo = st.st_mode & 07777;
    CartellaAperta copia(::dup(cartella));
    for (const QByteArray& nome : NomiIn(copia)) {
        // O_NOFOLLOW makes a link fail to open rather than show its target's bytes, and O_NONBLOCK
        // keeps a pipe without a writer from holding the test.
        const int fd = ::openat(cartella, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        QFile f;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            c.file.insert(nome, f.readAll());
            c.modi.insert(nome, st.st_mode & 07777);
        } else {
            // The name stays in the map with a marker for its bytes and no entry in modi, so a
            // file that became unreadable makes two Contenuto differ.
            c.file.insert(nome, "(illeggibile)");
            if (fd >= 0)
                ::close(fd);
        }
    }
    return c;
}

// The members are set in the order the class declares them, so percorso_ is ready when programma_
// is opened from it. The thread starts last, when the descriptors and the watch it uses are in
// place.
Scambiatore::Scambiatore(const QString& programma, const QByteArray& privata,
                         std::function<bool(const QByteArray&)> bersaglio, VociScambiate voci)
    : privata_(privata),
      bersaglio_(std::move(bersaglio)),
      voci_(voci),
      percorso_(QFile::encodeName(programma)),
      programma_(::open(percorso_.constData(), O_RDONLY | O_DIRECTORY)),
      inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // A file is watched as it is made and as it is moved in under a name of its own.
    const uint32_t eventi = voci_ == VociScambiate::Cartelle ? IN_CREATE : IN_CREATE | IN_MOVED_TO;
    osservato_ = ::inotify_add_watch(inotify_, percorso_.constData(), eventi | IN_ONLYDIR);
    filo_ = std::thread([this] { guarda(); });
}

Scambiatore::~Scambiatore()
{
    // The thread sees this after its poll of at most 5 ms, or after the events in hand. It is
    // joined before the descriptors are closed, as it uses them until it ends.
    fine_ = true;
    filo_.join();
    ::close(inotify_);
    ::close(programma_);
    for (const auto& sotto : std::as_const(sottocartelle_))
        ::close(sotto.first);
}

void Scambiatore::arma(int attesaMicrosecondi)
{
    // Set before the state, so that the watcher cannot be armed with the wait of an earlier round.
    attesa_ = attesaMicrosecondi;
    stato_ = Stato::Armando;
    // The watching thread arms it once it finds no event left to read.
    for (int i = 0; i < 2000 && stato_ == Stato::Armando; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Scambiatore::disarma()
{
    // Armando is tried first because the watcher may turn it into Armato in between; the second
    // try then catches it. The reverse order could miss that change and leave the watcher armed.
    for (Stato prima : {Stato::Armando, Stato::Armato})
        stato_.compare_exchange_strong(prima, Stato::Fermo);
    while (stato_ == Stato::Scambiando)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Scambiatore::guarda()
{
    alignas(inotify_event) char buffer[4096];
    while (!fine_) {
        pollfd p{inotify_, POLLIN, 0};
        // No event within 5 ms: what came before arma has been read, and only now does Armando
        // become Armato.
        if (::poll(&p, 1, 5) <= 0) {
            Stato armando = Stato::Armando;
            stato_.compare_exchange_strong(armando, Stato::Armato);
            continue;
        }
        const ssize_t letti = ::read(inotify_, buffer, sizeof buffer);
        for (ssize_t i = 0; i < letti;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
            // One read may bring several events, each followed by a name of e->len bytes; the step
            // is taken before any continue, or the loop would stay on the same event.
            i += ssize_t(sizeof(inotify_event) + e->len);
            if (e->len == 0)
                continue;
            const bool voce = voci_ != VociScambiate::Cartelle || (e->mask & IN_ISDIR);
            // An event carries only its watch and the bare name; the watch tells which folder the
            // name is in.
            const auto sotto = sottocartelle_.constFind(e->wd);
            if (e->wd == osservato_ && voce)
                offri(programma_, e->name, e->name);
            else if (sotto != sottocartelle_.cend())
                offri(sotto->first, e->name, sotto->second + "/" + e->name);
            if (e->wd == osservato_ && (e->mask & IN_ISDIR) && voci_ == VociScambiate::AncheNelleCartelle)
                segui(e->name);
        }
    }
}

void Scambiatore::segui(const char* nome)
{
    const int fd = ::openat(programma_, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const int wd = ::inotify_add_watch(inotify_, (percorso_ + "/" + nome).constData(),
                                       IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW);
    // A folder renamed keeps its watch: only its name is new.
    if (wd < 0 || sottocartelle_.contains(wd)) {
        if (wd >= 0)
            sottocartelle_[wd].second = nome;
        ::close(fd);
        return;
    }
    sottocartelle_.insert(wd, {fd, nome});
    // What was made in it before the watch began.
    CartellaAperta dentro(::dup(fd));
    // Listed after the watch began, so nothing falls between the two. An item may be offered
    // twice, but prendi grants one exchange for each arming.
    for (const QByteArray& voce : NomiIn(dentro))
        offri(fd, voce.constData(), QByteArray(nome) + "/" + voce);
}

void Scambiatore::offri(int cartella, const char* nome, const QByteArray& detto)
{
    // The name is asked first: were prendi called first, an entry nobody awaits would use up the
    // arming. bersaglio_ runs in the watcher's thread, armed or not.
    if (bersaglio_(detto) && prendi())
        scambia(cartella, nome, detto);
}

void Scambiatore::scambia(int cartella, const char* nome, const QByteArray& detto)
{
    if (attesa_ > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(attesa_));
    if (::renameat2(cartella, nome, programma_, privata_.constData(), RENAME_EXCHANGE) == 0) {
        ultimo_ = detto;
        ++scambi_;
    }
    // Set last, also when the exchange failed: disarma waits for it, and ultimo_, which is not
    // atomic, must be written by then. Another exchange needs a new arma.
    stato_ = Stato::Fermo;
}

QByteArray Scambiatore::ultimoScambiato() const
{
    return ultimo_;
}

bool Scambiatore::prendi()
{
    Stato armato = Stato::Armato;
    // Compared and set in one step, so that either this or disarma gets the armed state, not both.
    return stato_.compare_exchange_strong(armato, Stato::Scambiando);
}
