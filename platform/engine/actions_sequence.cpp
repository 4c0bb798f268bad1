/*
 * Plays actions one after another on one target. Creation lays them end to end and notes when each
 * begins. updateTime() then walks forward through them: it starts a member when its turn comes,
 * finishes and stops it once its time is up, and lets the next one use the rest of the step. The
 * place in the list only moves forward until startWithTarget() resets it.
 */
#include "platform/engine/actions_composite.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double start = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        sequence->actions_.push_back(action);
        // Durations of 1, 2 and 0.5 give starts of 0, 1 and 3, and a total of 3.5.
        sequence->starts_.push_back(start);
        start += action->getExactDuration();
    }
    sequence->setExactDuration(start);
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateTime(static_cast<double>(t) * getExactDuration());
}

void Sequence::startMember(std::size_t index) {
    // Set before the call, so that a stop() from inside it also reaches this member.
    currentStarted_ = true;
    actions_[index]->startWithTarget(getTarget());
}

void Sequence::updateTime(double time) {
    // Every member may run closures that stop this sequence or remove its node: after each call
    // a lost target means the sequence was stopped and must not touch anything more.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            startMember(current_);
            if (!getTarget()) return;
        }
        const double duration = action->getExactDuration();
        double local = time - starts_[current_];
        if (isAtEnd(local, duration)) local = duration;
        const bool last = current_ + 1 == actions_.size();
        // The last member is not finished here: it stays started until stop(), so it can take
        // times past its end. With durations 1 and 2, a step to 1.5 finishes the first and gives
        // the second 0.5.
        if (last || !reachedEnd(local, duration)) {
            action->updateTime(local);
            return;
        }
        action->updateTime(duration);
        if (!getTarget()) return;
        action->stop();
        currentStarted_ = false;
        ++current_;
        if (!getTarget()) return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One member without a way back makes the whole sequence irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

}  // namespace engine
