#pragma once

#include <cstddef>

#include "platform/engine/ref.h"

namespace engine {

class Node;

// Receives events from the dispatcher. Bound either to a node (scene-graph priority: the node
// drawn on top is asked first) or to a fixed priority. A listener only hears events while it is
// enabled and, for a node listener, while its node is in the running scene and not paused.
class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node for scene-graph priority, else nullptr.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // True when its node is paused or not in the running scene.
    bool isPaused() const;

    // A copy with the same handlers, not registered.
    virtual EventListener* clone() const = 0;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Where the dispatcher keeps it while registered.
    std::size_t slot_ = 0;
};

}  // namespace engine
