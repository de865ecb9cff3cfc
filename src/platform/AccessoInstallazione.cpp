#include "AccessoInstallazione.h"

#include "CartellaAperta.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AccessoInstallazione {

namespace {

constexpr mode_t CartellaDiGruppo = S_IRWXU | S_IRWXG;
constexpr mode_t FileDiGruppo = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t ScritturaAltrui = S_IWGRP | S_IWOTH;
constexpr mode_t Permessi = 0777;

std::function<QString()>& cartellaCondivisa()
{
    static std::function<QString()> cartella;
    return cartella;
}

// Where the item really is: the folder that holds it, every link resolved, then its name.
QString percorsoReale(const QString& percorso)
{
    const QFileInfo voce(percorso);
    return QFileInfo(voce.absolutePath()).canonicalFilePath() + u'/' + voce.fileName();
}

bool dentro(const QString& percorso, const QString& cartella)
{
    return !cartella.isEmpty() && percorso.startsWith(cartella.endsWith(u'/') ? cartella : cartella + u'/');
}

gid_t gruppoDi(int cartella)
{
    struct stat st{};
    return ::fstat(cartella, &st) == 0 ? st.st_gid : gid_t(-1);
}

// The item at its name in the folder as held, never through a link, without waiting on
// a pipe; -1 with errno set.
int apriVoceIn(const CartellaAperta& cartella, const QString& percorso)
{
    if (!cartella.valida())
        return -1;
    return ApriNellaCartella(cartella.fd(), NomeDi(percorso), O_RDONLY);
}

// The group goes first: the item is opened to the group's writing only once it belongs
// to that group.
void daiAccesso(int fd, gid_t gruppo)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !VoceDiQuestoAccount(st))
        return;
    const bool delGruppo = gruppo != gid_t(-1) && (st.st_gid == gruppo || ::fchown(fd, uid_t(-1), gruppo) == 0);
    mode_t modo = (st.st_mode & 07777) & ~ScritturaAltrui;
    if (delGruppo)
        modo = S_ISDIR(st.st_mode) ? CartellaDiGruppo | (st.st_mode & S_ISGID) : FileDiGruppo;
    ::fchmod(fd, modo);
}

bool cartellaAlNome(int cartella, const QByteArray& nome, int seguire)
{
    struct stat st{};
    return ::fstatat(cartella, nome.constData(), &st, seguire) == 0 && S_ISDIR(st.st_mode);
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

bool Condiviso(const QString& percorso)
{
    const QString cartella = CartellaCondivisa();
    if (cartella.isEmpty())
        return false;
    return dentro(QDir::cleanPath(QFileInfo(percorso).absoluteFilePath()),
                  QDir::cleanPath(QFileInfo(cartella).absoluteFilePath()))
        || dentro(percorsoReale(percorso), QFileInfo(cartella).canonicalFilePath());
}

// In the shared folder only what is no folder goes from the name, a link as a name: a
// folder there (another workstation's) is taken as it is.
bool CreaCartella(const QString& cartella)
{
    const CartellaAperta dove = CartellaAperta::Di(cartella);
    const QByteArray nome = NomeDi(cartella);
    if (!dove.valida())
        return false;
    const bool inComune = Condiviso(cartella);
    if (inComune && !cartellaAlNome(dove.fd(), nome, AT_SYMLINK_NOFOLLOW))
        RimuoviNonRegolare(dove.fd(), nome);
    if (::mkdirat(dove.fd(), nome.constData(), 0777) == 0) {
        const CartellaAperta fatta = dove.sotto(nome);
        if (fatta.valida() && inComune)
            daiAccesso(fatta.fd(), gruppoDi(dove.fd()));
    } else if (errno != EEXIST) {
        return false;
    }
    return cartellaAlNome(dove.fd(), nome, inComune ? AT_SYMLINK_NOFOLLOW : 0);
}

int CreaFile(int cartella, const QByteArray& nome, const QString& percorso, int flag, mode_t modo)
{
    const int fd = ApriNellaCartella(cartella, nome, flag | O_CREAT | O_EXCL, Collegamento::NonSeguito, modo);
    if (fd >= 0 && Condiviso(percorso))
        daiAccesso(fd, gruppoDi(cartella));
    return fd;
}

void TieniModi(int fd, const QString& percorso, mode_t modello)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !VoceDiQuestoAccount(st))
        return;
    ::fchmod(fd, Condiviso(percorso) ? (st.st_mode & modello & Permessi) : (modello & Permessi));
}

void TieniModiDi(const QString& copia, const QString& originale)
{
    const int da = ApriVoce(originale);
    struct stat st{};
    const bool regolare = da >= 0 && ::fstat(da, &st) == 0 && S_ISREG(st.st_mode);
    if (da >= 0)
        ::close(da);
    const int a = regolare ? ApriVoce(copia) : -1;
    if (a < 0)
        return;
    TieniModi(a, copia, st.st_mode);
    ::close(a);
}

void Applica(int fd, const QString& percorso)
{
    if (!Condiviso(percorso))
        return;
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    if (cartella.valida())
        daiAccesso(fd, gruppoDi(cartella.fd()));
}

void Applica(const QString& percorso)
{
    if (!Condiviso(percorso))
        return;
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    const int fd = apriVoceIn(cartella, percorso);
    if (fd < 0)
        return;
    daiAccesso(fd, gruppoDi(cartella.fd()));
    ::close(fd);
}

int ApriVoce(const QString& percorso)
{
    return apriVoceIn(CartellaAperta::Di(percorso), percorso);
}

} // namespace AccessoInstallazione
