#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// Threads for work that runs beside the frame. Work handed over here touches no engine object;
// its result comes back through the future, which the engine thread reads at a point of its
// own choosing, so what a frame sees never depends on how fast the work ran. Work still queued
// when the process ends is finished first.
class WorkerPool {
  public:
    // Decoding pictures: a few threads, which the engine thread joins while it waits (help).
    static WorkerPool& decoding();
    // Writing saved pictures: one thread, so that a long save never holds up a decode.
    static WorkerPool& writing();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class Work>
    std::future<std::invoke_result_t<Work>> submit(Work work) {
        using Result = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        enqueue([task] { (*task)(); });
        return result;
    }

    // Runs one queued job on the calling thread; false when none is queued.
    bool help();

    // Waits for `result`, running queued jobs meanwhile.
    template <class Result>
    void helpUntilReady(std::future<Result>& result) {
        while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (!help()) result.wait();
        }
    }

  private:
    void enqueue(std::function<void()> job);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
