#include "state/group_state_reset.h"

#include <utility>
#include <vector>

namespace {

// Filled while the program starts, from registrations in any order of static set-up.
std::vector<std::function<void()>>& registeredResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

GroupStateReset::GroupStateReset(std::function<void()> reset) {
    if (reset) registeredResets().push_back(std::move(reset));
}

void resetGroupStates() {
    for (const auto& reset : registeredResets()) reset();
}
