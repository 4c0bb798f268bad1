/*
 * Runs several actions side by side on one target and lasts as long as the longest. Each update
 * hands the same time to the members still running. Shorter ones are brought to their end and
 * stopped early, while the longest stay until the spawn itself is stopped. running_ holds one flag
 * per member, in the order of actions_, so finished members are neither updated nor stopped again.
 */
#include "platform/engine/actions_composite.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    double longest = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        spawn->actions_.push_back(action);
        longest = std::max(longest, action->getExactDuration());
    }
    spawn->running_.assign(spawn->actions_.size(), false);
    spawn->setExactDuration(longest);
    return autoreleased(spawn);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // The flag goes up before the start, so a stop() from inside that call reaches this
        // member. If the target is then gone, the later members stay unstarted.
        running_[i] = true;
        actions_[i]->startWithTarget(target);
        if (!getTarget()) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i] && actions_[i]->getTarget()) actions_[i]->stop();
        running_[i] = false;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateTime(static_cast<double>(t) * getExactDuration());
}

void Spawn::updateTime(double time) {
    const double longest = getExactDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getExactDuration();
        // With durations of 1, 3 and 3, time 1.5 sets the first to 1 and stops it, while the other
        // two get 1.5.
        if (isAtEnd(duration, longest)) {
            // The longest members end with the spawn; they see eased progress unclamped.
            action->updateTime(isAtEnd(time, duration) ? duration : time);
        } else if (reachedEnd(time, duration)) {
            action->updateTime(duration);
            if (!getTarget()) return;
            // Cleared before the call, so a nested stop() passes over this member.
            running_[i] = false;
            action->stop();
        } else {
            action->updateTime(time);
        }
        if (!getTarget()) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

}  // namespace engine
