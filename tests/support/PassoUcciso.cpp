/*
 * Forks the test, lets the child kill itself at the chosen name, and judges by how it ended.
 */
#include "PassoUcciso.h"

#include "CartellaAperta.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool UccisoA(const std::function<bool(const QByteArray& nome)>& momento, const std::function<void()>& passo)
{
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ImpostaTraDuePassi([&](const QByteArray& nome) {
            if (momento(nome))
                ::raise(SIGKILL);
        });
        // A throw must not unwind into the test's code copied in the child.
        try {
            passo();
        } catch (...) {
        }
        ::_exit(0);
    }
    int stato = 0;
    return figlio > 0 && ::waitpid(figlio, &stato, 0) == figlio && WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
}
