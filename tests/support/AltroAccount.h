#pragma once
// Another account of the program folder's group, as real as the file system sees it: a
// step run in a child process of the test under a uid of its own, with a primary group
// of its own and the program folder's group beside it, as a colleague's workstation logs
// in. Plain numeric ids are enough for the file system, nothing is added to /etc; only
// root can take them, so a test without root skips (PuoAgireComeAltroAccount).
#include <QString>

#include <functional>
#include <sys/types.h>

struct AltroAccount {
    uid_t uid;
    gid_t gruppoProprio;
    gid_t gruppoCondiviso; // the program folder's group, which the account is a member of
    mode_t umask = 077;    // a careful colleague: only the program opens a file to the group
};

// Whether this process can run a step as another account.
bool PuoAgireComeAltroAccount();

// Runs `passo` as the account in a forked child and waits for its end (a minute at
// most). "" when the step returned "" and no check of the test failed in it; else what
// the step returned, that a check failed (its message is in the test's output), or how
// the child ended. The step works on what the child inherited: close the database
// first, as a lock the child let go would be this process's.
QString ComeAltroAccount(const AltroAccount& account, const std::function<QString()>& passo);

// Runs `sfondo` as the account in a forked child, as ComeAltroAccount does, and `passo`
// in this process meanwhile: `passo` starts once the child calls the `attendi` it is
// given, which returns in the child when `passo` is done. "" when both went as in
// ComeAltroAccount; else the child's answer. `passo` is not run when the child ended
// without calling `attendi`.
QString MentreAltroAccount(const AltroAccount& account,
                           const std::function<QString(const std::function<void()>& attendi)>& sfondo,
                           const std::function<void()>& passo);
