/*
 * Resets a bone's local pose from its setup data and reads rotation and scale back out of its
 * world matrix.
 */
#include "platform/skeleton/bone.h"

#include <cmath>
#include <numbers>

namespace skeleton {

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

}  // namespace

// The world transform stays as it was until recomputed.
void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

float Bone::getWorldRotationX() const {
    return std::atan2(c, a) * kDegrees;
}

float Bone::getWorldScaleX() const {
    return std::sqrt(a * a + c * c);
}

}  // namespace skeleton
