#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/event_listener.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touch and key events to listeners in priority order: fixed priorities below 0, then
// node listeners from the topmost drawn node down (z order and order of arrival through the
// running scene's tree; several listeners of one node: the later added first), then fixed
// priorities above 0 (lower first). Listeners of nodes outside the running scene's tree (for
// instance the two scenes of a running transition) hear nothing.
//
// Listeners added during a dispatch hear the next event; listeners removed during a dispatch hear
// nothing more. While the dispatcher is switched off no listener hears anything.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed. A listener can be added once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    // The whole dispatcher's switch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touches of one phase (several fingers for all-at-once listeners) and keys.
    void dispatchEvent(Event* event);

    // Drops every claim on a touch that ended without being dispatched (the engine was paused).
    void forgetTouch(const Touch* touch);

    // Registered listeners, in the order they were added.
    std::vector<EventListener*> getListeners() const;
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;

  private:
    void dispatchTouch(EventTouch& event);
    void dispatchKeyboard(EventKeyboard& event);
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    void registerListener(EventListener* listener);
    void purgeRemoved();

    // In order of arrival; removed listeners leave a null slot until the next purge, so that a
    // removal costs the same however many listeners there are.
    std::vector<EventListener*> listeners_;
    std::vector<unsigned> arrival_;
    // Node listeners by node, in order of arrival: cleaning up a node looks only at its own.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    unsigned nextArrival_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0;
    std::size_t removedSlots_ = 0;
};

}  // namespace engine
