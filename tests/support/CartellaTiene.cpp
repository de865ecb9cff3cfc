/*
 * Tries on the real folder what a test needs of its file system and puts a refusal into words.
 * NonTiene makes a temporary folder inside the one asked about, and prova does the one operation
 * there, with the names "a" and "b". A result of 0 becomes an empty string; an errno value becomes
 * a sentence through nome and perche. Where a call could succeed without having its effect, the
 * owner or the count of names is read back, and a wrong one is given as ENOTSUP.
 */
#include "CartellaTiene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An account that is not the test's.
constexpr uid_t AltroAccount = 12345;

QString perche(const char* cosa, int errore)
{
    return QStringLiteral("this folder's file system holds no %1 (%2)").arg(QLatin1String(cosa),
                                                                          QString::fromLocal8Bit(std::strerror(errore)));
}

// Another account makes a folder in the folder, open to all: it must stand there as
// that account's.
int scritturaAltrui(const QByteArray& cartella, const QByteArray& a)
{
    // The temporary folder is its owner's alone when made: without this the other account could
    // not make anything in it.
    if (::chmod(cartella.constData(), 0777) != 0)
        return errno;
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return errno;
    if (figlio == 0) {
        // The group is changed first, since after setuid the process has no right left to change
        // it. The chain stops at the first call that fails, so errno is that call's and goes to
        // the parent as the exit status. _exit leaves out the exit handlers and buffers copied
        // from the test's process.
        const bool fatta = ::setgid(AltroAccount) == 0 && ::setuid(AltroAccount) == 0 && ::mkdir(a.constData(), 0700) == 0;
        ::_exit(fatta ? 0 : errno);
    }
    int stato = 0;
    if (::waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato))
        return ECHILD;
    if (WEXITSTATUS(stato) != 0)
        return WEXITSTATUS(stato);
    struct stat st{};
    // The mkdir may succeed and the folder still belong to the account that mounted the file
    // system, so the owner decides.
    return ::lstat(a.constData(), &st) == 0 && st.st_uid == AltroAccount ? 0 : ENOTSUP;
}

// 0 when the folder holds it, otherwise errno.
int prova(const QByteArray& cartella, Tiene cosa)
{
    const QByteArray a = cartella + "/a";
    const QByteArray b = cartella + "/b";
    switch (cosa) {
    case Tiene::Pipe:
        return ::mkfifo(a.constData(), 0600) == 0 ? 0 : errno;
    case Tiene::FileSenzaNome: {
        // O_TMPFILE takes the folder's path, not a file's: nothing gets a name, and the close lets
        // the file go.
        const int fd = ::open(cartella.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    }
    case Tiene::CollegamentoAltrui: {
        // The file system must change the link's own owner, not its target's.
        struct stat st{};
        // The target "b" is not made in this trial, so a change of owner that followed the link
        // would find nothing to change.
        if (::symlink("b", a.constData()) != 0 || ::lchown(a.constData(), AltroAccount, gid_t(-1)) != 0)
            return errno;
        return ::lstat(a.constData(), &st) == 0 && st.st_uid == AltroAccount ? 0 : ENOTSUP;
    }
    case Tiene::ScambioDiNomi:
        if (::mkdir(a.constData(), 0700) != 0 || ::mkdir(b.constData(), 0700) != 0)
            return errno;
        // The exchange needs both names to exist, hence the two folders made first.
        return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0 ? 0 : errno;
    case Tiene::ScrittureAltrui:
        return scritturaAltrui(cartella, a);
    case Tiene::NomiContati: {
        struct stat st{};
        const int fd = ::open(a.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno;
        ::close(fd);
        if (::link(a.constData(), b.constData()) != 0 || ::stat(a.constData(), &st) != 0)
            return errno;
        // One file with the names "a" and "b" must count 2; a file system that makes the link but
        // still reports 1 gives ENOTSUP.
        return st.st_nlink == 2 ? 0 : ENOTSUP;
    }
    }
    return EINVAL;
}

const char* nome(Tiene cosa)
{
    switch (cosa) {
    case Tiene::Pipe:
        return "pipe";
    case Tiene::FileSenzaNome:
        return "file without a name (O_TMPFILE)";
    case Tiene::CollegamentoAltrui:
        return "link owned by another account";
    case Tiene::ScambioDiNomi:
        return "exchange of two names (RENAME_EXCHANGE)";
    case Tiene::ScrittureAltrui:
        return "writes of another account kept as its own";
    case Tiene::NomiContati:
        return "count of a file's names";
    }
    return "";
}

} // namespace

QString NonTiene(const QString& cartella, Tiene cosa)
{
    // In a folder of its own inside, which goes with whatever the trial left.
    QTemporaryDir prove(QDir(cartella).filePath(QStringLiteral("prova-XXXXXX")));
    // Without a folder to try in, no trial is run and the answer is a refusal, so the test row is
    // skipped.
    if (!prove.isValid())
        return perche(nome(cosa), EACCES);
    const int errore = prova(QFile::encodeName(prove.path()), cosa);
    return errore == 0 ? QString() : perche(nome(cosa), errore);
}
