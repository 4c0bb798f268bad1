/*
 * Implements waiting as a timed action whose update leaves the node untouched, so only its
 * duration matters, forwards or reversed.
 */
#include "platform/engine/actions_composite.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}
DelayTime* DelayTime::reverse() const {
    return create(getDuration());
}

}  // namespace engine
