#pragma once
// A step of the program killed half-way: it runs in a child process of the test, which
// is killed (SIGKILL) the moment the step, between two of its system calls
// (TraDuePassi), reaches a name. Nothing of the step's own clean-up runs: what it leaves
// on disk, and the locks that go with the process, are what a kill there leaves.
#include <QByteArray>

#include <functional>

// True when the child was killed at a name `momento` accepts; false when the step ended
// (or threw) before reaching one.
bool UccisoA(const std::function<bool(const QByteArray& nome)>& momento, const std::function<void()>& passo);
