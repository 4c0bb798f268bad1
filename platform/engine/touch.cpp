/*
 * Tracks one finger's points so that getDelta spans just the latest move.
 */
#include "platform/engine/touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}

void Touch::moveTo(const Vec2& location) {
    // Must come before the overwrite, or getDelta would be zero.
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
