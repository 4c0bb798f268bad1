/*
 * Changes a node's scale or rotation over time. Starting an action reads the node's current value,
 * and each update sets a straight-line blend from it, so a restarted action works from where the
 * node then stands. Scaling by factors turns them into absolute end scales at the start and shares
 * the update of absolute scaling. Only the relative actions can be reversed; the absolute ones
 * return null.
 */
#include "platform/engine/actions_transform.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

namespace {

// Returns the end value itself at t == 1, because from + (to - from) can be off by a rounding
// error.
float lerp(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

}  // namespace

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    getTarget()->setScaleX(lerp(startX_, endX_, t));
    getTarget()->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}
ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return autoreleased(action);
}

// The base call has to come first, as it reads the start scales used below: scale 2 with factor
// 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), factorX_, factorY_);
}

// A factor of 4 comes back as 0.25, so running both in turn restores the scale up to rounding.
ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; it stays 0 rather than becoming infinite.
    const float backX = factorX_ == 0.0f ? 0.0f : 1.0f / factorX_;
    const float backY = factorY_ == 0.0f ? 0.0f : 1.0f / factorY_;
    return create(getDuration(), backX, backY);
}

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->angle_ = angle;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns and keeps the sign: 730 becomes 10 and -370 becomes -10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 this gives -340, which the remainder turns into 20. The target turns up
    // towards 370 and is set to 10 at the end.
    delta_ = angle_ - start_;
    // The short way round: never more than half a turn.
    delta_ = std::remainder(delta_, 360.0f);
}

void RotateTo::update(float t) {
    // The last step lands on the angle itself, which is where the short way ends modulo 360.
    getTarget()->setRotation(t == 1.0f ? angle_ : start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), angle_);
}
RotateTo* RotateTo::reverse() const {
    return nullptr;
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaAngle;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The offset is not cut to one turn, so 720 spins the target twice.
void RotateBy::update(float t) {
    getTarget()->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

}  // namespace engine
