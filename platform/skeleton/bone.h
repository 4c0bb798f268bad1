#pragma once

#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

// A bone's local transform for the current pose and its resulting world transform.
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float shearX = 0;
    float shearY = 0;

    // World transform: world = (a b; c d) * local + (worldX, worldY).
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float worldX = 0;
    float worldY = 0;

    void setToSetupPose();
    void toWorld(float localX, float localY, float& outX, float& outY) const {
        outX = a * localX + b * localY + worldX;
        outY = c * localX + d * localY + worldY;
    }
    float getWorldRotationX() const;  // degrees
    float getWorldScaleX() const;
};

}  // namespace skeleton
