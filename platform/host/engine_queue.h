#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace host {

// Work that other threads (the host's) hand to the engine's thread. The director drains it at
// the start of every frame, also while the engine is paused, so the host never races the game.
class EngineQueue {
  public:
    using Work = std::function<void()>;

    static EngineQueue& instance();

    // Any thread.
    void post(Work work);
    // Engine thread: runs, in order, the work posted before the call. Work posted while draining
    // (also by the work itself) waits for the next drain. Returns how many ran.
    std::size_t drain();
    std::size_t pending() const;
    // Drops pending work (an engine reset).
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<Work> work_;
};

}  // namespace host
