/*
 * Decides which group and modes the program's files and folders get. Two functions supplied by the
 * program tell where the shared folder is and whether the installation belongs to a group; until
 * they are set, the answers are an empty path and false. In a group installation an item takes the
 * group of the folder that holds it. Changes are made through open descriptors, so they reach the
 * very item that was opened.
 */
#include "AccessoInstallazione.h"

#include "CartellaAperta.h"
#include "ScritturaDiAltri.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AccessoInstallazione {

namespace {

constexpr mode_t CartellaDiGruppo = S_IRWXU | S_IRWXG;
constexpr mode_t FileDiGruppo = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t Permessi = 0777;

// Built at first use, and returned by reference so that the same function serves for setting and
// for reading.
std::function<QString()>& cartellaCondivisa()
{
    static std::function<QString()> cartella;
    return cartella;
}

std::function<bool()>& accessoDiGruppo()
{
    static std::function<bool()> diGruppo;
    return diGruppo;
}

gid_t gruppoDi(int cartella)
{
    struct stat st{};
    return ::fstat(cartella, &st) == 0 ? st.st_gid : gid_t(-1);
}

// The item at its name in the folder as held, never through a link, without waiting on
// a pipe; -1 with errno set.
int apriVoceIn(const Collocazione& dove)
{
    if (!dove.valida())
        return -1;
    return ApriNellaCartella(dove.cartella.fd(), dove.nome, O_RDONLY);
}

// The group goes first: the item is opened to the group's writing only once it belongs
// to that group.
void daiAccesso(int fd, gid_t gruppo)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !VoceDiQuestoAccount(st))
        return;
    // The test for -1 is needed because fchown takes that value as "leave unchanged" and would
    // succeed without giving the group.
    const bool delGruppo = gruppo != gid_t(-1) && (st.st_gid == gruppo || ::fchown(fd, uid_t(-1), gruppo) == 0);
    mode_t modo = (st.st_mode & 07777) & ~ScritturaDiAltri;
    // A folder with mode 02755 becomes 02770, keeping its set-group-ID bit, and a file with 0644
    // becomes 0660. If the group could not be given, the mode only loses the ScritturaDiAltri
    // bits.
    if (delGruppo)
        modo = S_ISDIR(st.st_mode) ? CartellaDiGruppo | (st.st_mode & S_ISGID) : FileDiGruppo;
    ::fchmod(fd, modo);
}

} // namespace

void ImpostaCartellaCondivisa(std::function<QString()> cartella)
{
    cartellaCondivisa() = std::move(cartella);
}

QString CartellaCondivisa()
{
    return cartellaCondivisa() ? cartellaCondivisa()() : QString();
}

void ImpostaAccessoDiGruppo(std::function<bool()> diGruppo)
{
    accessoDiGruppo() = std::move(diGruppo);
}

bool InstallazioneDiGruppo()
{
    return accessoDiGruppo() && accessoDiGruppo()();
}

bool DiGruppo(const Collocazione& dove)
{
    return dove.nelProgramma && InstallazioneDiGruppo();
}

// The installation is asked first, so the path is not resolved when there is no group.
bool DiGruppo(const QString& percorso)
{
    return InstallazioneDiGruppo() && DiGruppo(Colloca(percorso));
}

void DaiAccessoNellaCartella(int fd, int cartella, bool diGruppo)
{
    if (diGruppo)
        daiAccesso(fd, gruppoDi(cartella));
}

// O_EXCL makes an existing name a failure, so access is given only to a file created by this call.
int CreaFile(int cartella, const QByteArray& nome, bool diGruppo, int flag, mode_t modo)
{
    const int fd = ApriNellaCartella(cartella, nome, flag | O_CREAT | O_EXCL, Collegamento::NonSeguito, modo);
    if (fd >= 0)
        DaiAccessoNellaCartella(fd, cartella, diGruppo);
    return fd;
}

// For a group the model can only narrow the file's modes: 0660 with a model of 0644 gives 0640.
// Otherwise the model's permissions replace them. The Permessi mask drops the file type bits that
// ModiDaCopiare leaves in its result.
void TieniModi(int fd, bool diGruppo, mode_t modello)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !VoceDiQuestoAccount(st))
        return;
    ::fchmod(fd, diGruppo ? (st.st_mode & modello & Permessi) : (modello & Permessi));
}

mode_t ModiDaCopiare(const QString& originale)
{
    const int da = ApriVoce(originale, AlNome::Seguito);
    struct stat st{};
    const bool regolare = da >= 0 && ::fstat(da, &st) == 0 && S_ISREG(st.st_mode);
    if (da >= 0)
        ::close(da);
    // Without a regular original to copy from, only the owner may read and write.
    return regolare ? st.st_mode : S_IRUSR | S_IWUSR;
}

int ApriVoce(const QString& percorso, AlNome alNome)
{
    return apriVoceIn(Colloca(percorso, alNome));
}

} // namespace AccessoInstallazione
