/*
 * Undoes a run one subsystem after another, by destroying singletons or restoring starting values.
 */
#include "shell/process_reset.h"

#include "platform/audio/audio_engine.h"
#include "platform/engine/engine_reset.h"
#include "platform/host/host_call.h"
#include "platform/store/user_default.h"
#include "shell/level_table.h"
#include "state/group_state_reset.h"
#include "state/process_state.h"

void resetProcess(std::uint64_t seed) {
    engine::resetEngine(seed);
    audio::AudioEngine::destroyInstance();
    store::UserDefault::destroyInstance();
    host::setBackend(nullptr);
    // Assigned in place, so the references in state/globals.h stay bound to the same object.
    processState = ProcessState{};
    resetGroupStates();
    resetLevelTable();
}
