#pragma once

#include <cstdint>

namespace engine {

// Puts the whole engine back into the state of a fresh process, for tests: the director reset
// (scenes, timers, actions, listeners, textures, no view), sprite-frame and program caches
// emptied, surface attributes back to their defaults, file lookup and records forgotten, the
// random source seeded with `seed`, the log, message boxes, opened pages and asset reports
// cleared, host-posted work dropped and the autorelease pool drained. Audio, store and host
// recordings have their own resets.
void resetEngine(std::uint64_t seed = 0);

}  // namespace engine
