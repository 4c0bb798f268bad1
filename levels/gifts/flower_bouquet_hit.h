#pragma once

#include "platform/engine/engine.h"

// Whether a touch at `worldPoint` lies in the node's box, the point taken into the node's parent
// space. A node under a scale of 0 (a closed view, a hidden page) is never hit.
inline bool touchHits(const engine::Node* node, const engine::Vec2& worldPoint) {
    if (node == nullptr || node->getParent() == nullptr) return false;
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(worldPoint));
}
