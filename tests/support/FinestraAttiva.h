#pragma once
// A window of the program shown and active, as the user has it.
#include <QTest>

#include <memory>

template <class Finestra>
std::unique_ptr<Finestra> mostra()
{
    auto f = std::make_unique<Finestra>();
    f->show();
    if (!QTest::qWaitForWindowActive(f.get()))
        qFatal("la finestra non si attiva");
    return f;
}
