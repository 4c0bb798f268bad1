/*
 * Implements the actions that take effect in a single step: ActionInstant calls update() once, and
 * each override applies its change to the target and ignores the progress value. Actions with no
 * true inverse return either nullptr or a copy of themselves from reverse().
 */
#include "platform/engine/actions_instant.h"

#include <utility>

#include "platform/engine/node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    getTarget()->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    getTarget()->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    return autoreleased(action);
}
void Place::update(float) {
    getTarget()->setPosition(position_);
}
Place* Place::clone() const {
    return create(position_);
}
// The earlier position is not recorded, so no reverse can be offered.
Place* Place::reverse() const {
    return nullptr;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    return autoreleased(action);
}
void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action without a closure does nothing.
    if (function_) function_();
}
// Copies the closure with its captured values; captured pointers still refer to the same objects.
CallFunc* CallFunc::clone() const {
    return create(function_);
}
// Calls the same closure again; it does not undo the first call.
CallFunc* CallFunc::reverse() const {
    return clone();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    return autoreleased(action);
}
void CallFuncN::update(float) {
    if (function_) function_(getTarget());
}
CallFuncN* CallFuncN::clone() const {
    return create(function_);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return autoreleased(action);
}
void RemoveSelf::update(float) {
    // Keep this the last statement: with cleanup the removal stops the node's actions, possibly
    // this one, after which getTarget() may be null.
    getTarget()->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}
// A removal cannot be undone, so the reverse removes the target as well.
RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}

}  // namespace engine
