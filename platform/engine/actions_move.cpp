/*
 * Moves a node along a line, a series of hops or a cubic curve. The relative actions record the
 * position at the start and compute each new position from it, so frame errors do not add up. The
 * absolute variants reuse that code: once the base has recorded the start, they turn their
 * destination into an offset, and at t = 1 they set the stored destination itself.
 */
#include "platform/engine/actions_move.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

namespace {

// The four weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the values 0, 0, 100,
// 100 give 50.
float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Writes the whole position from start_, so changes other code makes to the position during the
// move are overwritten. Progress outside 0..1 continues along the same line.
void MoveBy::update(float t) {
    getTarget()->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just set. It is worked out anew on each start, so a
    // rerun from another place still ends at end_.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // start_ + (end_ - start_) can differ from end_ by float rounding, so the end point is set
    // directly.
    if (t == 1.0f) {
        getTarget()->setPosition(end_);
        return;
    }
    MoveBy::update(t);
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}
MoveTo* MoveTo::reverse() const {
    return nullptr;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = jumps;
    return autoreleased(action);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (t == 1.0f) {
        getTarget()->setPosition(start_ + delta_);
        return;
    }
    // Each jump is a parabola over its share of the time, on top of the straight line.
    const float phase = t * static_cast<float>(jumps_);
    const float frac = phase - std::floor(phase);
    // The factor 4 makes the peak equal height_, since frac * (1 - frac) is at most 0.25. With 2
    // jumps of height 40, t = 0.25 gives frac 0.5 and a hop of 40, and t = 0.5 gives frac 0 and a
    // landing.
    const float hop = height_ * 4.0f * frac * (1.0f - frac);
    getTarget()->setPosition(start_ + Vec2{delta_.x * t, delta_.y * t + hop});
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // Only the offset changes sign; the hops still go upwards on the way back.
    return create(getDuration(), -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = jumps;
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the offset JumpBy works with, so the line under the hops leads from the current
    // position to end_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (t == 1.0f) {
        getTarget()->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), end_, height_, jumps_);
}
JumpTo* JumpTo::reverse() const {
    return nullptr;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->config_ = config;
    return autoreleased(action);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Gives an offset from start_, not a position: the curve begins at 0, and the control points and
// the end are relative to it.
Vec2 BezierBy::pointAt(float t) const {
    const Vec2& c1 = config_.controlPoint_1;
    const Vec2& c2 = config_.controlPoint_2;
    const Vec2& end = config_.endPosition;
    return {cubicBezier(0.0f, c1.x, c2.x, end.x, t), cubicBezier(0.0f, c1.y, c2.y, end.y, t)};
}

void BezierBy::update(float t) {
    getTarget()->setPosition(start_ + (t == 1.0f ? config_.endPosition : pointAt(t)));
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, from the end point.
    const Vec2 end = config_.endPosition;
    // The control points swap places and are measured from the old end. On one axis, controls 10
    // and 90 with end 100 become -10 and -90 with end -100, which from 100 passes the same points
    // back to 0.
    BezierConfig back{config_.controlPoint_2 - end, config_.controlPoint_1 - end, -end};
    return create(getDuration(), back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->absolute_ = config;
    return autoreleased(action);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The relative curve goes into config_ and absolute_ stays unchanged, so clones and later runs
    // still aim at the original points.
    config_ = {absolute_.controlPoint_1 - start_, absolute_.controlPoint_2 - start_,
               absolute_.endPosition - start_};
}

void BezierTo::update(float t) {
    // Does not use BezierBy::update, which would add start_ back to a rounded difference and could
    // miss the end point slightly.
    getTarget()->setPosition(t == 1.0f ? absolute_.endPosition : start_ + pointAt(t));
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), absolute_);
}
BezierTo* BezierTo::reverse() const {
    return nullptr;
}

}  // namespace engine
