/*
 * An instant action that does its whole work in startWithTarget, which is why update is empty.
 */
#include "toolkit/local_z_order_action.h"

#include <new>

LocalZOrderAction* LocalZOrderAction::create(unsigned int z) {
    return engine::makeAutoreleased(
        new (std::nothrow) LocalZOrderAction(),
        [z](LocalZOrderAction* action) { return action->initWithZ(z); });
}

bool LocalZOrderAction::initWithZ(unsigned int z) {
    z_ = z;
    return initWithDuration(0.0f);
}

void LocalZOrderAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    target->setLocalZOrder(static_cast<int>(z_));
}

void LocalZOrderAction::update(float /*t*/) {}

LocalZOrderAction* LocalZOrderAction::clone() const {
    return create(z_);
}

// The z-order held before the action is not recorded, so the reverse sets the same value again.
LocalZOrderAction* LocalZOrderAction::reverse() const {
    return create(z_);
}
