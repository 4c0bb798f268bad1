/*
 * Derives a listener's paused state from its node; a listener without a node is never paused.
 */
#include "platform/engine/event_listener.h"

#include "platform/engine/node.h"

namespace engine {

bool EventListener::isPaused() const {
    return node_ && (!node_->isRunning() || node_->isPaused());
}

}  // namespace engine
