#include "toolkit/local_z_order_action.h"

#include <new>

LocalZOrderAction* LocalZOrderAction::create(unsigned int z) {
    auto* action = new (std::nothrow) LocalZOrderAction();
    if (action != nullptr && action->initWithZ(z)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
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

LocalZOrderAction* LocalZOrderAction::reverse() const {
    return create(z_);
}
