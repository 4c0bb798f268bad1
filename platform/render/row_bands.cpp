#include "platform/render/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace render {

namespace {

// One run's bands, taken one at a time by whoever comes first.
struct Job {
    int first = 0;
    int last = 0;
    int bandRows = 1;
    int bands = 0;
    const std::function<void(int, int)>* work = nullptr;
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    // Draws bands until none is left; true when this call finished the last one.
    bool drawBands() {
        int finished = 0;
        for (int band; (band = next.fetch_add(1)) < bands; ++finished) {
            const int from = first + band * bandRows;
            (*work)(from, std::min(last, from + bandRows));
        }
        return finished > 0 && done.fetch_add(finished) + finished == bands;
    }
};

class Pool {
  public:
    Pool() {
        const unsigned cores = std::thread::hardware_concurrency();
        // Three threads beside the frame's own: the decoding and the other processes of the
        // machine want cores too.
        const unsigned helpers = std::min(cores > 1 ? cores - 1 : 0u, 3u);
        for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    bool parallel() const { return !threads_.empty(); }

    void run(Job& job) {
        std::lock_guard<std::mutex> serial(runMutex_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        const bool lastHere = job.drawBands();
        std::unique_lock<std::mutex> lock(mutex_);
        if (!lastHere) finished_.wait(lock, [&] { return job.done.load() == job.bands; });
        // Helpers that woke late find the job gone and go back to sleep.
        job_ = nullptr;
        // Every helper that took the job has let go of it before the caller's job ends.
        idle_.wait(lock, [&] { return busy_ == 0; });
    }

  private:
    void serve() {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
            if (stopping_) return;
            seen = generation_;
            Job* job = job_;
            ++busy_;
            lock.unlock();
            const bool last = job->drawBands();
            lock.lock();
            --busy_;
            if (last) finished_.notify_all();
            if (busy_ == 0) idle_.notify_all();
        }
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::condition_variable idle_;
    Job* job_ = nullptr;
    unsigned long generation_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Pool& pool() {
    static Pool p;
    return p;
}

std::atomic<bool> enabled{true};

}  // namespace

void RowBands::run(int first, int last, int bandRows, const std::function<void(int, int)>& work) {
    if (first >= last) return;
    Job job;
    job.first = first;
    job.last = last;
    job.bandRows = std::max(bandRows, 1);
    job.bands = (last - first + job.bandRows - 1) / job.bandRows;
    job.work = &work;
    if (job.bands == 1 || !parallel()) {
        job.drawBands();
        return;
    }
    pool().run(job);
}

bool RowBands::parallel() {
    return enabled && pool().parallel();
}

void RowBands::setEnabled(bool on) {
    enabled = on;
}

}  // namespace render
