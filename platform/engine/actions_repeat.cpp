/*
 * Runs one inner action repeatedly on the same target, a set number of times or without end. Time
 * from outside is turned into a time local to the current run. When a run is over, the inner
 * action is brought to its full length, stopped and started again, and the time left over goes to
 * the next run. An inner call may stop the repeat itself, so the loops check the target after such
 * calls and give up once it is null.
 */
#include "platform/engine/actions_composite.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    if (action) action->retain();
    repeat->inner_ = action;
    // Without an action the count is 0, so startWithTarget() leaves innerRunning_ false and the
    // null inner_ is not touched later.
    repeat->times_ = action ? times : 0;
    // Double precision: 2^32-1 runs of a few seconds each stay exact to well under a frame.
    repeat->setExactDuration(action ? action->getExactDuration() * times : 0.0);
    return autoreleased(repeat);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    if (times_ == 0) return;
    // Set before the call, so that a stop() coming from inside the inner start can reach the run.
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_ && inner_->getTarget()) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateTime(static_cast<double>(t) * getExactDuration());
}

// Completes the current run and opens the next if one is left; false means the repeat lost its
// target on the way. innerRunning_ is cleared before inner_->stop(), so a nested stop() does not
// stop the inner action twice.
bool Repeat::finishRun() {
    inner_->updateTime(inner_->getExactDuration());
    if (!getTarget()) return false;
    innerRunning_ = false;
    inner_->stop();
    ++completed_;
    if (!getTarget()) return false;
    if (completed_ < times_) {
        innerRunning_ = true;
        inner_->startWithTarget(getTarget());
    }
    return getTarget() != nullptr;
}

void Repeat::updateTime(double time) {
    if (!innerRunning_) return;
    const double runLength = inner_->getExactDuration();
    if (runLength <= 0.0) {
        // Runs of no length have nothing to wait for: they all happen now.
        while (innerRunning_ && finishRun()) {
        }
        return;
    }
    // Three runs of 2 s at time 4.5: two runs finish here and the third gets a local time of 0.5.
    while (completed_ + 1 < times_) {
        const double local = time - static_cast<double>(completed_) * runLength;
        if (!reachedEnd(local, runLength)) break;
        if (!finishRun()) return;
    }
    // The last run stays with its member until the repeat stops, so eases can overshoot it.
    double local = time - static_cast<double>(completed_) * runLength;
    if (isAtEnd(local, runLength)) local = runLength;
    inner_->updateTime(local);
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_ ? inner_->reverse() : nullptr;
    if (inner_ && !back) return nullptr;
    return create(back, times_);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (action) action->retain();
    repeat->inner_ = action;
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycleTime_ = 0.0;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    cycleTime_ += dt > 0.0f ? dt : 0.0f;
    const double cycle = inner_->getExactDuration();
    // A cycle of no length runs once per step rather than endlessly within one.
    bool ranEmptyCycle = false;
    // With a cycle of 2 s, 1.5 s on the clock and a step of 1 s, the inner action is brought to 2,
    // restarted and then updated to 0.5.
    while (reachedEnd(cycleTime_, cycle) && !ranEmptyCycle) {
        ranEmptyCycle = cycle <= 0.0;
        inner_->updateTime(cycle);
        if (!getTarget()) return;
        inner_->stop();
        if (!getTarget()) return;
        cycleTime_ = cycleTime_ > cycle ? cycleTime_ - cycle : 0.0;
        inner_->startWithTarget(getTarget());
        if (!getTarget()) return;
    }
    if (!ranEmptyCycle) inner_->updateTime(cycleTime_);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    // A null here with an inner action present means it cannot be reversed, which differs from
    // having none at all.
    if (inner_ && !back) return nullptr;
    return create(back);
}

}  // namespace engine
