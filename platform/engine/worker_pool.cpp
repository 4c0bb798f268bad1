/*
 * Runs queued jobs on a fixed set of threads, taking them from the front of one queue. A single
 * mutex guards the queue and the stop flag, and jobs are called outside it, so a job can queue
 * another.
 */
#include "platform/engine/worker_pool.h"

#include <algorithm>

namespace engine {

// One core gives 1 thread, four give 3, and sixteen give 4; an unknown count is reported as 0 and
// gives 1.
WorkerPool& WorkerPool::decoding() {
    // Pictures decode a few at a time; more threads would only crowd the frame's own.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
    return pool;
}

WorkerPool& WorkerPool::writing() {
    static WorkerPool pool(1);
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    {
        // Set under the lock, so that a worker between testing the flag and falling asleep can't
        // miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerPool::help() {
    std::function<void()> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return false;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    job();
    return true;
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to finish
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace engine
