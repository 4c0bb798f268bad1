#include "platform/host/engine_queue.h"

#include <utility>

namespace host {

EngineQueue& EngineQueue::instance() {
    static EngineQueue queue;
    return queue;
}

void EngineQueue::post(Work work) {
    if (!work) {
        return;
    }
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

std::size_t EngineQueue::drain() {
    std::deque<Work> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(work_);
    }
    // Run outside the lock: work may post more work, or take as long as it needs.
    for (auto& work : batch) {
        work();
    }
    return batch.size();
}

std::size_t EngineQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

void EngineQueue::clear() {
    // Declared first so the work is destroyed after the lock is let go: its captures may post.
    std::deque<Work> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(work_);
}

}  // namespace host
