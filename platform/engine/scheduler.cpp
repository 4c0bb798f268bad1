/*
 * Runs timer callbacks and per-frame node updates from one clock step. timers_ and updates_ own
 * the entries, while a TargetRecord per target points into them and holds the pause flag they
 * share. Unscheduling only marks an entry dead and drops it from its record; the memory stays
 * until purgeDead, which does not run while update() is walking the lists. This lets callbacks
 * schedule and unschedule during a pass, which skips entries that are dead, fresh or paused.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace engine {

namespace {

// Summed float frame times drift by far less than this; it keeps "after 1 s" on frame 60.
constexpr double kTimeSlack = 1e-4;

}  // namespace

// Lasts only while its target has a timer or an update entry; erasing it also forgets the pause
// flag. Its pointers do not own.
struct Scheduler::TargetRecord {
    bool paused = false;
    std::vector<Timer*> timers;
    UpdateEntry* update = nullptr;
};

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    SchedulerFunc callback;
    double interval = 0;
    double delay = 0;
    bool useDelay = false;
    unsigned runsLeft = 0;
    double elapsed = 0;
    bool dead = false;
    // Scheduled or re-armed during the current update: counts from the next one.
    bool fresh = false;
    // Raised by each schedule() that arms the timer, so runTimer can tell that the callback
    // re-armed this very timer.
    std::uint64_t generation = 0;
    // Dangles once the record is erased, so test dead before reading it.
    TargetRecord* record = nullptr;
};

struct Scheduler::UpdateEntry {
    Node* target = nullptr;
    int priority = 0;
    bool dead = false;
    bool fresh = false;
    TargetRecord* record = nullptr;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetRecord* Scheduler::findRecord(const void* target) const {
    auto found = targets_.find(target);
    return found == targets_.end() ? nullptr : found->second.get();
}

Scheduler::TargetRecord& Scheduler::record(const void* target, bool paused) {
    auto& slot = targets_[target];
    if (!slot) {
        slot = std::make_unique<TargetRecord>();
        slot->paused = paused;
    }
    return *slot;
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    TargetRecord* rec = findRecord(target);
    if (!rec) return nullptr;
    for (Timer* timer : rec->timers) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::schedule(const SchedulerFunc& callback, const void* target, float interval,
                         bool paused, const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::schedule(const SchedulerFunc& callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    // Zero runs means removal, not a timer that never fires.
    if (repeat == 0) {
        unschedule(key, target);
        return;
    }
    // A live timer is reused and keeps its place in timers_; its target's pause flag is left
    // alone.
    Timer* timer = findTimer(target, key);
    if (!timer) {
        auto fresh = std::make_unique<Timer>();
        timer = fresh.get();
        timer->target = target;
        timer->key = key;
        timer->record = &record(target, paused);
        timer->record->timers.push_back(timer);
        timers_.push_back(std::move(fresh));
    }
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first wait is one full interval.
    timer->useDelay = delay > 0;
    timer->runsLeft = repeat;
    timer->elapsed = 0;
    timer->fresh = updating_;
    ++timer->generation;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(target, key);
    if (!timer) return;
    markDead(*timer);
    TargetRecord* rec = timer->record;
    rec->timers.erase(std::find(rec->timers.begin(), rec->timers.end(), timer));
    if (rec->timers.empty() && !rec->update) targets_.erase(target);
    purgeDeadIfMany();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetRecord* rec = findRecord(target);
    if (!rec) return;
    for (Timer* timer : rec->timers) markDead(*timer);
    if (rec->update) markDead(*rec->update);
    targets_.erase(target);
    purgeDeadIfMany();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) markDead(*timer);
    for (auto& entry : updates_) markDead(*entry);
    for (auto& entry : pendingUpdates_) markDead(*entry);
    targets_.clear();
    if (!updating_) purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    TargetRecord& rec = record(target, paused);
    if (rec.update) {
        // The same priority keeps the entry and its place; a changed one needs a new entry, since
        // updates_ is sorted.
        if (rec.update->priority == priority) return;
        markDead(*rec.update);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->fresh = updating_;
    entry->record = &rec;
    rec.update = entry.get();
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // upper_bound places equal priorities in arrival order: adding 0 to 0, 0, 5 gives index 2.
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), entry->priority,
        [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    TargetRecord* rec = findRecord(target);
    if (!rec || !rec->update) return;
    markDead(*rec->update);
    rec->update = nullptr;
    if (rec->timers.empty()) targets_.erase(target);
    purgeDeadIfMany();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    TargetRecord* rec = findRecord(target);
    return rec && rec->update;
}

void Scheduler::pauseTarget(const void* target) {
    if (TargetRecord* rec = findRecord(target)) rec->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetRecord* rec = findRecord(target)) rec->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetRecord* rec = findRecord(target);
    return rec && rec->paused;
}

std::vector<TimerInfo> Scheduler::getTimers(const void* target) const {
    std::vector<TimerInfo> infos;
    TargetRecord* rec = findRecord(target);
    if (!rec) return infos;
    for (const auto& timer : timers_) {
        if (timer->dead || timer->target != target) continue;
        // With delay 2 and 0.5 s elapsed, 1.5 s remain.
        double due = timer->useDelay ? timer->delay : timer->interval;
        infos.push_back({timer->key, static_cast<float>(timer->interval),
                         static_cast<float>(timer->delay),
                         static_cast<float>(std::max(0.0, due - timer->elapsed)), timer->runsLeft,
                         rec->paused});
    }
    return infos;
}

std::size_t Scheduler::getTimerCount() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(),
                                                  [](const auto& timer) { return !timer->dead; }));
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->fresh || entry->record->paused) continue;
        entry->target->update(dt);
    }
    // Callbacks can append to timers_ and make it reallocate, so this walks by index; the Timer
    // objects themselves stay where they are.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->dead || timer->fresh || timer->record->paused) continue;
        runTimer(*timer, dt);
    }
    updating_ = false;
    for (auto& timer : timers_) timer->fresh = false;
    for (auto& entry : updates_) entry->fresh = false;
    // Entries unscheduled while pending are merged too, because purgeDead resets deadCount_ and
    // sweeps only timers_ and updates_.
    for (auto& entry : pendingUpdates_) {
        entry->fresh = false;
        insertUpdate(std::move(entry));
    }
    pendingUpdates_.clear();
    purgeDead();
}

// Runs the timer as often as the elapsed time covers. With interval 0.1 and dt 0.35 it fires three
// times and keeps about 0.05 for the next update. A delay replaces only the first wait: delay 1
// and interval 0.5 fire at 1, 1.5 and 2.
void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    for (;;) {
        double due = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeSlack < due) return;
        // The slack can let a run start slightly early; the max drops the negative remainder.
        timer.elapsed = due > 0 ? std::max(0.0, timer.elapsed - due) : 0.0;
        timer.useDelay = false;
        if (timer.runsLeft != kRepeatForever) --timer.runsLeft;
        std::uint64_t generation = timer.generation;
        // The routine may re-arm or drop its own timer; run a copy.
        SchedulerFunc callback = timer.callback;
        // Dropped before the last callback, so that callback can schedule the same key as a new
        // timer. timer stays readable because purging waits for the end of update().
        if (timer.runsLeft == 0) unschedule(timer.key, timer.target);
        // A catch-up run reports its own wait, not the frame's dt; a zero wait reports dt.
        float passed = due > 0 ? static_cast<float>(due) : dt;
        if (callback) callback(passed);
        // dead comes first because the record may already be gone. Pausing here keeps the unspent
        // time for after the resume.
        if (timer.dead || timer.generation != generation || timer.record->paused) return;
        // A zero interval is due again at once, so without this the loop would not end; it runs
        // once per update.
        if (timer.interval <= 0) return;
    }
}

void Scheduler::markDead(Timer& timer) {
    // Counting an entry twice would make deadCount_ disagree with the husks in the lists.
    if (timer.dead) return;
    timer.dead = true;
    // The routine goes at once, with whatever it captured; only the empty husk waits.
    timer.callback = nullptr;
    ++deadCount_;
}

void Scheduler::markDead(UpdateEntry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    ++deadCount_;
}

// With 10 entries in all, 5 husks wait and a sixth starts the sweep.
void Scheduler::purgeDeadIfMany() {
    // Husks are skipped by every pass, so they may wait; sweeping only once they outnumber the
    // live entries keeps unscheduling many targets linear rather than quadratic.
    if (!updating_ && deadCount_ * 2 > timers_.size() + updates_.size()) purgeDead();
}

void Scheduler::purgeDead() {
    if (deadCount_ == 0) return;
    deadCount_ = 0;
    std::erase_if(timers_, [](const auto& timer) { return timer->dead; });
    std::erase_if(updates_, [](const auto& entry) { return entry->dead; });
}

}  // namespace engine
