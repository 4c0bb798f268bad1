#include "platform/engine/action.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Summed float frame times drift by far less than this from the durations they add up to.
double timeEpsilon(double duration) {
    return std::clamp(duration * 1e-6, 1e-6, 1e-3);
}

}  // namespace

bool reachedEnd(double time, double duration) {
    if (duration <= 0.0) return true;
    return time >= duration - timeEpsilon(duration);
}

bool isAtEnd(double time, double duration) {
    return std::abs(time - duration) <= timeEpsilon(duration);
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

void FiniteTimeAction::setDuration(float duration) {
    setExactDuration(duration);
}

void FiniteTimeAction::setExactDuration(double duration) {
    // Negative and NaN durations would make progress meaningless; they count as 0 s.
    duration_ = duration > 0.0 ? duration : 0.0;
}

void FiniteTimeAction::updateTime(double time) {
    const double duration = getExactDuration();
    if (duration <= 0.0 || time == duration) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(time / duration));
}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0.0;
    done_ = false;
    return true;
}

bool ActionInterval::isDone() const {
    return done_;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    // The first step counts its frame too, so an action shorter than a frame ends on it.
    elapsed_ += std::max(0.0f, dt);
    const double duration = getExactDuration();
    if (reachedEnd(elapsed_, duration)) {
        done_ = true;
        updateTime(duration);
        return;
    }
    updateTime(elapsed_);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    updateTime(0.0);
}

void ActionInstant::updateTime(double) {
    // Composites may reach an instant more than once under an ease; it acts once per run.
    if (done_) return;
    done_ = true;
    update(1.0f);
}

}  // namespace engine
