#pragma once
// Timing of the benchmarks.
#include <QElapsedTimer>
#include <functional>

// Seconds that the work took.
inline double secondi(const std::function<void()>& lavoro)
{
    QElapsedTimer t;
    t.start();
    lavoro();
    return double(t.nsecsElapsed()) / 1e9;
}
