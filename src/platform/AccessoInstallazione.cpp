/*
 * Tells whether a path lies in the program folder and whether other accounts can change what is
 * there, and gives the group access to items made in it. Two functions set from outside supply the
 * folder and the group choice; until they are set, no path counts as shared or as the group's. A
 * query first finds the program folder on the path, then walks down from it on open descriptors.
 * The creating and applying functions ask DiGruppo and leave the change of group and mode to
 * daiAccesso.
 */
#include "AccessoInstallazione.h"

#include "CartellaAperta.h"
#include "StessoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AccessoInstallazione {

namespace {

// Folders become 0770 and files 0660: accounts outside the group get no access at all.
constexpr mode_t CartellaDiGruppo = S_IRWXU | S_IRWXG;
constexpr mode_t FileDiGruppo = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t ScritturaAltrui = S_IWGRP | S_IWOTH;
constexpr mode_t Permessi = 0777;

std::function<QString()>& cartellaCondivisa()
{
    // Built at the first call, so it can be set during static initialization whatever the order of
    // the source files.
    static std::function<QString()> cartella;
    return cartella;
}

std::function<bool()>& accessoDiGruppo()
{
    static std::function<bool()> diGruppo;
    return diGruppo;
}

bool altrui(const struct stat& st)
{
    return st.st_uid != ::geteuid();
}

// Another account may put or swap names in the folder.
bool apertaAdAltri(const struct stat& st)
{
    // An owner can change the mode at will, so another account's folder counts even when its write
    // bits are off.
    return (st.st_mode & ScritturaAltrui) != 0 || altrui(st);
}

// The program folder as `cartella` spells it: the first folder on its way that is the
// program folder on the disk, followed as the user wrote it.
std::optional<Posto> postoNellaCartella(const QString& cartella)
{
    const QString programma = CartellaCondivisa();
    struct stat radice{};
    if (programma.isEmpty() || ::stat(QFile::encodeName(programma).constData(), &radice) != 0)
        return std::nullopt;
    const QString assoluta = QDir::cleanPath(QFileInfo(cartella).absoluteFilePath());
    const QStringList parti = assoluta.split(u'/', Qt::SkipEmptyParts);
    QString via = QStringLiteral("/");
    // With the program folder /opt/prog and the path /opt/prog/dati/x, the loop tries /, /opt and
    // /opt/prog, which matches at i = 2 and leaves dati and x as the parts below. Comparing the
    // items on the disk rather than their names also finds the folder through a link.
    for (qsizetype i = 0;; ++i) {
        struct stat st{};
        if (::stat(QFile::encodeName(via).constData(), &st) == 0 && StessoFile(st, radice))
            return Posto{via, parti.mid(i)};
        if (i == parti.size())
            return std::nullopt;
        via = QDir::cleanPath(via + u'/' + parti[i]);
    }
}

// What the walk from the program folder down to a folder found: whether it reached it
// through folders alone, whether another account may change a name on the way, and the
// folder reached, held.
struct Cammino {
    bool raggiunta = false;
    bool condivisa = false;
    CartellaAperta cartella;
};

Cammino cammina(const Posto& posto)
{
    Cammino c;
    // Links are followed only here, because this part of the path is kept as the user spelled it;
    // below it a link ends the walk.
    c.cartella = CartellaAperta(
        ApriNellaCartella(AT_FDCWD, QFile::encodeName(posto.cartella), O_RDONLY | O_DIRECTORY, Collegamento::Seguito));
    struct stat st{};
    if (!c.cartella.valida() || ::fstat(c.cartella.fd(), &st) != 0)
        return c;
    c.condivisa = apertaAdAltri(st);
    for (const QString& parte : posto.sotto) {
        const QByteArray nome = QFile::encodeName(parte);
        if (::fstatat(c.cartella.fd(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return c;
        // The write bits count for folders alone: a link commonly shows mode 0777, which says
        // nothing about who may change it. For other items only the owner matters.
        c.condivisa = c.condivisa || altrui(st) || (S_ISDIR(st.st_mode) && apertaAdAltri(st));
        // A file or a link stops the walk with raggiunta false, but condivisa keeps what was found
        // up to here.
        if (!S_ISDIR(st.st_mode))
            return c;
        c.cartella = c.cartella.sotto(nome);
        if (!c.cartella.valida())
            return c;
    }
    c.raggiunta = true;
    return c;
}

bool voceAltrui(const Cammino& c, const QString& percorso)
{
    struct stat st{};
    return c.raggiunta && ::fstatat(c.cartella.fd(), NomeDi(percorso).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && altrui(st);
}

QString cartellaDi(const QString& percorso)
{
    return QFileInfo(percorso).absolutePath();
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
    // The test for -1 must come first: fchown takes that value as "leave the group alone" and can
    // succeed, and the item would then be opened to whatever group it has.
    const bool delGruppo = gruppo != gid_t(-1) && (st.st_gid == gruppo || ::fchown(fd, uid_t(-1), gruppo) == 0);
    // Without the right group the item only loses write access for others: 0664 becomes 0644. With
    // it, a folder of 02755 becomes 02770, keeping its set-group bit, and a file of 0755 becomes
    // 0660.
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

// Asks the function anew at each call, so a change of folder takes effect at once; empty when none
// is set.
QString CartellaCondivisa()
{
    return cartellaCondivisa() ? cartellaCondivisa()() : QString();
}

void ImpostaAccessoDiGruppo(std::function<bool()> diGruppo)
{
    accessoDiGruppo() = std::move(diGruppo);
}

std::optional<Posto> PostoCondiviso(const QString& cartella)
{
    std::optional<Posto> posto = postoNellaCartella(cartella);
    // For a folder that does not exist yet, the verdict rests on the part of the way that does.
    if (posto && !cammina(*posto).condivisa)
        posto.reset();
    return posto;
}

bool Condiviso(const QString& percorso)
{
    const std::optional<Posto> posto = postoNellaCartella(cartellaDi(percorso));
    if (!posto)
        return false;
    const Cammino c = cammina(*posto);
    return c.condivisa || voceAltrui(c, percorso);
}

bool DiGruppo(const QString& percorso)
{
    if (!accessoDiGruppo() || !accessoDiGruppo()())
        return false;
    const std::optional<Posto> posto = postoNellaCartella(cartellaDi(percorso));
    // The containing folder must be reached through real folders; the item itself need not exist.
    return posto && cammina(*posto).raggiunta;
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
    // Only a folder made by this call gets the group's access. An existing name is no failure yet:
    // the last line decides whether it is a folder, and in the shared folder a link to one does
    // not count.
    if (::mkdirat(dove.fd(), nome.constData(), 0777) == 0) {
        const CartellaAperta fatta = dove.sotto(nome);
        if (fatta.valida() && DiGruppo(cartella))
            daiAccesso(fatta.fd(), gruppoDi(dove.fd()));
    } else if (errno != EEXIST) {
        return false;
    }
    return cartellaAlNome(dove.fd(), nome, inComune ? AT_SYMLINK_NOFOLLOW : 0);
}

int CreaFile(int cartella, const QByteArray& nome, const QString& percorso, int flag, mode_t modo)
{
    // O_EXCL makes the call fail on a name already taken, even by a link, so the access given next
    // goes to a new file only. The caller closes the descriptor.
    const int fd = ApriNellaCartella(cartella, nome, flag | O_CREAT | O_EXCL, Collegamento::NonSeguito, modo);
    if (fd >= 0 && DiGruppo(percorso))
        daiAccesso(fd, gruppoDi(cartella));
    return fd;
}

// In the group's folder the model can only take permissions away: a file of 0660 with the model
// 0644 ends as 0640. Elsewhere the file takes the model's 0644 as it is.
void TieniModi(int fd, const QString& percorso, mode_t modello)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !VoceDiQuestoAccount(st))
        return;
    ::fchmod(fd, DiGruppo(percorso) ? (st.st_mode & modello & Permessi) : (modello & Permessi));
}

void TieniModiDi(const QString& copia, const QString& originale)
{
    const int da = ApriVoce(originale);
    struct stat st{};
    const bool regolare = da >= 0 && ::fstat(da, &st) == 0 && S_ISREG(st.st_mode);
    if (da >= 0)
        ::close(da);
    // The original's mode is still in st after its descriptor is closed; if it could not be read
    // as a regular file, the copy is left alone.
    const int a = regolare ? ApriVoce(copia) : -1;
    if (a < 0)
        return;
    TieniModi(a, copia, st.st_mode);
    ::close(a);
}

// The descriptor stays open and remains the caller's; the path serves only to find the folder and
// its group.
void Applica(int fd, const QString& percorso)
{
    if (!DiGruppo(percorso))
        return;
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    if (cartella.valida())
        daiAccesso(fd, gruppoDi(cartella.fd()));
}

void Applica(const QString& percorso)
{
    if (!DiGruppo(percorso))
        return;
    const CartellaAperta cartella = CartellaAperta::Di(percorso);
    // The item is opened from the same held folder that supplies the group, so both belong
    // together even if the path is renamed meanwhile.
    const int fd = apriVoceIn(cartella, percorso);
    if (fd < 0)
        return;
    daiAccesso(fd, gruppoDi(cartella.fd()));
    ::close(fd);
}

// The caller closes the descriptor.
int ApriVoce(const QString& percorso)
{
    return apriVoceIn(CartellaAperta::Di(percorso), percorso);
}

} // namespace AccessoInstallazione
