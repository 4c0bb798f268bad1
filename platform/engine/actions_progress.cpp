/*
 * Drives a progress timer's percentage in a straight line over an action's time. Both actions pass
 * their two end values to one shared helper on each update. They differ in the first value: one is
 * given it at creation, the other reads it from the node when it starts.
 */
#include "platform/engine/actions_progress.h"

#include "platform/engine/progress_timer.h"

namespace engine {

namespace {

// At t == 1 the end value is set as it stands, since from + (to - from) can miss it by a rounding
// error.
void setPercentageOn(Node* target, float from, float to, float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        timer->setPercentage(t == 1.0f ? to : from + (to - from) * t);
    }
}

}  // namespace

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = fromPercentage;
    action->to_ = toPercentage;
    return autoreleased(action);
}

void ProgressFromTo::update(float t) {
    setPercentageOn(getTarget(), from_, to_, t);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->to_ = percentage;
    return autoreleased(action);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    setPercentageOn(getTarget(), from_, to_, t);
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), to_);
}
// Null means there is no way back, and the composite actions pass it on from their own reverse().
ProgressTo* ProgressTo::reverse() const {
    return nullptr;
}

}  // namespace engine
