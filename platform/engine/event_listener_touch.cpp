/*
 * Creates and copies the two kinds of touch listener and keeps the one-by-one listener's reference
 * to its claimed touch. Both clones start from create(), so handlers and settings carry over but
 * registration does not.
 */
#include "platform/engine/event_listener_touch.h"

#include "platform/engine/touch.h"

namespace engine {

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

// Clearing through the setter gives back the reference on a touch still claimed at destruction.
EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    setClaimedTouch(nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return autoreleased(listener);
}

void EventListenerTouchOneByOne::setClaimedTouch(Touch* touch) {
    assignRetained(claimedTouch_, touch);
}

// The claimed touch is deliberately left out: it belongs to the finger this listener follows, so
// the copy starts with none.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallowTouches_ = swallowTouches_;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    return autoreleased(listener);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace engine
