/*
 * Reads the director's window size once, at the call, and centres the anchor for scaling and
 * rotation only.
 */
#include "platform/engine/window_sized.h"

#include "platform/engine/director.h"
#include "platform/engine/node.h"

namespace engine {

void makeWindowSized(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node.setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
