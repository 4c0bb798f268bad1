#pragma once

#include "platform/skeleton/bone.h"

namespace skeleton {

// Computes the bone's world transform from its local one and its parent's world transform
// (null for a root bone).
void updateBoneWorld(Bone& bone, const Bone* parent);

}  // namespace skeleton
