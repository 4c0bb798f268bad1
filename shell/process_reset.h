#pragma once

#include <cstdint>

// Puts the whole process back to its state before launch, so that one process can launch the
// game again and again (the test driver for each test, the desktop runner for each session):
// the shared values and the level groups' own, the engine (seeding its random source with
// `seed`), the audio engine, the settings store (it reloads from its folder on next use), the host
// backend (recording) and this run's level table.
void resetProcess(std::uint64_t seed);
