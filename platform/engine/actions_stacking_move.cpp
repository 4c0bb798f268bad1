/*
 * Moves a node along a straight line while letting other position changes through. Each update
 * compares the node's position with the one last set here, shifts the start by the difference and
 * places the node from there. The move to a point works the same way, with its offset worked out
 * at the start.
 */
#include "platform/engine/actions_stacking_move.h"

#include "platform/engine/node.h"

namespace engine {

StackingMoveBy* StackingMoveBy::create(float duration, const Vec2& delta) {
    auto* action = new StackingMoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void StackingMoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void StackingMoveBy::update(float t) {
    Node* target = getTarget();
    // Whatever moved the target since the last step moves the whole path with it.
    start_ += target->getPosition() - previous_;
    // On one axis with start 0 and offset 10, t 0.4 sets 4. If something then pushes the node to
    // 6, the start becomes 2 and t 0.5 sets 7.
    previous_ = start_ + delta_ * t;
    target->setPosition(previous_);
}

StackingMoveBy* StackingMoveBy::clone() const {
    return create(getDuration(), delta_);
}

StackingMoveBy* StackingMoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

StackingMoveTo* StackingMoveTo::create(float duration, const Vec2& position) {
    auto* action = new StackingMoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void StackingMoveTo::startWithTarget(Node* target) {
    StackingMoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

StackingMoveTo* StackingMoveTo::clone() const {
    return create(getDuration(), end_);
}

StackingMoveTo* StackingMoveTo::reverse() const {
    return nullptr;
}

}  // namespace engine
