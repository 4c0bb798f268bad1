#include "state/process_state.h"

#include <vector>

ProcessState processState;

namespace {

std::vector<void (*)()>& registeredResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

ProcessStateReset::ProcessStateReset(void (*reset)()) {
    if (reset != nullptr) registeredResets().push_back(reset);
}

void runRegisteredStateResets() {
    for (void (*reset)() : registeredResets()) reset();
}
