#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using SchedulerFunc = std::function<void(float)>;

// A repeat count that never runs out.
inline constexpr unsigned kRepeatForever = UINT_MAX;

// What a test can read about one pending timer.
struct TimerInfo {
    std::string key;
    float interval = 0;
    float delay = 0;
    // Seconds until the next run.
    float remaining = 0;
    // Runs still to come (kRepeatForever for a timer without end).
    unsigned runsLeft = 0;
    bool paused = false;
};

// Timers and per-frame updates, keyed by (target, key). Time only moves when update() is called
// (once per frame by the director). Per-frame updates run first, in priority order, then the
// timers in the order they were first scheduled. Timers scheduled during update() start counting
// at the next update. Unscheduling (also a timer from inside itself, or a whole target from a
// timer of another) is safe at any time.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // See Node::schedule for the meaning of interval, repeat and delay. Scheduling a key that
    // is already scheduled on the target replaces its routine and settings and restarts its
    // wait. `paused` applies when the target has nothing scheduled yet.
    void schedule(const SchedulerFunc& callback, const void* target, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, const void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Pending timers of the target, in scheduling order.
    std::vector<TimerInfo> getTimers(const void* target) const;
    std::size_t getTimerCount() const;

    void update(float dt);

  private:
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord;

    TargetRecord& record(const void* target, bool paused);
    TargetRecord* findRecord(const void* target) const;
    Timer* findTimer(const void* target, const std::string& key) const;
    void runTimer(Timer& timer, float dt);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void markDead(Timer& timer);
    void markDead(UpdateEntry& entry);
    void purgeDeadIfMany();
    void purgeDead();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    // Added during update(): merged in priority order afterwards, so the pass never shifts.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<const void*, std::unique_ptr<TargetRecord>> targets_;
    bool updating_ = false;
    // Unscheduled entries not yet swept out of timers_ and updates_.
    std::size_t deadCount_ = 0;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
