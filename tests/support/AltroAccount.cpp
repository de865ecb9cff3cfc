#include "AltroAccount.h"

#include "ErroreVB.h"
#include "Programma.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <exception>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int AttesaMassimaMs = 60000;
constexpr qsizetype MessaggioMassimo = 4096;

// The step's own answer, or what stopped it.
QString esitoDel(const std::function<QString()>& passo)
{
    try {
        const QString esito = passo();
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
    return ::setgroups(1, gruppi) == 0 && ::setgid(account.gruppoProprio) == 0 && ::setuid(account.uid) == 0;
}

[[noreturn]] void figlio(const AltroAccount& account, const std::function<QString()>& passo, int scrittura)
{
    QByteArray esito = "impossibile diventare l'altro account";
    if (diventa(account)) {
        ::umask(account.umask);
        esito = esitoDel(passo).toUtf8().left(MessaggioMassimo);
    }
    if (!esito.isEmpty() && ::write(scrittura, esito.constData(), size_t(esito.size())) < 0)
        esito.clear();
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
    return QString();
}

QString letto(int lettura)
{
    QByteArray testo;
    char blocco[512];
    ssize_t n = 0;
    while (testo.size() < MessaggioMassimo && (n = ::read(lettura, blocco, sizeof blocco)) > 0)
        testo.append(blocco, n);
    return QString::fromUtf8(testo);
}

} // namespace

bool PuoAgireComeAltroAccount()
{
    return ::geteuid() == 0;
}

QString ComeAltroAccount(const AltroAccount& account, const std::function<QString()>& passo)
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
    const QString fine = fineDel(pid);
    const QString esito = letto(tubo[0]);
    ::close(tubo[0]);
    return fine.isEmpty() ? esito : fine;
}
