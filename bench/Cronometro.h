#pragma once
// What the benchmarks time their work with.
#include <QElapsedTimer>

#include <functional>
#include <limits>

// How long the work takes, in seconds.
inline double secondi(const std::function<void()>& lavoro)
{
    QElapsedTimer t;
    t.start();
    lavoro();
    return double(t.nsecsElapsed()) / 1e9;
}

// A best time before the first run.
constexpr double NessunTempo = std::numeric_limits<double>::max();
