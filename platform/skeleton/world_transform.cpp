/*
 * Turns a bone's local pose into a world matrix and position. The local matrix is built from
 * rotation, scale and shear, then multiplied by as much of the parent's matrix as the transform
 * mode lets through. The parent's world values are read as they stand, so parents must be updated
 * before their children.
 */
#include "platform/skeleton/world_transform.h"

#include <cmath>
#include <numbers>

namespace skeleton {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

struct Matrix {
    float a, b, c, d;
};

// The parent goes on the left, so a vector is turned by the local matrix first and then by the
// parent's.
Matrix multiply(const Matrix& p, const Matrix& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c,
            p.c * l.b + p.d * l.d};
}

// The bone's own rotation, scale and shear; columns are its x and y axes.
Matrix localMatrix(const Bone& bone) {
    // Each axis has its own angle, so unequal shears skew the bone. With no rotation or shear the
    // angles are 0 and 90 degrees, which gives a plain scale.
    float xAxis = (bone.rotation + bone.shearX) * kRadians;
    float yAxis = (bone.rotation + 90 + bone.shearY) * kRadians;
    return {std::cos(xAxis) * bone.scaleX, std::cos(yAxis) * bone.scaleY,
            std::sin(xAxis) * bone.scaleX, std::sin(yAxis) * bone.scaleY};
}

// What of the parent's matrix a bone takes over, by its transform mode.
Matrix inherited(const Bone& bone, const Bone& parent) {
    Matrix p{parent.a, parent.b, parent.c, parent.d};
    switch (bone.data->transformMode) {
        case TransformMode::Normal:
            return p;
        case TransformMode::OnlyTranslation:
            return {1, 0, 0, 1};
        case TransformMode::NoRotationOrReflection:
            // Keeps only the lengths of the parent's axes. A parent turned by 90 degrees with
            // scales 2 and 3 is {0, -3, 2, 0} and yields {2, 0, 0, 3}.
            return {std::sqrt(p.a * p.a + p.c * p.c), 0, 0, std::sqrt(p.b * p.b + p.d * p.d)};
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            float angle = std::atan2(p.c, p.a);
            Matrix rotation{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle)};
            // A negative determinant means the parent mirrors. NoScale keeps the mirroring by
            // flipping the y axis, while NoScaleOrReflection leaves a pure rotation.
            bool reflected = p.a * p.d - p.b * p.c < 0;
            if (reflected && bone.data->transformMode == TransformMode::NoScale) {
                rotation.b = -rotation.b;
                rotation.d = -rotation.d;
            }
            return rotation;
        }
    }
    return p;
}

}  // namespace

void updateBoneWorld(Bone& bone, const Bone* parent) {
    Matrix local = localMatrix(bone);
    if (parent == nullptr) {
        bone.a = local.a;
        bone.b = local.b;
        bone.c = local.c;
        bone.d = local.d;
        bone.worldX = bone.x;
        bone.worldY = bone.y;
        return;
    }
    // The position goes through the parent in every mode; the mode affects only the matrix below.
    parent->toWorld(bone.x, bone.y, bone.worldX, bone.worldY);
    Matrix world = multiply(inherited(bone, *parent), local);
    bone.a = world.a;
    bone.b = world.b;
    bone.c = world.c;
    bone.d = world.d;
}

}  // namespace skeleton
