/*
 * Runs a step of a test in a forked child under other user and group ids, and brings its outcome
 * back as text, empty for success. inUnFiglio forks; the child sends its answer through a pipe
 * from figlio, while the parent does its own part, waits in fineDel and then reads with letto. A
 * child that was killed or ran out of time is reported in place of its answer. MentreAltroAccount
 * adds a second exchange, Intesa, so that the parent's step runs while the child is paused at a
 * known point.
 */
#include "AltroAccount.h"

#include "ErroreVB.h"
#include "Programma.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <exception>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int AttesaMassimaMs = 60000;
// The parent reads only after the child has ended, so an answer has to fit in the pipe's buffer,
// or the child would block while writing it.
constexpr qsizetype MessaggioMassimo = 4096;

// The step's own answer, or what stopped it.
QString esitoDel(const std::function<QString()>& passo)
{
    try {
        const QString esito = passo();
        // The failure is recorded in the child's copy of QTest's state, which the parent can't
        // see, so it has to travel as text.
        if (esito.isEmpty() && QTest::currentTestFailed())
            return QStringLiteral("un controllo è fallito nell'altro account");
        return esito;
    } catch (const ErroreVB& e) {
        return QStringLiteral("errore %1: %2").arg(e.Number()).arg(e.Description());
    } catch (const Programma::FineProgramma&) {
        return QStringLiteral("il programma è terminato");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

bool diventa(const AltroAccount& account)
{
    const gid_t gruppi[] = {account.gruppoCondiviso};
    // The order matters: setting the groups needs root, which setuid gives up. setgroups also
    // replaces the supplementary groups inherited from root.
    return ::setgroups(1, gruppi) == 0 && ::setgid(account.gruppoProprio) == 0 && ::setuid(account.uid) == 0;
}

[[noreturn]] void figlio(const AltroAccount& account, const std::function<QString()>& passo, int scrittura)
{
    // Stays the answer if the ids can't be taken, and the step is then not run, so it never acts
    // as root by mistake.
    QByteArray esito = "impossibile diventare l'altro account";
    if (diventa(account)) {
        ::umask(account.umask);
        esito = esitoDel(passo).toUtf8().left(MessaggioMassimo);
    }
    if (!esito.isEmpty() && ::write(scrittura, esito.constData(), size_t(esito.size())) < 0)
        esito.clear();
    // _exit flushes no stdio buffers, so it is done by hand. A plain exit would run, in the child,
    // the exit handlers inherited from the test.
    std::fflush(nullptr);
    ::_exit(esito.isEmpty() ? 0 : 1);
}

// The child's end, waited for up to AttesaMassimaMs: killed past it.
QString fineDel(pid_t pid)
{
    QElapsedTimer tempo;
    tempo.start();
    int stato = 0;
    pid_t finito = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has ended and -1 on
    // failure; it is asked again every 10 ms.
    while ((finito = ::waitpid(pid, &stato, WNOHANG)) == 0 && tempo.elapsed() < AttesaMassimaMs)
        ::usleep(10000);
    if (finito == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &stato, 0);
        return QStringLiteral("l'altro account non ha finito entro %1 s").arg(AttesaMassimaMs / 1000);
    }
    if (finito != pid)
        return QStringLiteral("attesa dell'altro account fallita");
    if (WIFSIGNALED(stato))
        return QStringLiteral("l'altro account è terminato dal segnale %1").arg(WTERMSIG(stato));
    // A normal exit gives an empty string whatever its code: the answer in the pipe tells the
    // rest.
    return QString();
}

QString letto(int lettura)
{
    QByteArray testo;
    char blocco[512];
    ssize_t n = 0;
    // read returns 0 only when every write end is closed, which is why inUnFiglio closes the
    // parent's copy first.
    while (testo.size() < MessaggioMassimo && (n = ::read(lettura, blocco, sizeof blocco)) > 0)
        testo.append(blocco, n);
    return QString::fromUtf8(testo);
}

} // namespace

bool PuoAgireComeAltroAccount()
{
    return ::geteuid() == 0;
}

namespace {

// The child's end of two pipes: it says it is ready on one and waits for the other's end.
struct Intesa {
    // -1 stands for closed, so chiudi can be repeated and the destructor closes only what is still
    // open.
    int pronto[2] = {-1, -1};
    int fatto[2] = {-1, -1};

    bool apri() { return ::pipe(pronto) == 0 && ::pipe(fatto) == 0; }
    void chiudi(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~Intesa()
    {
        for (int* fd : {&pronto[0], &pronto[1], &fatto[0], &fatto[1]})
            chiudi(*fd);
    }

    // In the child.
    void attendi()
    {
        chiudi(pronto[0]);
        // fork gave the child a copy of this write end too; kept open, it would stop the read
        // below from ever seeing the end.
        chiudi(fatto[1]);
        char c = 1;
        if (::write(pronto[1], &c, 1) == 1)
            while (::read(fatto[0], &c, 1) > 0) {
            }
    }

    // In this process: whether the child called attendi before it ended, within the wait.
    bool prontoIlFiglio()
    {
        // With this copy closed, a child that ends without calling attendi wakes poll by hanging
        // up; read then gets 0 bytes and the result is false.
        chiudi(pronto[1]);
        chiudi(fatto[0]);
        pollfd p{pronto[0], POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, AttesaMassimaMs) == 1 && ::read(pronto[0], &c, 1) == 1;
    }
};

// `passo` as the account in a forked child, `mentre` in this process until the child ends.
QString inUnFiglio(const AltroAccount& account, const std::function<QString()>& passo,
                   const std::function<void()>& mentre)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return QStringLiteral("pipe");
    // What the test has written but not yet flushed would otherwise be written twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        figlio(account, passo, tubo[1]);
    }
    ::close(tubo[1]);
    if (pid < 0) {
        ::close(tubo[0]);
        return QStringLiteral("fork");
    }
    // Runs before the wait, so the time allowed in fineDel starts only when this is done.
    mentre();
    const QString fine = fineDel(pid);
    const QString esito = letto(tubo[0]);
    ::close(tubo[0]);
    return fine.isEmpty() ? esito : fine;
}

} // namespace

QString ComeAltroAccount(const AltroAccount& account, const std::function<QString()>& passo)
{
    return inUnFiglio(account, passo, [] {});
}

QString MentreAltroAccount(const AltroAccount& account,
                           const std::function<QString(const std::function<void()>& attendi)>& sfondo,
                           const std::function<void()>& passo)
{
    // Opened before the fork, so that both processes hold the same two pipes.
    Intesa intesa;
    if (!intesa.apri())
        return QStringLiteral("pipe");
    return inUnFiglio(
        account, [&] { return sfondo([&] { intesa.attendi(); }); },
        [&] {
            if (intesa.prontoIlFiglio())
                passo();
            // Done whether or not the step ran: it is what lets attendi return in the child.
            intesa.chiudi(intesa.fatto[1]);
        });
}
