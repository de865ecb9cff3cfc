#pragma once
// The DEBUG switch's way with a failing save: the error's own description in a plain
// box, and the save run again; three runs at most, then the failure goes the ordinary
// way (the caller's handler). Without the switch the save runs once.
#include <functional>

// `annulla` drops what a failed run left pending before the next run.
std::function<void()> ConTentativiDebug(std::function<void()> salva, std::function<void()> annulla);
