/*
 * Keeps the registered listeners and delivers touch and key events to them. Each dispatch takes an
 * ordered, retained snapshot of the listeners of one type and rechecks each of them just before
 * calling it, so handlers may add or remove listeners freely. Removal leaves a null slot that is
 * squeezed out later, outside any dispatch. listeners_, arrival_ and each listener's slot_
 * describe the same positions and must change together, while byNode_ indexes the node listeners a
 * second time.
 */
#include "platform/engine/event_dispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/engine/director.h"
#include "platform/engine/event_listener_keyboard.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/touch.h"

namespace engine {

namespace {

using DrawOrder = std::unordered_map<const Node*, unsigned>;

// Numbers the nodes in drawing order: children with negative z, then the node itself, then the
// other children. A node with children at z -1 and 0 gets 1, and the children get 0 and 2. Sorting
// comes first because the loop stops at the first child that isn't negative. The counter is shared
// through the recursion, so numbers are unique across the tree.
void collectDrawOrder(Node* node, DrawOrder& order, unsigned& counter) {
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], order, counter);
    }
    order[node] = counter++;
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order, counter);
}

// Asked again right before each call, because an earlier handler may have removed, disabled or
// paused the listener after the snapshot was taken.
bool isActive(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

// Keeps the listeners of one dispatch alive even if a handler removes them.
class RetainedList {
  public:
    explicit RetainedList(std::vector<EventListener*> listeners)
        : listeners_(std::move(listeners)) {
        // The dispatcher's own reference goes away on removal; this one keeps the pointer valid
        // until the dispatch ends.
        for (EventListener* l : listeners_) l->retain();
    }
    ~RetainedList() {
        for (EventListener* l : listeners_) l->release();
    }
    // A copy would release the listeners a second time without having retained them.
    RetainedList(const RetainedList&) = delete;
    RetainedList& operator=(const RetainedList&) = delete;

    const std::vector<EventListener*>& get() const { return listeners_; }

  private:
    std::vector<EventListener*> listeners_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a scene-graph listener needs a listener and a node");
    assert(!listener->registered_ && "a listener can be added once");
    // Repeats the asserts, which vanish when NDEBUG is defined; the call then does nothing.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // The node is stored as a plain pointer and isn't retained here, so its listeners should be
    // removed before it is destroyed.
    byNode_[node].push_back(listener);
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    assert(listener && fixedPriority != 0 && "fixed priority 0 belongs to the scene graph");
    assert(!listener->registered_ && "a listener can be added once");
    if (!listener || fixedPriority == 0 || listener->registered_) return;
    // A null node_ is what marks a fixed-priority listener when the order is worked out.
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    registerListener(listener);
}

// Shared end of both add methods. slot_ must be read before the push, so that it equals the new
// index. The arrival number keeps rising and isn't reused when listeners leave.
void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->slot_ = listeners_.size();
    listeners_.push_back(listener);
    arrival_.push_back(nextArrival_++);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    const std::size_t slot = listener->slot_;
    // Makes sure the slot really holds this listener, for instance when it is registered with
    // another dispatcher.
    if (slot >= listeners_.size() || listeners_[slot] != listener) return;
    // Emptied, not erased, so the slot_ values of the other listeners stay right.
    listeners_[slot] = nullptr;
    ++removedSlots_;
    if (listener->node_) {
        auto own = byNode_.find(listener->node_);
        std::erase(own->second, listener);
        // Empty entries are dropped, so the map holds only nodes that have listeners.
        if (own->second.empty()) byNode_.erase(own);
    }
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Clears the claim, so the listener can take a new touch if it is added again.
        static_cast<EventListenerTouchOneByOne*>(listener)->setClaimedTouch(nullptr);
    }
    // May destroy the listener, so it comes after the last use of it.
    listener->release();
    // Null slots are skipped everywhere; squeezing them out once they are half the list keeps
    // many removals linear.
    if (dispatching_ == 0 && removedSlots_ * 2 > listeners_.size()) purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (auto own = byNode_.find(node); own != byNode_.end()) {
        // A copy is needed: each removal erases from the original vector and finally drops its map
        // entry.
        const std::vector<EventListener*> matching = own->second;
        for (EventListener* listener : matching) removeEventListener(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Works on a copy, because removals may compact listeners_ on the way.
    std::vector<EventListener*> all = getListeners();
    for (EventListener* listener : all) removeEventListener(listener);
}

// Moves the live entries forward in their old order, together with their arrival numbers. For A,
// null, C the result is A, C, and the slot of C goes from 2 to 1. It must not be skipped after a
// slot shift, as removal finds listeners by slot.
void EventDispatcher::purgeRemoved() {
    if (removedSlots_ == 0) return;
    removedSlots_ = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i]) continue;
        listeners_[out] = listeners_[i];
        listeners_[out]->slot_ = out;
        arrival_[out] = arrival_[i];
        ++out;
    }
    listeners_.resize(out);
    arrival_.resize(out);
}

// Looks at disabled and paused listeners too, since they may still hold a claim.
void EventDispatcher::forgetTouch(const Touch* touch) {
    for (EventListener* listener : listeners_) {
        if (!listener || listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener);
        if (oneByOne->claimedTouch_ == touch) oneByOne->setClaimedTouch(nullptr);
    }
}

std::vector<EventListener*> EventDispatcher::getListeners() const {
    std::vector<EventListener*> all;
    for (EventListener* listener : listeners_) {
        if (listener) all.push_back(listener);
    }
    return all;
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    auto own = byNode_.find(node);
    return own == byNode_.end() ? std::vector<EventListener*>{} : own->second;
}

// Sorts the listeners of one type into three groups and joins them. With priorities 5 and -1 and
// one node listener, the result is -1, the node listener, 5.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    struct Candidate {
        EventListener* listener;
        unsigned arrival;
        unsigned drawOrder;
    };
    std::vector<Candidate> below, graph, above;
    // Found out first, so that the scene tree is walked only if a listener of this type needs it.
    bool anyGraph = false;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i];
        if (l && l->getType() == type && l->node_) anyGraph = true;
    }
    DrawOrder order;
    if (anyGraph) {
        // Without a running scene the map stays empty, and node listeners are left out below.
        if (Scene* running = Director::getInstance()->getRunningScene()) {
            unsigned counter = 0;
            collectDrawOrder(running, order, counter);
        }
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i];
        if (!l || l->getType() != type) continue;
        if (l->node_) {
            auto found = order.find(l->node_);
            // Nodes outside the running scene's tree hear nothing.
            if (found != order.end()) graph.push_back({l, arrival_[i], found->second});
        } else if (l->fixedPriority_ < 0) {
            below.push_back({l, arrival_[i], 0});
        } else {
            above.push_back({l, arrival_[i], 0});
        }
    }
    auto byPriority = [](const Candidate& a, const Candidate& b) {
        if (a.listener->fixedPriority_ != b.listener->fixedPriority_) {
            return a.listener->fixedPriority_ < b.listener->fixedPriority_;
        }
        // std::sort isn't stable, so equal priorities need the arrival number to keep the order of
        // adding.
        return a.arrival < b.arrival;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);
    std::sort(graph.begin(), graph.end(), [](const Candidate& a, const Candidate& b) {
        // The node drawn last comes first. Equal numbers mean the same node, where the later
        // arrival wins.
        if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
        return a.arrival > b.arrival;
    });
    std::vector<EventListener*> result;
    result.reserve(below.size() + graph.size() + above.size());
    for (const auto* group : {&below, &graph, &above}) {
        for (const Candidate& c : *group) result.push_back(c.listener);
    }
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // Counts nested dispatches, as a handler may dispatch another event. Only when the outermost
    // one ends are the empty slots squeezed out.
    ++dispatching_;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouch(static_cast<EventTouch&>(*event));
    } else {
        // Everything that isn't a touch is taken as a keyboard event, so a new event type needs
        // its own branch here.
        dispatchKeyboard(static_cast<EventKeyboard&>(*event));
    }
    if (--dispatching_ == 0) purgeRemoved();
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    using Code = EventTouch::EventCode;
    const Code code = event.getEventCode();
    // Ordered once for the whole event; a handler that changes the z order affects the next event
    // only.
    RetainedList oneByOne(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
    // Taken before any handler runs: a listener added by a handler hears the next event.
    RetainedList allAtOnce(orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE));
    std::vector<Touch*> unswallowed;

    for (Touch* touch : event.getTouches()) {
        bool swallowed = false;
        for (EventListener* base : oneByOne.get()) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!isActive(listener)) continue;
            event.setCurrentTarget(listener->getAssociatedNode());
            if (code == Code::BEGAN) {
                // One claimed touch at a time; other fingers pass by.
                if (listener->claimedTouch_ || !listener->onTouchBegan) continue;
                bool claimed = listener->onTouchBegan(touch, &event);
                // The handler may have removed its own listener. It then gets no claim and
                // swallows nothing, even if it returned true.
                if (!claimed || !listener->isRegistered()) continue;
                listener->setClaimedTouch(touch);
                if (listener->isSwallowTouches()) swallowed = true;
            } else {
                // Later phases go only to the listener that claimed this very touch when it began.
                if (listener->claimedTouch_ != touch) continue;
                if (code == Code::MOVED) {
                    if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                } else {
                    // Given up before the handler runs, so the listener is already free if the
                    // handler dispatches a new touch.
                    listener->setClaimedTouch(nullptr);
                    const auto& handler =
                        code == Code::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                    if (handler) handler(touch, &event);
                }
                // Holds even without a handler for this phase: the claim alone keeps the touch
                // from later listeners.
                if (listener->isSwallowTouches()) swallowed = true;
            }
            if (swallowed || event.isStopped()) break;
        }
        if (code == Code::ENDED || code == Code::CANCELLED) {
            // A touch that is gone is no longer held, also by listeners that were switched off.
            for (EventListener* base : oneByOne.get()) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                if (listener->claimedTouch_ == touch) listener->setClaimedTouch(nullptr);
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
        // Stopping ends the event for the remaining touches and the all-at-once listeners as well.
        // The claims on this touch were cleared just before.
        if (event.isStopped()) return;
    }

    if (unswallowed.empty()) return;
    for (EventListener* base : allAtOnce.get()) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!isActive(listener)) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
        switch (code) {
            case Code::BEGAN:
                handler = &listener->onTouchesBegan;
                break;
            case Code::MOVED:
                handler = &listener->onTouchesMoved;
                break;
            case Code::ENDED:
                handler = &listener->onTouchesEnded;
                break;
            case Code::CANCELLED:
                handler = &listener->onTouchesCancelled;
                break;
        }
        // One call carries all the touches that are left: of three fingers with one swallowed, the
        // handler gets two.
        if (*handler) (*handler)(unswallowed, &event);
        if (event.isStopped()) return;
    }
}

// Keys know no claims or swallowing, so each active listener is called in order until one stops
// the event.
void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    RetainedList keyboard(orderedListeners(EventListener::Type::KEYBOARD));
    for (EventListener* base : keyboard.get()) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!isActive(listener)) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const auto& handler = event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(event.getKeyCode(), &event);
        if (event.isStopped()) return;
    }
}

}  // namespace engine
