#pragma once

#include <functional>

// A level group keeps the process-wide values only its levels use in its own folder, out of
// sight of the folders below; it registers how to put them back, once, at namespace scope, and
// the one process reset puts them back with the shared ones:
//   const GroupStateReset bouquetStateReset{[] { bouquetState = {}; }};
struct GroupStateReset {
    explicit GroupStateReset(std::function<void()> reset);
};

// Runs every registered reset, in the order of registration.
void resetGroupStates();
