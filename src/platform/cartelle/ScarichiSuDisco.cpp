#include "ScarichiSuDisco.h"

#include "StessoFile.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<quint64> scarichi{0};
thread_local UnoScaricoPerCartella* inCorso = nullptr;

} // namespace

bool ScaricaFile(int fd)
{
    ContaScarico();
    return ::fsync(fd) == 0;
}

void ScaricaCartella(int fd)
{
    if (inCorso)
        inCorso->rinvia(fd);
    else
        ScaricaFile(fd);
}

void ContaScarico()
{
    ++scarichi;
}

quint64 ScarichiEseguiti()
{
    return scarichi;
}

UnoScaricoPerCartella::UnoScaricoPerCartella() : prima_(inCorso)
{
    inCorso = this;
}

UnoScaricoPerCartella::~UnoScaricoPerCartella()
{
    scarica();
    inCorso = prima_;
}

// The folder is held by a descriptor of its own: the caller's closes before the end.
// A folder that cannot be held so is flushed at once.
void UnoScaricoPerCartella::rinvia(int fd)
{
    for (const int tenuta : cartelle_)
        if (StessoFile(tenuta, fd))
            return;
    const int propria = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (propria < 0)
        ScaricaFile(fd);
    else
        cartelle_.push_back(propria);
}

void UnoScaricoPerCartella::scarica()
{
    for (const int fd : cartelle_) {
        ScaricaFile(fd);
        ::close(fd);
    }
    cartelle_.clear();
}
