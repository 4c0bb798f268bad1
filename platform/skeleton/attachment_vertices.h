#pragma once

#include <vector>

#include "platform/skeleton/skeleton.h"

namespace skeleton {

// The attachment's vertices in skeleton space for the current pose, as x,y pairs: the four
// quad corners of a region, or every mesh vertex (weighted meshes blend their bones), with the
// slot's deform offsets added when they fit the mesh.
void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, const Attachment& attachment,
                          std::vector<float>& out);

}  // namespace skeleton
